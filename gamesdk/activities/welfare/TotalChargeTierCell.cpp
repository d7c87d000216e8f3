/*
 * Feeds one activity's tiers to a table and sends a claim when a tier row reports an event. A
 * derived cell builds the table with addTierTable and hands an activity to showTiers, which stores
 * it and reloads; the table then calls back into the data-source methods for its rows. A row's
 * event ends in claim, which needs both shownActivity_ and the derived cell's tcmodel_.
 */
#include "gamesdk/activities/welfare/TotalChargeTierCell.h"

#include "gamesdk/activities/welfare/WelfareCellSupport.h"
#include "gamesdk/activities/welfare/ZRTCChildCell.h"
#include "gamesdk/windows/content/ContentLook.h"
#include "gamesdk/windows/content/ZRPorRightContentCell.h"
#include "gamesdk/windows/content/ZRRightViewCell.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/TableView.h"

namespace gamesdk {

namespace {

constexpr const char* kTierRowId = "ZRTCChildCell";
// In design units, so every use goes through designScale with the base's orientation.
constexpr double kTierRowHeight = 94;

}  // namespace

template <class Base>
TotalChargeTierCell<Base>::~TotalChargeTierCell() = default;

// Needs a cell already owned by a shared_ptr, so not callable from a constructor.
template <class Base>
void TotalChargeTierCell<Base>::addTierTable(const platform::Rect& frame) {
  tableView_ = std::make_shared<platform::TableView>(frame);
  setUpContentList(*tableView_, platform::designScale(Base::kDesignOrientation, kTierRowHeight));
  tableView_->registerClass<ZRTCChildCell>(kTierRowId);
  // The cell owns the table, so the table gets only weak references back; strong ones would form a
  // cycle.
  tableView_->setDataSource(
      std::weak_ptr<platform::TableViewDataSource>(platform::weakSelf(this).lock()));
  tableView_->setDelegate(
      std::weak_ptr<platform::TableViewDelegate>(platform::weakSelf(this).lock()));
  this->contentView()->addSubview(tableView_);
}

template <class Base>
void TotalChargeTierCell<Base>::showTiers(const std::optional<TCList>& activity) {
  shownActivity_ = activity;
  listArray_.clear();
  if (activity) {
    listArray_ = activity->list;
    // Titles go onto the copies in listArray_; the tiers inside shownActivity_ stay as delivered.
    for (TCSBList& tier : listArray_) tier.sendertitle = activity->title;
  }
  if (tableView_) tableView_->reloadData();
}

template <class Base>
long TotalChargeTierCell<Base>::numberOfRowsInSection(platform::TableView&, long /*section*/) {
  return static_cast<long>(listArray_.size());
}

template <class Base>
std::shared_ptr<platform::TableViewCell> TotalChargeTierCell<Base>::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto row = table.dequeueReusableCell<ZRTCChildCell>(kTierRowId, indexPath);
  if (!row || indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= listArray_.size())
    return row;
  // Copied because the handler outlives this call and showTiers may replace listArray_ meanwhile.
  const TCSBList tier = listArray_[static_cast<size_t>(indexPath.row)];
  row->binData(tier);
  row->setEventHandlerBlock(platform::bindWeak(
      this, [tier](TotalChargeTierCell& cell, long, const SubviewBuyOrder&) { cell.claim(tier); }));
  return row;
}

template <class Base>
double TotalChargeTierCell<Base>::heightForRowAtIndexPath(platform::TableView&,
                                                          const platform::IndexPath&) {
  return platform::designScale(Base::kDesignOrientation, kTierRowHeight);
}

template <class Base>
double TotalChargeTierCell<Base>::estimatedHeightForRowAtIndexPath(platform::TableView&,
                                                                   const platform::IndexPath&) {
  return platform::designScale(Base::kDesignOrientation, kTierRowHeight);
}

template <class Base>
void TotalChargeTierCell<Base>::claim(const TCSBList& tier) {
  if (!tcmodel_ || !shownActivity_) return;
  // The activity's ID travels as the remark, the tier's full_id as the goods ID.
  welfare::claimTier(std::static_pointer_cast<ZRContentCell>(this->shared_from_this()),
                     tcmodel_->menu_id, tier.full_id, shownActivity_->ID, "/getprop/cumulative");
}

// The template's bodies live in this .cpp, so a new base needs its own line here to link.
template class TotalChargeTierCell<ZRRightViewCell>;
template class TotalChargeTierCell<ZRPorRightContentCell>;

}  // namespace gamesdk
