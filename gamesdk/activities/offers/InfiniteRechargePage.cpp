/*
 * Draws the tiers of a menu record, lets the player start a turn on the tier whose value equals
 * select_money, counts taps during a timed window and shows the amount won. Control runs tap,
 * delayMethod, runStart, didStart, startPlay, settle, didEnd and resetTurn, with step_, isStart_
 * and process_ carrying the turn between these asynchronous stages. setLive switches tap-taking as
 * the turn moves on, and a rebind rebuilds the tiers without touching the turn state. The coin
 * rain is a side effect of counted taps, with its own timer and its own pool of image views. Pages
 * must come from create, since callbacks and startPlay rely on a shared_ptr owning the page.
 */
#include "gamesdk/activities/offers/InfiniteRechargePage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <numbers>

#include "gamesdk/activities/offers/ZRJHInfiniteBtn.h"
#include "gamesdk/activities/offers/ZRJHInfiniteRechargePopView.h"
#include "gamesdk/activities/offers/ZRJHInfiniteSuccessView.h"
#include "gamesdk/activities/offers/ZRJHPopTipsView.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/windows/content/ZRContentCell.h"
#include "gamesdk/windows/shared/ZRJHVoucherRuleView.h"
#include "platform/dispatch/HeldOnMain.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

namespace gamesdk::activities {
namespace {

using platform::Rect;

// A twin's frames (design units), its rule picture, how many tiers it lays
// out and whether an overlay over the live tier takes its taps (else the
// tier's own button does).
struct InfiniteFrames {
  Rect countsBg, countsIcon, buy, progressBg, ruleBtn, propView, startImg, tipsImg;
  const char* rulePicture;
  size_t tiersLaidOut;
  bool overlayTakesTaps;
};

// SIZE_MAX makes the std::min in layTiers keep the list's own length, so this layout has no cap on
// tiers. Two rows need 120 + 115 = 235 units, which fits the 240 of propView.
constexpr InfiniteFrames kInfiniteLandscapeFrames{{15, 58, 80, 26},
                                                  {0, 58, 34, 26},
                                                  {75, 58, 26, 26},
                                                  {135, 74, 326, 20},
                                                  {0, 342, 72, 18},
                                                  {25, 100, 461, 240},
                                                  {200, 180, 94, 50},
                                                  {150, 80, 140, 50},
                                                  "ZRDAXSDK.bundle/gifts/card_rulebg",
                                                  SIZE_MAX,
                                                  false};
// Six tiers make three rows of two, and the last row ends at 2 × 118 + 115 = 351, inside the 354
// of propView. Further list entries are not laid out, so a select_money found only beyond the
// sixth leaves no live tier.
constexpr InfiniteFrames kInfinitePortraitFrames{{260, 35, 80, 26},
                                                 {255, 35, 34, 26},
                                                 {320, 35, 26, 26},
                                                 {30, 455, 315, 20},
                                                 {273, 3, 72, 18},
                                                 {68, 95, 362, 354},
                                                 {135, 180, 94, 50},
                                                 {112, 138, 140, 50},
                                                 "ZRDAXSDK.bundle/portrait/card_rulebg",
                                                 6,
                                                 true};

// Any orientation other than Portrait gets the landscape frames, matching the fallbacks in
// tierOrigin, pointerOrigin and barFrame.
const InfiniteFrames& infiniteFrames(platform::DesignOrientation orientation) {
  return orientation == platform::DesignOrientation::Portrait ? kInfinitePortraitFrames
                                                              : kInfiniteLandscapeFrames;
}

// "Infinite_start%d" for the seconds 1 to 6.
constexpr const char* kInfiniteStartDigits[] = {
    "ZRDAXSDK.bundle/gifts/Infinite_start1", "ZRDAXSDK.bundle/gifts/Infinite_start2",
    "ZRDAXSDK.bundle/gifts/Infinite_start3", "ZRDAXSDK.bundle/gifts/Infinite_start4",
    "ZRDAXSDK.bundle/gifts/Infinite_start5", "ZRDAXSDK.bundle/gifts/Infinite_start6"};
// "jinbi_rain_%ld.png" for 0 to 6.
constexpr const char* kInfiniteCoinPictures[] = {
    "ZRDAXSDK.bundle/gifts/jinbi_rain_0.png", "ZRDAXSDK.bundle/gifts/jinbi_rain_1.png",
    "ZRDAXSDK.bundle/gifts/jinbi_rain_2.png", "ZRDAXSDK.bundle/gifts/jinbi_rain_3.png",
    "ZRDAXSDK.bundle/gifts/jinbi_rain_4.png", "ZRDAXSDK.bundle/gifts/jinbi_rain_5.png",
    "ZRDAXSDK.bundle/gifts/jinbi_rain_6.png"};

// A null name gives a view without a picture; startImg_ begins that way and gets its digits from
// the countdown.
std::shared_ptr<platform::ImageView> infiniteImage(const char* name) {
  auto view = std::make_shared<platform::ImageView>();
  if (name) view->setImageNamed(name);
  return view;
}

// A tier value's integer: numbers as they are, texts by their leading digits.
std::int64_t infiniteTierValue(const platform::Json& value) {
  if (value.is_number_integer()) return value.get<std::int64_t>();
  // The cast drops the fraction, so 6.9 compares as 6 against select_money.
  if (value.is_number()) return static_cast<std::int64_t>(value.get<double>());
  // strtoll stops at the first character that is no digit: "648元" gives 648, and a text without
  // leading digits gives 0.
  if (value.is_string()) return std::strtoll(value.get<std::string>().c_str(), nullptr, 10);
  return 0;
}

// Makes the label text, apart from infiniteTierValue, which makes the number to compare. A text is
// shown unchanged; %g drops trailing zeros, so 6.0 reads "6" and 6.5 reads "6.5", and keeps six
// significant digits. Other JSON kinds give an empty text, leaving only the "元" that layTiers
// appends.
std::string infiniteTierText(const platform::Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
  if (value.is_number()) {
    char text[40];
    std::snprintf(text, sizeof text, "%g", value.get<double>());
    return text;
  }
  return {};
}

}  // namespace

// Reads the multiplier by hand: blanks and tabs are skipped, one sign is accepted, then digits are
// taken up to the first other character. With selectMoney 100, " 12x" gives 12 and so 1200, and
// "-3" gives -300. A fractional number is truncated first, and null, objects or a text without
// digits give 0.
std::int64_t infiniteAmount(std::int64_t selectMoney, const platform::Json& msg) {
  std::int64_t digits = 0;
  if (msg.is_number_integer()) {
    digits = msg.get<std::int64_t>();
  } else if (msg.is_number()) {
    digits = static_cast<std::int64_t>(msg.get<double>());
  } else if (msg.is_string()) {
    const auto& text = msg.get_ref<const std::string&>();
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
      // Stops before a further digit could overflow the 64-bit accumulator: at most
      // 100000000000000 is multiplied by ten, which leaves ample room. The remaining digits are
      // ignored.
      if (digits > 100000000000000LL) break;
      digits = digits * 10 + (text[at] - '0');
    }
    if (negative) digits = -digits;
  }
  return selectMoney * digits;
}

