/*
 * Draws one reward tier as a table row: a background picture holding a centred title, a sideways
 * strip of reward buttons and a claim button. The constructor builds the lasting views from a
 * layout chosen by orientation, and binData then fills them from a tier, making the reward buttons
 * anew on each bind. The bound tier stays in listmodel_, where a later claim tap finds the id for
 * its event. A reward tap opens a tip in the form for the current orientation.
 */
#include "gamesdk/activities/welfare/ZRTCChildCell.h"

#include "gamesdk/activities/common/ClearRow.h"
#include "gamesdk/activities/welfare/WelfareCellSupport.h"
#include "gamesdk/activities/welfare/ZRTotalChargeCell.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace gamesdk {

namespace {

// Design units of the row's canvas.
struct TierRowLayout {
  platform::Rect background;
  platform::Rect title;
  platform::Rect rewards;
  platform::Rect getButton;
  // Font size of the claim button's title, in design units; binData scales it.
  double getTitle;
  // The title names the tier's amount ("<activity> <amount>元") rather than
  // the tier's own title.
  bool titleShowsAmount;
};

constexpr TierRowLayout kLandscapeTierRow{
    .background = {0, 0, 458, 94},
    .title = {0, 8, 438, 18},
    .rewards = {24, 30, 349, 64},
    .getButton = {373, 35, 75, 26},
    .getTitle = 14,
    .titleShowsAmount = false,
};

constexpr TierRowLayout kPortraitTierRow{
    .background = {0, 0, 275, 94},
    .title = {0, 8, 265, 18},
    .rewards = {5, 30, 215, 64},
    .getButton = {225, 35, 45, 26},
    .getTitle = 13,
    .titleShowsAmount = true,
};

constexpr const TierRowLayout& tierRowLayout(platform::DesignOrientation orientation) {
  return orientation == platform::DesignOrientation::Portrait ? kPortraitTierRow
                                                              : kLandscapeTierRow;
}

}  // namespace

ZRTCChildCell::ZRTCChildCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : platform::TableViewCell(style, std::move(reuseIdentifier)) {
  activities::makeRowClear(*this);
  const auto o = welfare::statusBarOrientation();
  const TierRowLayout& layout = tierRowLayout(o);
  contentBg_ = welfare::pictureView("ZRDAXSDK.bundle/gifts/bg_totalcharge",
                                    platform::designRect(o, layout.background));
  contentView()->addSubview(contentBg_);
  titleLabel_ = std::make_shared<platform::Label>(platform::designRect(o, layout.title));
  titleLabel_->setTextColor(platform::Color::rgb255(103, 81, 48));
  titleLabel_->setTextAlignment(platform::TextAlignment::Center);
  titleLabel_->setFont(platform::Font::named("YouSheBiaoTiHei", platform::designScale(o, 10)));
  contentBg_->addSubview(titleLabel_);
  scrollView_ = std::make_shared<platform::ScrollView>(platform::designRect(o, layout.rewards));
  scrollView_->setShowsHorizontalScrollIndicator(false);
  contentBg_->addSubview(scrollView_);
  getBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  getBtn_->setFrame(platform::designRect(o, layout.getButton));
  getBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(anchor_.weak(),
                         [](ZRTCChildCell& cell, platform::Control&) { cell.getBtnClick(); }));
  contentBg_->addSubview(getBtn_);
}

ZRTCChildCell::~ZRTCChildCell() {
  // anchor_ is the first member and so would be destroyed last, after the views; expiring it here
  // cuts off the handlers bound to it before any member goes.
  anchor_.expire();
}

void ZRTCChildCell::binData(const TCSBList& tier) {
  const auto o = welfare::statusBarOrientation();
  const TierRowLayout& layout = tierRowLayout(o);
  listmodel_ = tier;
  titleLabel_->setText(layout.titleShowsAmount ? tier.sendertitle + " " + tier.total_money + "元"
                                               : tier.sendertitle + " " + tier.title);
  // Removing a view changes the scroll view's list, so the loop walks a copy. Without this
  // clearing, a reused row would pile the new rewards on the old ones.
  for (const auto& old : std::vector<std::shared_ptr<platform::View>>(scrollView_->subviews())) {
    old->removeFromSuperview();
  }
  for (size_t k = 0; k < tier.items.size(); ++k) {
    // Buttons are 50 wide on a step of 56, leaving a gap of 6: the third one (k = 2) starts at
    // 112.
    auto button = std::make_shared<ZRJHPropsButton>(
        platform::designRect(o, {56 * static_cast<double>(k), 0, 50, 65}));
    button->setUserInteractionEnabled(true);
    button->setModel(AnyRewardItem(tier.items[k]));
    button->addTarget(
        platform::ControlEvents::TouchUpInside,
        platform::bindWeak(anchor_.weak(), [](ZRTCChildCell& cell, platform::Control& sender) {
          // The cast holds because this handler is added to ZRJHPropsButton objects alone.
          cell.clickFixedBtn(static_cast<ZRJHPropsButton&>(sender));
        }));
    scrollView_->addSubview(button);
  }
  // Three rewards give 168 units, which fit the strip; seven give 392 and overflow it in both
  // layouts.
  scrollView_->setContentSize(
      platform::Size{platform::designScale(o, 56 * static_cast<double>(tier.items.size())),
                     platform::designScale(o, 64)});
  welfare::ClaimButtonLook look;
  look.fontSize = platform::designScale(o, layout.getTitle);
  welfare::applyClaimState(*getBtn_, welfare::claimStateOf(tier.is_open, tier.is_get), look);
}

void ZRTCChildCell::getBtnClick() {
  // Reads the tier at tap time, so a reused row sends the id of its latest bind. Without a handler
  // the tap does nothing.
  if (eventHandlerBlock_) eventHandlerBlock_(2, SubviewBuyOrder{{"good_id", listmodel_.full_id}});
}

void ZRTCChildCell::clickFixedBtn(ZRJHPropsButton& button) {
  if (welfare::statusBarOrientation() == platform::DesignOrientation::Landscape) {
    welfare::showLandscapeRewardTip(button, welfare::activityCellHost<ZRTotalChargeCell>(button));
  } else {
    welfare::showPortraitRewardTip(button, 55);
  }
}

}  // namespace gamesdk
