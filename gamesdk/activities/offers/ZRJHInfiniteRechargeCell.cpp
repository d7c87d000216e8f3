#include "gamesdk/activities/offers/ZRJHInfiniteRechargeCell.h"

#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace gamesdk {

template <class Base>
InfiniteRechargeBody<Base>::~InfiniteRechargeBody() {
  if (page_) page_->stopAnimation();
}

template <class Base>
void InfiniteRechargeBody<Base>::drawIt() {
  Base::drawIt();
  page_ = activities::InfiniteRechargePage::create(platform::weakSelf<ZRContentCell>(this),
                                                   *this->contentView(), Base::kDesignOrientation);
  // No floating gift here: its button, without a picture, stays hidden.
  this->dayGiftImage()->setHidden(true);
}

// The header: landscape puts the rule line on top and drops the title
// lines; portrait shows the title and a white rule line.
template <class Base>
void InfiniteRechargeBody<Base>::binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                                  long) {
  const auto* record = page_->bind(menuId, data);
  if (!record) return;
  if constexpr (Base::kDesignOrientation == platform::DesignOrientation::Portrait) {
    this->titleLabel()->setText(record->title);
    this->ruleLabel()->setText(record->rule_1);
    this->ruleLabel()->setTextColor(platform::Color::white());
  } else {
    this->topTipLabel()->setText(record->rule_1);
    this->titleLeftLine()->setHidden(true);
    this->titleBottomLine()->setHidden(true);
  }
}

template class InfiniteRechargeBody<ZRRightViewCell>;
template class InfiniteRechargeBody<ZRPorContentGiftCell>;

void installInfiniteRechargeCells() {
  ZRContentCellRegistry::shared().install<ZRJHInfiniteRechargeCell>("ZRJHInfiniteRechargeCell");
  ZRContentCellRegistry::shared().install<ZRJHPorInfiniteRechargeCell>(
      "ZRJHPorInfiniteRechargeCell");
}

}  // namespace gamesdk
