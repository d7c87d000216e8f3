/*
 * Feeds the portrait left list from one of two stored records, the type deciding which. The
 * setters store a record and post a main-queue task that reloads the table and highlights the
 * chosen row; taps go the other way, out through selectBlock. The type must be set before that
 * task runs, because the row count and the cell contents both depend on it.
 */
#include "gamesdk/windows/content/ZRPorPrivilegeMenuController.h"

#include <string>

#include "gamesdk/windows/content/ContentLook.h"
#include "gamesdk/windows/content/ZRPorPrivilegeMenuCell.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/DesignScale.h"

namespace gamesdk {
namespace {

constexpr double kPrivilegeMenuRowHeight = 50;
constexpr const char* kPrivilegeMenuCellName = "ZRPorPrivilegeMenuCell";

// Inclusive at both ends: 3, 4 and 5 read propsmodel_, while 6 reads tcmodel_.
bool isPrivilegeType(long type) {
  return type >= 3 && type <= 5;
}

}  // namespace

ZRPorPrivilegeMenuController::ZRPorPrivilegeMenuController() = default;
ZRPorPrivilegeMenuController::~ZRPorPrivilegeMenuController() = default;

void ZRPorPrivilegeMenuController::setPropsModel(const ZRJHPropsModel& record, long index) {
  propsmodel_ = record;
  // With no entries there is no row to select, so no reload is posted either.
  if (!record.menu_info || record.menu_info->list.empty()) return;
  highlightOnNextTurn(index);
}

void ZRPorPrivilegeMenuController::setTotalChargeModel(const ZRTotalChargeModel& record,
                                                       long index) {
  tcmodel_ = record;
  if (!record.menu_info || record.menu_info->list.empty()) return;
  highlightOnNextTurn(index);
}

void ZRPorPrivilegeMenuController::highlightOnNextTurn(long index) {
  // The task holds the controller weakly and does nothing if it is gone by then. The index is
  // captured by value, so two quick calls each highlight their own row in turn.
  platform::postWeak(platform::mainQueue(), this, [index](ZRPorPrivilegeMenuController& self) {
    auto table = self.tableView();
    // Reload first: the row to select must exist in the new data, and a later reload could drop
    // the highlight.
    table->reloadData();
    const platform::IndexPath row{index, 0};
    table->selectRowAtIndexPath(row, false, platform::TableViewScrollPosition::Top);
    // The cell is missing when the row is not on screen; otherwise its selected look is set
    // directly.
    if (auto cell = table->cellForRowAtIndexPath(row)) cell->setSelected(true, false);
  });
}

void ZRPorPrivilegeMenuController::viewDidLoad() {
  auto table = tableView();
  setUpContentList(*table, platform::designScale(platform::DesignOrientation::Portrait,
                                                 kPrivilegeMenuRowHeight));
  table->registerCellFactory(kPrivilegeMenuCellName, [](const std::string& identifier) {
    return ZRPorPrivilegeMenuCell::make(identifier);
  });
}

long ZRPorPrivilegeMenuController::numberOfRowsInSection(platform::TableView&, long) {
  // Only the record that matches the type counts; the other may still hold data from an earlier
  // call.
  if (isPrivilegeType(type_))
    return propsmodel_ && propsmodel_->menu_info
               ? static_cast<long>(propsmodel_->menu_info->list.size())
               : 0;
  if (type_ == 6)
    return tcmodel_ && tcmodel_->menu_info ? static_cast<long>(tcmodel_->menu_info->list.size())
                                           : 0;
  // Covers the initial type 0, so the list is empty until a known type is set.
  return 0;
}

std::shared_ptr<platform::TableViewCell> ZRPorPrivilegeMenuController::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCell<ZRPorPrivilegeMenuCell>(kPrivilegeMenuCellName, indexPath);
  if (!cell) return nullptr;
  const std::string menuId = std::to_string(type_);
  // As an unsigned value a negative row becomes huge and fails the range tests below.
  const auto row = static_cast<size_t>(indexPath.row);
  // The list is checked again here, so a row past its end yields a cell without a new bind instead
  // of an out-of-range read.
  if (isPrivilegeType(type_) && propsmodel_ && propsmodel_->menu_info &&
      row < propsmodel_->menu_info->list.size())
    cell->binData(propsmodel_->menu_info->list[row], menuId);
  else if (type_ == 6 && tcmodel_ && tcmodel_->menu_info && row < tcmodel_->menu_info->list.size())
    cell->binData(tcmodel_->menu_info->list[row], menuId);
  return cell;
}

double ZRPorPrivilegeMenuController::heightForRowAtIndexPath(platform::TableView&,
                                                             const platform::IndexPath&) {
  return platform::designScale(platform::DesignOrientation::Portrait, kPrivilegeMenuRowHeight);
}

double ZRPorPrivilegeMenuController::estimatedHeightForRowAtIndexPath(platform::TableView&,
                                                                      const platform::IndexPath&) {
  return platform::designScale(platform::DesignOrientation::Portrait, kPrivilegeMenuRowHeight);
}

void ZRPorPrivilegeMenuController::didSelectRowAtIndexPath(platform::TableView& table,
                                                           const platform::IndexPath& indexPath) {
  // Only taps are recorded; highlightOnNextTurn leaves this value as it was.
  selectedIndexPath_ = indexPath;
  if (auto cell = table.cellForRowAtIndexPath(indexPath)) cell->setSelected(true, false);
  if (!selectBlock_) return;
  // Called through a copy, since the block may set another one and destroy the stored function
  // during the call.
  auto block = selectBlock_;
  block(indexPath.row);
}

}  // namespace gamesdk
