/*
 * Supplies the gifts family's part of the portrait content table: it hands the stored menu id,
 * record map and sub-index to the cell, then connects the cell's two index blocks to its own.
 */
#include "gamesdk/windows/content/ZRPorContentViewController.h"

#include "gamesdk/windows/content/ZRPorContentGiftCell.h"
#include "platform/dispatch/WeakBind.h"

namespace gamesdk {
namespace {

// A block holding `table` weakly that calls whichever block `member` names
// when it runs (nothing when the table or that block is gone).
SubviewIndexBlock forwardingIndexBlock(
    ZRPorContentViewController* table,
    const SubviewIndexBlock& (ZRPorContentViewController::*member)() const) {
  // The cell keeps this block, so a strong reference could keep the table alive through its own
  // cell. The getter is called on each run, so a block set after the bind is used too.
  return [weak = platform::weakSelf(table), member](long index) {
    auto self = weak.lock();
    if (!self || !((*self).*member)()) return;
    // A copy, so the block may replace itself on the table while running.
    auto block = ((*self).*member)();
    block(index);
  };
}

}  // namespace

ZRPorContentViewController::ZRPorContentViewController()
    : ContentTable({ContentTableShape::Family::Gifts, platform::DesignOrientation::Portrait, 525}) {
}
ZRPorContentViewController::~ZRPorContentViewController() = default;

bool ZRPorContentViewController::bindCell(ZRContentCell& plain) {
  auto* cell = dynamic_cast<ZRPorContentGiftCell*>(&plain);
  if (!cell) return false;
  // Set before the bind so that a cell can already read it in binDataWithEvent.
  cell->setUserInfo(userInfo());
  cell->binDataWithEvent(eventID(), data(), indexRow());
  return true;
}

void ZRPorContentViewController::didBindCell(ZRContentCell& plain) {
  // This cast is unchecked and relies on the cell type that bindCell tests for.
  auto& cell = static_cast<ZRPorContentGiftCell&>(plain);
  cell.setSelectBlock(forwardingIndexBlock(this, &ZRPorContentViewController::selectBlock));
  cell.setDay_selectBlock(forwardingIndexBlock(this, &ZRPorContentViewController::day_selectBlock));
}

}  // namespace gamesdk