// Construction has two phases because drawIt binds the page weakly into its button handlers, and a
// weak reference exists only once a shared_ptr owns the object. Calling drawIt from the
// constructor would come too early.
std::shared_ptr<InfiniteRechargePage> InfiniteRechargePage::create(
    std::weak_ptr<ZRContentCell> cell, platform::View& host,
    platform::DesignOrientation orientation) {
  auto page = std::make_shared<InfiniteRechargePage>(std::move(cell), host, orientation);
  page->drawIt();
  return page;
}

// The host is kept as a plain reference and used again by layTiers and the coin rain, so it must
// outlive the page. The cell is held weakly, so a page owned by its cell forms no ownership cycle.
InfiniteRechargePage::InfiniteRechargePage(std::weak_ptr<ZRContentCell> cell, platform::View& host,
                                           platform::DesignOrientation orientation)
    : cell_(std::move(cell)), host_(host), orientation_(orientation) {}

InfiniteRechargePage::~InfiniteRechargePage() {
  stopAnimation();
}

// Gives a tier's place within propView. Portrait fills two columns row by row: index 3 is column
// 1, row 1, so {145, 118}. Otherwise the first four go in the top row and the rest in the second:
// index 5 gives {109, 120}.
platform::Point InfiniteRechargePage::tierOrigin(size_t index) const {
  const double i = static_cast<double>(index);
  if (orientation_ == platform::DesignOrientation::Portrait)
    return {145.0 * static_cast<double>(index % 2), 118.0 * static_cast<double>(index / 2)};
  if (index <= 3) return {109.0 * i, 0};
  return {109.0 * (i - 4), 120};
}

