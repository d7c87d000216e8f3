/*
 * Shows one recharge tier as a card with a vertical title, the threshold, a scrolling two-column
 * set of reward buttons and a claim button. The fixed views are built once in the constructor,
 * while each bind replaces the texts, the reward buttons and the claim state, so a reused card
 * carries nothing over from its last tier. Taps on rewards are handled here by showing a tip; a
 * tap on the claim button is passed to the handler that the owner installs.
 */
#include "gamesdk/activities/welfare/ZRHolidayChildCell.h"

#include "gamesdk/activities/welfare/WelfareCellSupport.h"
#include "gamesdk/activities/welfare/ZRHolidayWelfareCell.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace gamesdk {

namespace {

// Rewards in two columns (x 20 and 76) of 70-unit rows, each 50 x 65; the
// 100-unit reward area scrolls to the rows below its second.
constexpr double kHolidayPropLeft[] = {20, 76};
constexpr double kHolidayPropRow = 70;
constexpr double kHolidayPropWidth = 50;
constexpr double kHolidayPropHeight = 65;

// What differs between the canvases, in design units; the other frames are
// the same on both.
struct HolidayTierLayout {
  // The reward area ends at 90 + 100 = 190 units, so the 25-unit button has to start below that
  // and end within the 230-unit card. It spans 200 to 225 in landscape and 195 to 220 in portrait.
  double getButtonY;
  double getTitle;
};

constexpr HolidayTierLayout kLandscapeHolidayTier{.getButtonY = 200, .getTitle = 14};
constexpr HolidayTierLayout kPortraitHolidayTier{.getButtonY = 195, .getTitle = 13};

constexpr const HolidayTierLayout& holidayTierLayout(platform::DesignOrientation orientation) {
  return orientation == platform::DesignOrientation::Portrait ? kPortraitHolidayTier
                                                              : kLandscapeHolidayTier;
}

}  // namespace

ZRHolidayChildCell::ZRHolidayChildCell(const platform::Rect& frame)
    : platform::CollectionViewCell(frame) {
  // Building here means binData can rely on every view being present.
  setupChilds();
}

ZRHolidayChildCell::~ZRHolidayChildCell() {
  // Runs before the members are destroyed, so that handlers bound through the anchor stop reaching
  // the cell while it is being taken apart.
  anchor_.expire();
}

void ZRHolidayChildCell::setupChilds() {
  // The frames below are fixed to this orientation. binData reads the orientation again for the
  // reward buttons and the claim font, but does not move these views.
  orientationAtBuild_ = welfare::statusBarOrientation();
  const auto o = orientationAtBuild_;
  contentBg_ = welfare::pictureView("ZRDAXSDK.bundle/gifts/holiday_childbg",
                                    platform::designRect(o, {0, 0, 155, 230}));
  contentView()->addSubview(contentBg_);
  iconBg_ = welfare::pictureView("ZRDAXSDK.bundle/gifts/bg_luckybag",
                                 platform::designRect(o, {32, 5, 82, 82}));
  iconBg_->setUserInteractionEnabled(false);
  contentBg_->addSubview(iconBg_);
  titleBg_ = welfare::pictureView("ZRDAXSDK.bundle/gifts/holiday_child_title",
                                  platform::designRect(o, {25, 10, 15, 55}));
  titleBg_->setUserInteractionEnabled(false);
  contentBg_->addSubview(titleBg_);
  titleLabel_ = std::make_shared<platform::Label>(platform::designRect(o, {0, 0, 15, 55}));
  titleLabel_->setFont(platform::Font::named("YouSheBiaoTiHei", platform::designScale(o, 8)));
  titleLabel_->setTextColor(platform::Color::rgb255(127, 95, 69));
  titleLabel_->setTextAlignment(platform::TextAlignment::Center);
  // Zero lifts the line limit, which the title needs because it has one line per character.
  titleLabel_->setNumberOfLines(0);
  titleBg_->addSubview(titleLabel_);
  ruleBg_ = welfare::pictureView("ZRDAXSDK.bundle/gifts/holiday_rule_bg",
                                 platform::designRect(o, {24, 66, 105, 20}));
  ruleBg_->setUserInteractionEnabled(false);
  contentBg_->addSubview(ruleBg_);
  ruleLabel_ = std::make_shared<platform::Label>(platform::designRect(o, {0, 0, 105, 20}));
  ruleLabel_->setFont(platform::Font::named("YouSheBiaoTiHei", platform::designScale(o, 13)));
  ruleLabel_->setTextColor(platform::Color::rgb255(127, 95, 69));
  ruleLabel_->setTextAlignment(platform::TextAlignment::Center);
  ruleBg_->addSubview(ruleLabel_);
  getBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  getBtn_->setFrame(platform::designRect(o, {42, holidayTierLayout(o).getButtonY, 70, 25}));
  // Bound through anchor_ because this runs inside the constructor, where no shared pointer owns
  // the cell yet and shared_from_this cannot be used.
  getBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(anchor_.weak(),
                         [](ZRHolidayChildCell& cell, platform::Control&) { cell.getBtnClick(); }));
  contentBg_->addSubview(getBtn_);
  scrollView_ = std::make_shared<platform::ScrollView>(platform::designRect(o, {0, 90, 155, 100}));
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  contentBg_->addSubview(scrollView_);
}

