/*
 * Adds the reward grid and the buttons in drawIt; binding then copies the record and the entry at
 * the index, fills the grid from that entry and picks the buttons by the record's menu id.
 */
#include "gamesdk/activities/privilege/ZRPorPrivilegeRightCell.h"

#include "gamesdk/activities/privilege/PrivilegeLogic.h"
#include "platform/ui/DesignScale.h"

namespace gamesdk {

namespace {

// Portrait design units: the reward grid, two to a row.
constexpr platform::Rect kPrivilegeRightGrid{0, 5, 262, 330};

}  // namespace

ZRPorPrivilegeRightCell::~ZRPorPrivilegeRightCell() = default;

void ZRPorPrivilegeRightCell::drawIt() {
  addGrid(*contentView(), platform::designRect(kDesignOrientation, kPrivilegeRightGrid));
  addButtons("ZRPorPrivilegeRightCell");
}

void ZRPorPrivilegeRightCell::bindViewWithPropsModel(const ZRJHPropsModel& record, long index) {
  currentindex_ = index;
  propsmodel_ = record;
  // The old entry is dropped first, so an index without an entry leaves listModel_ empty instead
  // of holding the previous one.
  listModel_.reset();
  const List* entry = activities::privilegeEntryAt(record, index);
  if (entry != nullptr) listModel_ = *entry;
  showItems(entry);

  if (entry == nullptr)
    hideButtons();
  else if (activities::isVipPrivilegeMenu(record.menu_id))
    showVipButtons();
  else if (activities::isSponsorPrivilegeMenu(record.menu_id))
    showSponsorButtons(activities::sponsorLook(*listModel_));
}

}  // namespace gamesdk