// Gives the pointer's place in the host, not in propView, so the offset of propView is already
// included. In landscape, index 0 gives x 129, which is propView's 25 plus the tier width of 104;
// index 5 gives {238, 315}. In portrait, index 3 gives {307, 308}. Moving propView or changing the
// tier grid means changing these numbers too.
platform::Point InfiniteRechargePage::pointerOrigin(size_t index) const {
  if (orientation_ == platform::DesignOrientation::Portrait)
    return {index % 2 == 0 ? 162.0 : 307.0, 118.0 * static_cast<double>(index / 2) + 190};
  const double column = static_cast<double>(index <= 3 ? index : index - 4);
  return {129 + 109 * column, index <= 3 ? 200.0 : 200.0 + 115};
}

// The bar is full from 30 taps on, and further taps leave it unchanged. In portrait it also slides
// left as it grows: 10 taps give x 8 and width 105, 29 give x 0.4 and width 304.5. In landscape
// each tap adds 10 units, so 29 taps give 290 and the 30th jumps to the full 326.
Rect InfiniteRechargePage::barFrame(std::int64_t taps) const {
  const double n = static_cast<double>(taps);
  if (orientation_ == platform::DesignOrientation::Portrait) {
    if (taps <= 29) return {12 - 0.4 * n, 0, 315 * n / 30, 20};
    return {0, 0, 315, 20};
  }
  if (taps <= 29) return {0, 0, 10 * n, 20};
  return {0, 0, 326, 20};
}

// Creates the fixed views once; layTiers later fills propView. Frames are given in design units
// and converted by designRect for the orientation.
void InfiniteRechargePage::drawIt() {
  const auto& frames = infiniteFrames(orientation_);
  countsBgView_ = infiniteImage("ZRDAXSDK.bundle/gifts/Infinite_countbg");
  countsBgView_->setFrame(platform::designRect(orientation_, frames.countsBg));
  countsIcon_ = infiniteImage("ZRDAXSDK.bundle/gifts/Infinite_counticon");
  countsIcon_->setFrame(platform::designRect(orientation_, frames.countsIcon));
  buyButton_ = std::make_shared<platform::Button>();
  buyButton_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/Infinite_buy"),
                                 platform::ControlState::Normal);
  buyButton_->setFrame(platform::designRect(orientation_, frames.buy));
  buyButton_->setAccessibilityIdentifier("InfiniteRecharge.buyButton");
  buyButton_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(
          this, [](InfiniteRechargePage& self, platform::Control&) { self.buyButtonClick(); }));
  countLabel_ = std::make_shared<platform::Label>();
  countLabel_->setTextAlignment(platform::TextAlignment::Center);
  countLabel_->setFrame(platform::designRect(orientation_, Rect{20, 2, 40, 24}));
  countsBgView_->addSubview(countLabel_);

  progressBg_ = infiniteImage("ZRDAXSDK.bundle/gifts/Infinite_processimg");
  progressBg_->setFrame(platform::designRect(orientation_, frames.progressBg));
  progressImg_ = infiniteImage("ZRDAXSDK.bundle/gifts/Infinite_process");
  // Zero width is the empty bar; resetTurn returns to this same frame.
  progressImg_->setFrame(platform::designRect(orientation_, Rect{0, 0, 0, 20}));
  progressBg_->addSubview(progressImg_);

  ruleBtn_ = std::make_shared<platform::Button>();
  ruleBtn_->setBackgroundImage(platform::Image::named(frames.rulePicture),
                               platform::ControlState::Normal);
  ruleBtn_->setFrame(platform::designRect(orientation_, frames.ruleBtn));
  ruleBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](InfiniteRechargePage& self, platform::Control&) {
                        self.rulebuttonClick();
                      }));

  propView_ = std::make_shared<platform::View>(platform::designRect(orientation_, frames.propView));
  startImg_ = infiniteImage(nullptr);
  startImg_->setFrame(platform::designRect(orientation_, frames.startImg));
  startImg_->setHidden(true);
  tipsImg_ = infiniteImage("ZRDAXSDK.bundle/gifts/Infinite_chooseimage");
  tipsImg_->setFrame(platform::designRect(orientation_, frames.tipsImg));
  tipsImg_->setHidden(true);
  // The pointer is created here but not added to the host: layTiers adds it when it finds a live
  // tier, so it stays out of sight without one.
  pointImg_ = infiniteImage("ZRDAXSDK.bundle/gifts/card_choosepointbg");
  pointImg_->setFrame(
      {0, 0, platform::designScale(orientation_, 60.0), platform::designScale(orientation_, 55.0)});

  // Later subviews lie above earlier ones, so startImg_ and tipsImg_ come last to show over the
  // tiers in propView.
  host_.addSubview(countsIcon_);
  host_.addSubview(countsBgView_);
  host_.addSubview(buyButton_);
  host_.addSubview(progressBg_);
  host_.addSubview(ruleBtn_);
  host_.addSubview(propView_);
  host_.addSubview(startImg_);
  host_.addSubview(tipsImg_);

  step_ = 1;
  process_ = 0;
  isStart_ = false;
  isStop_ = true;
}