std::string ZRHolidayChildCell::setVerticalText(const std::string& text) {
  return welfare::verticalText(text);
}

void ZRHolidayChildCell::binData(const HGProp_List& tier) {
  const auto o = welfare::statusBarOrientation();
  titleLabel_->setText(setVerticalText(tier.title));
  ruleLabel_->setText("累计充值" + tier.total_money + "元");

  // Walks over a copy, since removing a view changes the list of subviews being read.
  for (const auto& old : std::vector<std::shared_ptr<platform::View>>(scrollView_->subviews())) {
    old->removeFromSuperview();
  }
  for (size_t i = 0; i < tier.items.size(); ++i) {
    const auto row = static_cast<double>(i / 2);
    // The index gives row i / 2 and column i % 2. The fourth reward, i = 3, lands in row 1, column
    // 1, at x 76 and y 70.
    auto button = std::make_shared<ZRJHPropsButton>(platform::designRect(
        o,
        {kHolidayPropLeft[i % 2], kHolidayPropRow * row, kHolidayPropWidth, kHolidayPropHeight}));
    button->setUserInteractionEnabled(true);
    button->setModel(AnyRewardItem(tier.items[i]));
    button->addTarget(
        platform::ControlEvents::TouchUpInside,
        platform::bindWeak(anchor_.weak(), [](ZRHolidayChildCell& cell, platform::Control& sender) {
          cell.clickFixedBtn(static_cast<ZRJHPropsButton&>(sender));
        }));
    scrollView_->addSubview(button);
  }
  // One row more than the rewards fill: an even count ends on an empty row.
  const double rows = static_cast<double>(tier.items.size() / 2 + 1);
  // Five rewards give 5 / 2 + 1 = 3 rows, or 210 units of content in the 100-unit area.
  scrollView_->setContentSize(platform::Size{platform::designScale(o, 155),
                                             platform::designScale(o, kHolidayPropRow * rows)});

  welfare::ClaimButtonLook look;
  // Only the font size is set here; the other fields of the look keep their defaults.
  look.fontSize = platform::designScale(o, holidayTierLayout(o).getTitle);
  welfare::applyClaimState(*getBtn_, welfare::claimStateOf(tier.is_open, tier.is_get), look);
}

void ZRHolidayChildCell::clickFixedBtn(ZRJHPropsButton& button) {
  // The orientation is read at the tap, not taken from the build, because the two tips need
  // different things: the portrait one works from the button, the landscape one also needs a host
  // view.
  if (welfare::statusBarOrientation() == platform::DesignOrientation::Portrait) {
    welfare::showPortraitRewardTip(button, 40);
    return;
  }
  // The landscape host is the activity cell that holds the grid.
  std::shared_ptr<platform::View> host;
  // Climbs from the button through its superviews to the first holiday cell. If there is none,
  // host stays null and is passed on that way.
  for (platform::View* view = &button; view != nullptr; view = view->superview()) {
    if (dynamic_cast<ZRHolidayWelfareCell*>(view) != nullptr) {
      host = view->shared_from_this();
      break;
    }
  }
  welfare::showLandscapeRewardTip(button, host);
}

void ZRHolidayChildCell::getBtnClick() {
  // Without a handler the tap does nothing. The arguments are the same for every tier, so the
  // owner has to know from its own binding which tier was tapped.
  if (eventHandlerBlock_) eventHandlerBlock_(5, "1");
}

}  // namespace gamesdk
