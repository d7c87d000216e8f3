/*
 * Keeps the bound menu record and the shared money banner, count line and sponsor countdowns for
 * two content base cells. bindRecord comes first: it sets propsmodel_, from which the countdowns
 * and the daily gift take the menu id and packages, and it leaves listModel_ empty. The two add
 * methods build their views hidden, so nothing shows until other code fills and unhides them.
 * Countdown callbacks and the posted gift look hold the cell weakly.
 */
#include "gamesdk/activities/privilege/PrivilegeCell.h"

#include "gamesdk/activities/privilege/PrivilegeActions.h"
#include "gamesdk/activities/privilege/PrivilegeLogic.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace gamesdk {

template <class Base>
PrivilegeCell<Base>::~PrivilegeCell() = default;

template <class Base>
const ZRJHPropsModel& PrivilegeCell<Base>::bindRecord(const std::string& menuId,
                                                      const ZRMenuData& data, long subViewIndex) {
  if (const ZRJHPropsModel* record = activities::privilegeRecordIn(data, menuId)) {
    // Aliasing shared_ptr: it points at the record but shares ownership of the whole menu map, so
    // the record stays valid while the cell holds it and no package list is copied.
    propsmodel_ = std::shared_ptr<const ZRJHPropsModel>(data, record);
  } else {
    // An empty record with the right menu id keeps propsmodel_ non-null after a binding, so later
    // readers find no entries instead of a null pointer.
    auto empty = std::make_shared<ZRJHPropsModel>();
    empty->menu_id = menuId;
    propsmodel_ = std::move(empty);
  }
  listModel_.reset();
  // Stored unchecked; privilegeEntryAt does the range test when an entry is looked up.
  currentindex_ = subViewIndex;

  // Read now and captured as a bool, so the posted block does not depend on which record is bound
  // when it runs.
  const bool dayGiftClaimed = propsmodel_->day_gift_get != 0;
  platform::postWeak(platform::mainQueue(), this, [dayGiftClaimed](PrivilegeCell& cell) {
    activities::applyPrivilegeDayGiftLook(*cell.dayGiftImage(), dayGiftClaimed,
                                          Base::kDesignOrientation);
  });
  return *propsmodel_;
}

template <class Base>
void PrivilegeCell<Base>::addMoneyBanner(platform::View& parent, const platform::Rect& banner,
                                         const platform::Rect& line) {
  moneyBg_ =
      std::make_shared<platform::ImageView>(platform::designRect(Base::kDesignOrientation, banner));
  moneyBg_->setImageNamed("ZRDAXSDK.bundle/gifts/time_titlebg_right");
  moneyBg_->setUserInteractionEnabled(true);
  moneyBg_->setHidden(true);
  parent.addSubview(moneyBg_);
  moneyLabel_ =
      activities::privilegeLabel("FZCuYuan-M03S", 12, platform::Color::rgb255(242, 66, 66),
                                 platform::TextAlignment::Right, Base::kDesignOrientation);
  moneyLabel_->setFrame(platform::designRect(Base::kDesignOrientation, line));
  // The label lies inside the banner, which is hidden too, so both must be unhidden before the
  // line can be seen.
  moneyLabel_->setHidden(true);
  moneyBg_->addSubview(moneyLabel_);
}

template <class Base>
void PrivilegeCell<Base>::addCountLabel(platform::View& parent, const platform::Rect& frame) {
  countLabel_ =
      activities::privilegeLabel("FZCuYuan-M03S", 10, platform::Color::rgb255(235, 46, 20),
                                 platform::TextAlignment::Right, Base::kDesignOrientation);
  countLabel_->setFrame(frame);
  countLabel_->setHidden(true);
  parent.addSubview(countLabel_);
}

// Needs a bound record, since propsmodel_ is dereferenced unchecked.
template <class Base>
void PrivilegeCell<Base>::startSponsorCountdowns(const SponsorTick& tick) {
  auto& countdown = ZRJHCountdown::shareInstance();
  const std::string menuId = propsmodel_->menu_id;
  for (const auto& counting : activities::sponsorCountdowns(*propsmodel_)) {
    // Overwritten on each pass, so after the loop it names the last package started.
    timeKey_ = counting.key;
    // The callbacks outlive the vector this loop walks, so the tick captures its own copy of the
    // package.
    const List package = counting.package;
    countdown.time(static_cast<double>(package.refresh_time),
                   platform::bindWeak(this,
                                      [package, tick](PrivilegeCell& cell, double remaining) {
                                        tick(cell, package, remaining);
                                      }),
                   platform::bindWeak(this,
                                      [menuId](PrivilegeCell& cell, const std::string&) {
                                        cell.sendEvent(SubviewEventReload,
                                                       activities::sponsorFinishPayload(menuId));
                                      }),
                   counting.key);
  }
}

template <class Base>
void PrivilegeCell<Base>::dayGiftImageClick() {
  // A tap before the first binding has no menu id to claim for and is ignored.
  if (!propsmodel_) return;
  activities::claimPrivilegeDayGift(*this, this->dayGiftImage(), propsmodel_->menu_id,
                                    Base::kDesignOrientation);
}

// The template bodies live in this source file, so a further base needs a line here and a matching
// extern template in the header, or its users fail to link.
template class PrivilegeCell<ZRRightViewCell>;
template class PrivilegeCell<ZRPorContentGiftCell>;

}  // namespace gamesdk