// Without a matching record the page keeps its former model, count and tiers. Otherwise the record
// is copied into model_, and the pointer returned refers to that copy, so it is valid no longer
// than the page.
const ZRJHInfiniteRechargeModel* InfiniteRechargePage::bind(const std::string& menuId,
                                                            const ZRMenuData& data) {
  const auto* record = menuRecord<ZRJHInfiniteRechargeModel>(data, menuId);
  if (!record) return nullptr;
  model_ = *record;
  // A record without menu_info or config falls back to a default IRConfig, so the count and the
  // tiers are still redrawn and nothing stays over from the previous binding.
  const IRConfig config =
      record->menu_info && record->menu_info->config ? *record->menu_info->config : IRConfig{};

  platform::TextAttributes attributes;
  attributes.font =
      platform::Font::named("FZCuYuan-M03S", platform::designScale(orientation_, 12.0));
  attributes.foregroundColor = platform::Color::rgb255(254, 254, 254);
  attributes.strokeWidth = -2;
  attributes.strokeColor = platform::Color::rgb255(106, 38, 16);
  countLabel_->setAttributedText(
      platform::AttributedString(std::to_string(static_cast<long>(config.nums)), attributes));

  layTiers(config);
  return &*model_;
}

// Rebuilds the tiers from scratch on each bind. Old views, live-tier references and the pointer
// are dropped before the list is checked, so a money_list that is no array leaves an empty area
// and a null selectedBtn_, which makes tap do nothing.
void InfiniteRechargePage::layTiers(const IRConfig& config) {
  // Walks a copy of the subviews, because removing a view changes the parent's own list during the
  // loop.
  for (const auto& view : std::vector<std::shared_ptr<platform::View>>(propView_->subviews()))
    view->removeFromSuperview();
  tiers_.clear();
  liveViews_.clear();
  overlays_.clear();
  selectedBtn_.reset();
  pointImg_->removeAllAnimations();
  pointImg_->removeFromSuperview();

  const platform::Json& list = *config.money_list;
  if (!list.is_array()) return;
  const InfiniteFrames& frames = infiniteFrames(orientation_);
  const size_t count = std::min(list.size(), frames.tiersLaidOut);
  for (size_t i = 0; i < count; ++i) {
    const auto origin = tierOrigin(i);
    auto button = ZRJHInfiniteBtn::create(
        platform::designRect(orientation_, Rect{origin.x, origin.y, 104, 115}));
    button->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/Infinite_propsimg"),
                               platform::ControlState::Normal);
    button->name()->setText(infiniteTierText(list[i]) + "元");
    // Tiers start out inert; the live one is switched on below.
    button->setUserInteractionEnabled(false);
    propView_->addSubview(button);
    tiers_.push_back(button);
    // What follows runs for live tiers alone. If several entries equal select_money, each gets a
    // light and takes taps, while selectedBtn_ and the single pointer end up with the last of
    // them.
    if (infiniteTierValue(list[i]) != config.select_money) continue;

    auto light = infiniteImage("ZRDAXSDK.bundle/gifts/Infinite_chooselight");
    light->setFrame(platform::designRect(orientation_, Rect{10, 12, 82, 82}));
    button->addSubview(light);
    platform::BasicAnimation rotate("transform.rotation.z");
    rotate.toValue = std::numbers::pi;
    rotate.duration = 0.4;
    rotate.repeatCount = platform::Animation::kRepeatForever;
    light->addAnimation(rotate, "rotateAnimation");

    button->setUserInteractionEnabled(true);
    if (frames.overlayTakesTaps) {
      light->setUserInteractionEnabled(true);
      // Here selectedBtn_ is the light, while the overlay receives the touch. tap reads the
      // light's interaction flag as its gate, so setLive has to switch both together.
      selectedBtn_ = light;
      // The overlay reuses the button's frame, which is in propView coordinates, so it has to be
      // added to propView as well.
      auto overlay = std::make_shared<platform::View>(button->frame());
      overlay->setBackgroundColor(platform::Color::clear());
      overlay->addGestureRecognizer(
          std::make_shared<platform::TapGestureRecognizer>(platform::bindWeak(
              this, [](InfiniteRechargePage& self, platform::GestureRecognizer&) { self.tap(); })));
      overlay->setAccessibilityIdentifier("InfiniteRecharge.liveTier");
      overlays_.push_back(overlay);
    } else {
      button->addTarget(platform::ControlEvents::TouchUpInside,
                        platform::bindWeak(this, [](InfiniteRechargePage& self,
                                                    platform::Control&) { self.tap(); }));
      button->setAccessibilityIdentifier("InfiniteRecharge.liveTier");
      selectedBtn_ = button;
    }
    // selectedBtn_ remembers one view; this list keeps each live one so that setLive reaches
    // duplicates too.
    liveViews_.push_back(selectedBtn_);

    const auto at = pointerOrigin(i);
    const double x = platform::designScale(orientation_, at.x);
    const double y = platform::designScale(orientation_, at.y);
    pointImg_->setFrame({x, y, platform::designScale(orientation_, 60.0),
                         platform::designScale(orientation_, 55.0)});
    host_.addSubview(pointImg_);
    platform::BasicAnimation nudge("position");
    nudge.fromValue = platform::Point{x, y};
    nudge.toValue = platform::Point{x + 3, y + 3};
    nudge.duration = 0.3;
    nudge.repeatCount = platform::Animation::kRepeatForever;
    pointImg_->addAnimation(nudge, "positionAnimation");
  }
  // Added after the loop so that the overlays lie above all the tier buttons, including those
  // created after the live one.
  for (const auto& overlay : overlays_) propView_->addSubview(overlay);
  // A rebind during a turn keeps the turn; the live tier takes taps again.
  setLive(true);
}

