/*
 * Fills the landscape mall content table by giving each row's cell the user info first and then
 * the menu id with its records.
 */
#include "gamesdk/windows/content/ZRPropsMallRightBaseController.h"

#include "gamesdk/windows/content/ZRPropsRightBaseCell.h"

namespace gamesdk {

ZRPropsMallRightBaseController::ZRPropsMallRightBaseController()
    : ContentTable({ContentTableShape::Family::Mall, platform::DesignOrientation::Landscape, 375}) {
}
ZRPropsMallRightBaseController::~ZRPropsMallRightBaseController() = default;

bool ZRPropsMallRightBaseController::bindCell(ZRContentCell& plain) {
  auto* cell = dynamic_cast<ZRPropsRightBaseCell*>(&plain);
  // A cell of another class is left untouched and reported as not bound.
  if (!cell) return false;
  cell->setUserInfo(userInfo());
  cell->binDataWithEvent(eventID(), data());
  return true;
}

}  // namespace gamesdk
