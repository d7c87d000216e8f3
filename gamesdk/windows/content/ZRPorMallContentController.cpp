/*
 * Binds the portrait mall row, passing the user info and then the menu id and record map to the
 * cell, with no sub-index.
 */
#include "gamesdk/windows/content/ZRPorMallContentController.h"

#include "gamesdk/windows/content/ZRPorContentMallCell.h"

namespace gamesdk {

ZRPorMallContentController::ZRPorMallContentController()
    : ContentTable({ContentTableShape::Family::Mall, platform::DesignOrientation::Portrait, 440}) {}
ZRPorMallContentController::~ZRPorMallContentController() = default;

bool ZRPorMallContentController::bindCell(ZRContentCell& plain) {
  auto* cell = dynamic_cast<ZRPorContentMallCell*>(&plain);
  // A cell outside the mall family is left untouched and reported as not bound.
  if (!cell) return false;
  cell->setUserInfo(userInfo());
  cell->binDataWithEvent(eventID(), data());
  return true;
}

}  // namespace gamesdk