// The one switch for tap-taking. In landscape overlays_ is empty and the button in liveViews_ does
// the work; in portrait the lights and overlays change together.
void InfiniteRechargePage::setLive(bool on) {
  for (const auto& view : liveViews_) view->setUserInteractionEnabled(on);
  for (const auto& overlay : overlays_) overlay->setUserInteractionEnabled(on);
}

// One handler serves the whole turn, and step_ decides what a tap means: while idle it opens the
// start tip or the purchase view, during start and countdown it is swallowed, and in the window it
// counts.
void InfiniteRechargePage::tap() {
  if (!selectedBtn_ || !selectedBtn_->isUserInteractionEnabled()) return;
  const std::int64_t nums = model_ && model_->menu_info && model_->menu_info->config
                                ? model_->menu_info->config->nums
                                : 0;
  // With no turns left, an idle tap leads to the purchase view. The isStart_ test matters because
  // the reload sent by didStart may bring nums down to 0 while the countdown for the last turn
  // still runs; a tap then must not open the purchase view.
  if (nums == 0 && step_ == 1 && !isStart_) {
    buyButtonClick();
    return;
  }
  // step_ stays 1 from the tip to the end of the countdown. isStart_ keeps further taps from
  // opening a second tip, even when a rebind has made the tier take taps again.
  if (step_ == 1) {
    if (!isStart_) {
      delayMethod();
      isStart_ = true;
    }
    return;
  }
  // The countdown sets step 2; the first counted tap moves it to 3. Both steps count taps alike
  // below.
  if (step_ == 2) step_ = 3;
  tipsImg_->setHidden(false);
  platform::mainQueue()->after(
      kInfiniteTipsFlash,
      platform::bindWeak(this, [](InfiniteRechargePage& self) { self.tipsImg_->setHidden(true); }));
  // process_ is the number settle sends to the server, and it goes on counting after the bar is
  // full at 30.
  process_ += 1;
  progressImg_->setFrame(platform::designRect(orientation_, barFrame(process_)));
  configJinbiView();
}

