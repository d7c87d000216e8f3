/*
 * Fixes the table to landscape gifts with a row of 367 design units and binds its cells.
 */
#include "gamesdk/windows/content/ZRJHRightBaseController.h"

#include "gamesdk/windows/content/ZRRightViewCell.h"

namespace gamesdk {

ZRJHRightBaseController::ZRJHRightBaseController()
    : ContentTable(
          {ContentTableShape::Family::Gifts, platform::DesignOrientation::Landscape, 367}) {}
ZRJHRightBaseController::~ZRJHRightBaseController() = default;

bool ZRJHRightBaseController::bindCell(ZRContentCell& plain) {
  // The type is checked before anything is set, so a refused cell stays untouched.
  auto* cell = dynamic_cast<ZRRightViewCell*>(&plain);
  if (!cell) return false;
  cell->setUserInfo(userInfo());
  cell->binDataWithEvent(eventID(), data(), indexRow());
  return true;
}

}  // namespace gamesdk
