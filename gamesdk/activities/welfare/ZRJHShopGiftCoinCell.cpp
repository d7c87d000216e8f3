/*
 * Draws one gift row and fills it from a shop record, choosing between two modes: claiming when
 * the record has an itemArray, exchanging otherwise. The constructor builds the fixed parts once,
 * and binShopData() then rebuilds the reward strip and restyles the button on each bind. The bound
 * record stays in listmodel_, from which getBtnClick() takes the ID it reports. A tap on a reward
 * goes to clickFixedBtn(), which shows a tip in the way that suits the current orientation.
 */
#include "gamesdk/activities/welfare/ZRJHShopGiftCoinCell.h"

#include <nlohmann/json.hpp>

#include "gamesdk/activities/common/ClearRow.h"
#include "gamesdk/activities/common/RewardTipHost.h"
#include "gamesdk/activities/welfare/CoinShopCell.h"
#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/ScrollView.h"

namespace gamesdk {

namespace {

using platform::Rect;

// Frames in design units, scaled where they are used. All but contentBg are relative to contentBg,
// because the other views are added to it.
struct ShopGiftRowLayout {
  Rect contentBg;
  Rect titleLabel;
  Rect scrollView;
  platform::Size stripContent;
  // Starts to the right of the strip in both layouts: the strip ends at 12 + 328 = 340 in
  // landscape with the button at 350, and at 5 + 235 = 240 in portrait with the button at 248.
  Rect getBtn;
  double buttonFontSize;
};

constexpr ShopGiftRowLayout kShopGiftRowLandscape{
    {0, 0, 425, 94}, {0, 8, 408, 18}, {12, 30, 328, 64}, {316, 64}, {350, 35, 65, 26}, 14};
constexpr ShopGiftRowLayout kShopGiftRowPortrait{
    {0, 0, 300, 94}, {0, 8, 285, 18}, {5, 30, 235, 64}, {235, 64}, {248, 35, 45, 26}, 13};
constexpr platform::Color kShopGiftTitleColor = platform::Color::rgb255(103, 81, 48);
constexpr platform::Color kShopGiftButtonStroke = platform::Color::rgb255(121, 94, 24);

// Asks for the orientation on each call. The frames are fixed by the call made in drawIt(), while
// binShopData() calls again for the button's font size.
const ShopGiftRowLayout& shopGiftRowLayout() {
  return platform::popup::isLandscape() ? kShopGiftRowLandscape : kShopGiftRowPortrait;
}

}  // namespace

ZRJHShopGiftCoinCell::ZRJHShopGiftCoinCell(platform::TableViewCellStyle style,
                                           const std::string& reuseIdentifier)
    : TableViewCell(style, reuseIdentifier) {
  activities::makeRowClear(*this);
  drawIt();
}

ZRJHShopGiftCoinCell::~ZRJHShopGiftCoinCell() = default;

void ZRJHShopGiftCoinCell::drawIt() {
  const ShopGiftRowLayout& look = shopGiftRowLayout();
  using platform::popup::scaled;
  contentBg_ = std::make_shared<platform::ImageView>(scaled(look.contentBg));
  contentBg_->setImageNamed("ZRDAXSDK.bundle/gifts/bg_totalcharge");
  contentBg_->setUserInteractionEnabled(true);
  contentView()->addSubview(contentBg_);

  titleLabel_ = std::make_shared<platform::Label>(scaled(look.titleLabel));
  titleLabel_->setFont(platform::Font::named("YouSheBiaoTiHei", scaled(10)));
  titleLabel_->setTextColor(kShopGiftTitleColor);
  titleLabel_->setTextAlignment(platform::TextAlignment::Center);
  contentBg_->addSubview(titleLabel_);

  scrollView_ = std::make_shared<platform::ScrollView>(scaled(look.scrollView));
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setShowsVerticalScrollIndicator(false);
  // Holds only until the first bind, which sizes the strip by its number of rewards.
  scrollView_->setContentSize(
      platform::Size{scaled(look.stripContent.width), scaled(look.stripContent.height)});
  contentBg_->addSubview(scrollView_);

  getBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  getBtn_->setFrame(scaled(look.getBtn));
  // Built before any owner holds the row: the row is found from the button.
  getBtn_->addTarget(platform::ControlEvents::TouchUpInside, [](platform::Control& sender) {
    if (auto row = activities::enclosingViewOfType<ZRJHShopGiftCoinCell>(sender))
      row->getBtnClick();
  });
  contentBg_->addSubview(getBtn_);
}

// Works on a row that has been bound before: the title, strip, button look and touch state are all
// set again, so nothing of the previous record stays visible.
void ZRJHShopGiftCoinCell::binShopData(const ZRJHShopGiftModel& record) {
  listmodel_ = record;
  titleLabel_->setText(record.title);
  // A copy of the list, so that removing views does not disturb the loop that walks it.
  const std::vector<std::shared_ptr<platform::View>> old = scrollView_->subviews();
  for (const auto& view : old) view->removeFromSuperview();

  // One flag picks both the reward list and the button's wording. A record with an empty itemArray
  // shows its items and is exchanged for coins.
  const bool claim = !record.itemArray.empty();
  const auto& rewards = claim ? record.itemArray : record.items;
  using platform::popup::scaled;
  for (size_t i = 0; i < rewards.size(); ++i) {
    // Each reward takes a 56-unit step: 50 for the button and 6 for the gap. The third one (i = 2)
    // starts at 112.
    auto button =
        std::make_shared<ZRJHPropsButton>(scaled(Rect{56.0 * static_cast<double>(i), 0, 50, 65}));
    button->setUserInteractionEnabled(true);
    button->setModel(rewards[i]);
    button->addTarget(
        platform::ControlEvents::TouchUpInside,
        platform::bindWeak(this, [](ZRJHShopGiftCoinCell& row, platform::Control& sender) {
          // The cast holds because this handler is attached only to the ZRJHPropsButton objects
          // made in this loop.
          row.clickFixedBtn(static_cast<ZRJHPropsButton&>(sender));
        }));
    scrollView_->addSubview(button);
  }
  // Five rewards make 5 * 56 = 280 units, which fits the 328-wide landscape strip but scrolls in
  // the 235-wide portrait one. No rewards give a width of 0.
  scrollView_->setContentSize(
      platform::Size{scaled(56.0 * static_cast<double>(rewards.size())), scaled(64)});

  const bool done = record.status == 1;
  platform::TextAttributes title;
  title.font = platform::Font::named("YouSheBiaoTiHei", scaled(shopGiftRowLayout().buttonFontSize));
  if (done) {
    title.foregroundColor = kShopGiftButtonStroke;
  } else {
    title.foregroundColor = platform::Color::white();
    title.strokeWidth = -2;
    title.strokeColor = kShopGiftButtonStroke;
  }
  // Status 1 with a filled itemArray reads "已领取", and status 1 without one "已兑换". Other statuses
  // read "领 取" or "兑 换".
  const char* text = done ? (claim ? "已领取" : "已兑换") : (claim ? "领 取" : "兑 换");
  // Must be set both ways, as a reused row may come from a finished gift. While it is off, taps do
  // not reach getBtnClick().
  getBtn_->setUserInteractionEnabled(!done);
  getBtn_->setBackgroundImage(
      platform::Image::named(done ? "ZRDAXSDK.bundle/gifts/time_btn_disabled"
                                  : "ZRDAXSDK.bundle/gifts/time_btn_normal"),
      platform::ControlState::Normal);
  getBtn_->setAttributedTitle(platform::AttributedString(text, title),
                              platform::ControlState::Normal);
}

// The tip takes its content from the model that binShopData() gave the button, so it matches the
// reward on display. Orientation is read at the tap: landscape needs the enclosing
// ZRDayWelfareCell as host, portrait works from the button and a shift.
void ZRJHShopGiftCoinCell::clickFixedBtn(ZRJHPropsButton& button) {
  auto tip = std::make_shared<ZRFloatTipView>();
  tip->setModel(button.model());
  if (platform::popup::isLandscape()) {
    // The coin shop holding the row is the host.
    activities::showLandscapeRewardTip(activities::enclosingViewOfType<ZRDayWelfareCell>(button),
                                       button, tip);
    return;
  }
  activities::showPortraitRewardTip(button, tip, activities::kCoinShopTipShift);
}

void ZRJHShopGiftCoinCell::getBtnClick() {
  if (!eventHandlerBlock_) return;
  // The local copy keeps the callable alive if the handler replaces the row's block while it runs.
  auto block = eventHandlerBlock_;
  block(4, platform::Json{{"good_id", listmodel_.ID}});
}

}  // namespace gamesdk
