#include "gamesdk/activities/welfare/ZRPorTotalChargeRightCell.h"

#include "gamesdk/activities/welfare/WelfareCellSupport.h"
#include "gamesdk/activities/welfare/ZRTCChildCell.h"
#include "gamesdk/windows/content/ContentLook.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/TableView.h"

namespace gamesdk {

namespace {

constexpr const char* kRightChargeRowId = "ZRTCChildCell";

}  // namespace

ZRPorTotalChargeRightCell::~ZRPorTotalChargeRightCell() = default;

void ZRPorTotalChargeRightCell::drawIt() {
  ZRPorRightContentCell::drawIt();
  tableView_ = std::make_shared<platform::TableView>(
      platform::designRect(platform::DesignOrientation::Portrait, {0, 12, 290, 360}));
  setUpContentList(*tableView_, platform::scaleForPortrait(94));
  tableView_->registerClass<ZRTCChildCell>(kRightChargeRowId);
  tableView_->setDataSource(
      std::weak_ptr<platform::TableViewDataSource>(platform::weakSelf(this).lock()));
  tableView_->setDelegate(
      std::weak_ptr<platform::TableViewDelegate>(platform::weakSelf(this).lock()));
  contentView()->addSubview(tableView_);
}

void ZRPorTotalChargeRightCell::bindViewWithPropsModel(const ZRTotalChargeModel& record,
                                                       long index) {
  tcmodel_ = record;
  listobj_.reset();
  listArray_.clear();
  if (record.menu_info && index >= 0 &&
      static_cast<size_t>(index) < record.menu_info->list.size()) {
    listobj_ = record.menu_info->list[static_cast<size_t>(index)];
    listArray_ = listobj_->list;
    for (TCSBList& tier : listArray_) tier.sendertitle = listobj_->title;
  }
  if (tableView_) tableView_->reloadData();
}

long ZRPorTotalChargeRightCell::numberOfRowsInSection(platform::TableView&, long /*section*/) {
  return static_cast<long>(listArray_.size());
}

std::shared_ptr<platform::TableViewCell> ZRPorTotalChargeRightCell::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto row = table.dequeueReusableCell<ZRTCChildCell>(kRightChargeRowId, indexPath);
  if (!row || indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= listArray_.size())
    return row;
  const TCSBList tier = listArray_[static_cast<size_t>(indexPath.row)];
  row->binData(tier);
  auto weak = platform::weakSelf(this);
  row->setEventHandlerBlock([weak, tier](long, const SubviewBuyOrder&) {
    if (auto cell = weak.lock()) cell->claim(tier);
  });
  return row;
}

double ZRPorTotalChargeRightCell::heightForRowAtIndexPath(platform::TableView&,
                                                          const platform::IndexPath&) {
  return platform::scaleForPortrait(94);
}

double ZRPorTotalChargeRightCell::estimatedHeightForRowAtIndexPath(platform::TableView&,
                                                                   const platform::IndexPath&) {
  return platform::scaleForPortrait(94);
}

void ZRPorTotalChargeRightCell::claim(const TCSBList& tier) {
  if (!tcmodel_ || !listobj_) return;
  welfare::claimTier(std::static_pointer_cast<ZRContentCell>(shared_from_this()), tcmodel_->menu_id,
                     tier.full_id, listobj_->ID, "/getprop/cumulative");
}

}  // namespace gamesdk