// Does nothing once the cell is gone, since the user info and view model come from it. A missing
// model is tolerated: the view is then shown unbound.
void InfiniteRechargePage::buyButtonClick() {
  auto cell = cell_.lock();
  if (!cell) return;
  auto pop = ZRJHInfiniteRechargePopView::create();
  if (model_) pop->bindModel(*model_);
  pop->setUserInfo(cell->userInfo());
  pop->setViewModel(cell->viewModel());
  // The block captures the cell weakly, so an open purchase view does not keep the cell alive.
  const std::weak_ptr<ZRContentCell> weakCell = cell;
  pop->setGetBlock([weakCell] {
    if (auto owner = weakCell.lock()) owner->sendEvent(SubviewEventReload, std::string("20"));
  });
  pop->show();
}

// Without a bound config the rule view still opens, with no content set.
void InfiniteRechargePage::rulebuttonClick() {
  auto rules = ZRJHVoucherRuleView::create();
  if (model_ && model_->menu_info && model_->menu_info->config)
    rules->setContentString(model_->menu_info->config->rules);
  rules->show();
}

// Asks for confirmation before a turn is started. Closing the tip clears isStart_, so the next tap
// can open it again; confirming posts runStart to the main queue instead of running it inside the
// tip's own callback.
void InfiniteRechargePage::delayMethod() {
  auto tip = ZRJHPopTipsView::create();
  tip->setContentString(kInfiniteTipText);
  tip->setCloseBlock(
      platform::bindWeak(this, [](InfiniteRechargePage& self) { self.isStart_ = false; }));
  tip->setSureBlock([run = platform::bindWeak(this, [](InfiniteRechargePage& self) {
                       self.runStart();
                     })] { platform::mainQueue()->async(run); });
  tip->show();
}

// Taps are switched off before the request goes out. Each way this can fail passes through
// resetTurn, which switches them on again; without that the tier would stay dead until a rebind.
void InfiniteRechargePage::runStart() {
  setLive(false);
  auto cell = cell_.lock();
  if (!cell || !cell->userInfo()) {
    resetTurn();
    return;
  }
  // The replies run on the session queue: they post tasks bound here, which
  // look the page up on the main queue.
  cell->viewModel()->infinitebrushStartWithRemark(
      "1", *cell->userInfo(), "/infinitebrush/start",
      [started = platform::bindWeak(this, [](InfiniteRechargePage& self) { self.didStart(); })](
          const platform::Json&) { platform::mainQueue()->async(started); },
      [reset = platform::bindWeak(this, [](InfiniteRechargePage& self) { self.resetTurn(); })](
          const std::variant<platform::Json, std::optional<std::string>>&) {
        platform::mainQueue()->async(reset);
      });
}

// Switches taps off again because a rebind may have enabled them while the request was under way.
// The reload event lets the cell fetch fresh data, and the countdown runs even if the cell is
// gone.
void InfiniteRechargePage::didStart() {
  setLive(false);
  if (auto cell = cell_.lock()) cell->sendEvent(SubviewEventReload, std::string("20"));
  startImg_->setHidden(false);
  ZRJHCountdown::shareInstance().time(
      kInfiniteCountdownSeconds,
      platform::bindWeak(this,
                         [](InfiniteRechargePage& self, double left) {
                           // The remaining time is cut to whole seconds, so 5.9 shows the picture
                           // at index 4, the digit 5. Values outside 1 to 6, such as 0 at the end,
                           // clear the picture and keep the array index in range.
                           const int digit = static_cast<int>(left);
                           if (digit >= 1 && digit <= 6)
                             self.startImg_->setImageNamed(kInfiniteStartDigits[digit - 1]);
                           else
                             self.startImg_->setImage(nullptr);
                         }),
      platform::bindWeak(this,
                         [](InfiniteRechargePage& self, const std::string&) {
                           self.startImg_->setHidden(true);
                           self.setLive(true);
                           // From here tap counts instead of swallowing. step_ has to change
                           // before the window opens in startPlay.
                           self.step_ = 2;
                           self.startPlay();
                         }),
      kInfiniteCountdownKey);
}

