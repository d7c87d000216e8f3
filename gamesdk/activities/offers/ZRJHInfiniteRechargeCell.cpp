#include "gamesdk/activities/offers/ZRJHInfiniteRechargeCell.h"

#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace gamesdk {

ZRJHInfiniteRechargeCell::~ZRJHInfiniteRechargeCell() {
  if (page_) page_->stopAnimation();
}

void ZRJHInfiniteRechargeCell::drawIt() {
  ZRRightViewCell::drawIt();
  page_ = activities::InfiniteRechargePage::create(platform::weakSelf<ZRContentCell>(this),
                                                   *contentView(), {false});
}

void ZRJHInfiniteRechargeCell::binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                                long) {
  const auto* record = page_->bind(menuId, data);
  if (!record) return;
  topTipLabel()->setText(record->rule_1);
  titleLeftLine()->setHidden(true);
  titleBottomLine()->setHidden(true);
}

ZRJHPorInfiniteRechargeCell::~ZRJHPorInfiniteRechargeCell() {
  if (page_) page_->stopAnimation();
}

void ZRJHPorInfiniteRechargeCell::drawIt() {
  ZRPorContentGiftCell::drawIt();
  page_ = activities::InfiniteRechargePage::create(platform::weakSelf<ZRContentCell>(this),
                                                   *contentView(), {true});
}

void ZRJHPorInfiniteRechargeCell::binDataWithEvent(const std::string& menuId,
                                                   const ZRMenuData& data, long) {
  const auto* record = page_->bind(menuId, data);
  if (!record) return;
  titleLabel()->setText(record->title);
  ruleLabel()->setText(record->rule_1);
  ruleLabel()->setTextColor(platform::Color::white());
}

void installInfiniteRechargeCells() {
  ZRContentCellRegistry::shared().install<ZRJHInfiniteRechargeCell>("ZRJHInfiniteRechargeCell");
  ZRContentCellRegistry::shared().install<ZRJHPorInfiniteRechargeCell>(
      "ZRJHPorInfiniteRechargeCell");
}

}  // namespace gamesdk