void InfiniteRechargePage::startPlay() {
  // The window holds the cell (and so the page) until the turn is settled.
  auto cell = cell_.lock();
  // A strong reference, unlike the weak bindings elsewhere: the server was told of the start, so
  // the end must be sent even if the cell leaves the screen within the 5 seconds. The task drops
  // both references once it has run.
  auto self = shared_from_this();
  platform::mainQueue()->after(kInfiniteWindow, [cell, self] { self->settle(); });
}

// Closes the window and reports the taps. Interaction goes off first so that the count stays fixed
// while the request is out; a turn without taps is sent as 1.
void InfiniteRechargePage::settle() {
  setLive(false);
  if (process_ == 0) process_ = 1;
  auto cell = cell_.lock();
  if (!cell || !cell->userInfo()) {
    resetTurn();
    return;
  }
  // The reply holds the cell and the page until the turn is settled; the
  // reply runs on the session queue, so both end on the main queue.
  auto held = platform::heldOnMain(cell);
  // These holders are captured by both reply blocks. A plain shared_ptr could drop its last
  // reference on the session queue and destroy views there.
  auto self = platform::heldOnMain(shared_from_this());
  cell->viewModel()->infinitebrushStartWithRemark(
      std::to_string(static_cast<long>(process_)), *cell->userInfo(), "/infinitebrush/end",
      [cell = held, self](const platform::Json& reply) {
        platform::mainQueue()->async([cell, self, reply] { self->didEnd(reply); });
      },
      [cell = held, self](const std::variant<platform::Json, std::optional<std::string>>&) {
        platform::mainQueue()->async([cell, self] {
          self->setLive(true);
          self->resetTurn();
        });
      });
}

// Works out the amount from the bound select_money and the reply: 100 with a "msg" of "12" shows
// "1200". A reply without "msg", or a page without config, shows "0". The turn is not reset here
// but when the result view closes, so the filled bar stays until then.
void InfiniteRechargePage::didEnd(const platform::Json& reply) {
  const std::int64_t selectMoney = model_ && model_->menu_info && model_->menu_info->config
                                       ? model_->menu_info->config->select_money
                                       : 0;
  const platform::Json msg =
      reply.is_object() && reply.contains("msg") ? reply["msg"] : platform::Json();
  auto result = ZRJHInfiniteSuccessView::create();
  result->bindModel(std::to_string(static_cast<long>(infiniteAmount(selectMoney, msg))));
  result->setCloseBlock(
      platform::bindWeak(this, [](InfiniteRechargePage& self) { self.resetTurn(); }));
  result->show();
}

// Common end of finished and failed turns. It clears the step, the flag, the count and the bar
// together, because a leftover step_ of 2 or 3 would make the next idle tap count instead of
// opening the tip. A running coin rain is left to finish by itself.
void InfiniteRechargePage::resetTurn() {
  isStart_ = false;
  step_ = 1;
  process_ = 0;
  progressImg_->setFrame(platform::designRect(orientation_, Rect{0, 0, 0, 20}));
  setLive(true);
}

// ---- Coin rain -------------------------------------------------------------

void InfiniteRechargePage::configJinbiView() {
  if (!timer_.isRunning()) start();
}

// Resets the counters before the timer starts, so tags and pictures begin anew with each rain.
void InfiniteRechargePage::start() {
  isStop_ = false;
  imageNumber_ = 0;
  number_ = 0;
  timer_ = platform::RepeatingTimer::start(
      platform::mainQueue(), kInfiniteRainTick,
      platform::bindWeak(this, [](InfiniteRechargePage& self) { self.creatRedRain(); }));
}

// One timer tick, launching one coin. At 20 ms a tick, 50 coins take about a second; tick 51 ends
// the rain. Clearing the arrays does not remove coins still falling: they stay in the host until
// coinFallEnded takes them out.
void InfiniteRechargePage::creatRedRain() {
  number_ += 1;
  if (number_ > kInfiniteRainCoins) {
    timer_.cancel();
    imageArray_.clear();
    usedImageArray_.clear();
    isStop_ = true;
    return;
  }
  // number_ is a double, so this is no integer division: coin 1 falls for 0.99 s and coin 50 for
  // 0.5 s, each a little faster than the one before.
  const double seconds = (100 - number_) / 50 * 0.5;
  std::shared_ptr<platform::ImageView> coin;
  // Landed coins are reused, oldest first, and keep their picture and tag. A new one is created
  // only when the pool is empty.
  if (!imageArray_.empty()) {
    coin = imageArray_.front();
    imageArray_.erase(imageArray_.begin());
  } else {
    // Counting up first makes tags start at 1. The pictures cycle: the first coin gets index 1,
    // the seventh index 0.
    imageNumber_ += 1;
    coin = infiniteImage(kInfiniteCoinPictures[imageNumber_ % 7]);
    coin->setTag(imageNumber_);
  }
  animateCoin(coin, seconds);
}

void InfiniteRechargePage::animateCoin(const std::shared_ptr<platform::ImageView>& coin,
                                       double seconds) {
  usedImageArray_.push_back(coin);
  const auto screen = platform::Screen::main().bounds().size;
  // The lower bound of 1 avoids a modulo by zero on a very narrow screen. For a width of 375 the
  // span is 344, so x runs from 0 to 343 and the coin stays within the width.
  const auto span =
      static_cast<unsigned>(std::max(1.0, std::floor(screen.width - kInfiniteCoinSide)));
  const double x = static_cast<double>(random_() % span);
  platform::View::performWithoutAnimation([&] {
    // A reused coin still carries its rotation, so the transform is cleared before the frame is
    // set and applied again afterwards. Running without animation makes the coin jump to its start
    // above the top edge instead of gliding back.
    coin->setTransform(platform::AffineTransform());
    coin->setFrame({x, -kInfiniteCoinSide, kInfiniteCoinSide, kInfiniteCoinSide});
    coin->setTransform(platform::AffineTransform::makeRotation(0.3 * std::numbers::pi));
  });
  host_.addSubview(coin);
  const int tag = coin->tag();
  const double fallTo = screen.width + kInfiniteCoinSide / 2;
  platform::View::animate(
      seconds, 0, platform::AnimationOptions::CurveEaseIn,
      [&] {
        coin->setCenter({coin->center().x, fallTo});
      },
      platform::bindWeak(this,
                         [tag](InfiniteRechargePage& self, bool) { self.coinFallEnded(tag); }));
  platform::BasicAnimation rock("transform.rotation.z");
  rock.fromValue = 0.3 * std::numbers::pi;
  rock.toValue = 0.0;
  // The rocking lasts as long as the fall: four repeats, each forth and back, take 4 × 2 × seconds
  // / 8 = seconds.
  rock.duration = seconds / 8;
  rock.repeatCount = 4;
  rock.autoreverses = true;
  rock.timingFunction = platform::TimingFunction::easeInEaseOut();
  coin->addAnimation(rock, "rotationAnimation");
}

// Finds the coin through the host because the arrays may already be cleared. An unknown tag, a
// view of another type or a coin already in the pool is ignored, so no coin is pooled twice.
void InfiniteRechargePage::coinFallEnded(int tag) {
  auto view = host_.viewWithTag(tag);
  auto coin = std::dynamic_pointer_cast<platform::ImageView>(view);
  if (!coin) return;
  if (std::find(imageArray_.begin(), imageArray_.end(), coin) != imageArray_.end()) return;
  coin->removeAllAnimations();
  coin->removeFromSuperview();
  // While the rain runs, the coin returns to the pool for the next tick. After its end the coin is
  // just removed, which keeps the cleared pool empty.
  if (!isStop_) {
    imageArray_.push_back(coin);
    usedImageArray_.erase(std::remove(usedImageArray_.begin(), usedImageArray_.end(), coin),
                          usedImageArray_.end());
  }
}

// Also called by the destructor. It ends the ticks and drops the page's references to the coins,
// but does not take coins out of the host.
void InfiniteRechargePage::stopAnimation() {
  timer_.cancel();
  imageArray_.clear();
  usedImageArray_.clear();
}

}  // namespace gamesdk::activities
