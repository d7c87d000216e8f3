/*
 * Draws and runs a two-card guessing page, menu "19", for a landscape and a portrait base cell.
 * drawIt builds the views from one table per orientation; binDataWithEvent then fills model_, from
 * which the balances, streaks, prizes, rules and packages are read. After drawIt the chosen card
 * changes only in setSelectButtons, which binds and card taps go through, and the start button
 * acts on that choice. A start leads either to the game or to the purchase pop-up; both can send a
 * reload event, and a purchase choice becomes one buy event per matching package. drawIt has to
 * come before a bind, because binding writes straight into the views it creates.
 */
#include "gamesdk/activities/lottery/LuckyCardCells.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "gamesdk/activities/lottery/ZRJHBuyLuckFlopView.h"
#include "gamesdk/activities/lottery/ZRJHThumbCardView.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "gamesdk/windows/shared/ZRJHVoucherRuleView.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextAttributes.h"

namespace gamesdk {

namespace {

using platform::Rect;

// Compared character for character with a package's title in luckyCardPackagesForIndex, so a
// different wording on either side leaves the purchase choice without a match.
constexpr const char* kLuckyPlatinumToken = "白金令牌";
constexpr const char* kLuckySupremeToken = "至尊令牌";
// Binds for another menu are ignored. The purchase pop-up's reload goes out under this id even
// when no record is bound.
constexpr const char* kLuckyMenuId = "19";
constexpr const char* kLuckyPlatinumFrame = "ZRDAXSDK.bundle/gifts/card_frame_baiijin";
constexpr const char* kLuckySupremeFrame = "ZRDAXSDK.bundle/gifts/card_frame_zhizun";
constexpr const char* kLuckyBounceKey = "positionAnimation";

// The frames of one twin, in design units on its canvas (the balances' parts
// in their strip).
struct LuckyCardLayout {
  // Landscape only: the title picture.
  const char* titlePicture;
  // Empty in portrait, where the null titlePicture makes drawIt skip the picture and leave
  // luckyImageView_ unset.
  Rect title;
  Rect countsBg;
  Rect baijinLabel;
  Rect zhizunLabel;
  Rect addimge;
  // Starts at the strip's origin and has the strip's own size (140 x 20 in landscape, 120 x 20 in
  // portrait), so a tap anywhere on the balances opens the purchase pop-up.
  Rect buyButton;
  Rect baijinButton;
  // The highlight reaches 13 to 18 units past its card on each side: in landscape the platinum one
  // spans x 3 to 141 round a card from 20 to 127. Move the two together.
  Rect baijinChoose;
  Rect zhizunButton;
  Rect zhizunChoose;
  Rect startBtn;
  Rect startTips;
  Rect giftItems;
  Rect progressTips;
  Rect progressBar;
  Rect fixBtn;
  Rect ruleBtn;
  const char* startPicture;
  const char* rulePicture;
};

// The cards stand at the far sides here, with the start button in the gap between them: x 205 to
// 290, where the cards leave 127 to 363 free.
constexpr LuckyCardLayout kLuckyCardLandscape{
    .titlePicture = "ZRDAXSDK.bundle/gifts/bg_luckycardtitle",
    .title = {0, 8, 230, 68},
    .countsBg = {335, 46, 140, 20},
    .baijinLabel = {5, 0, 60, 20},
    .zhizunLabel = {60, 0, 60, 20},
    .addimge = {118, 0, 20, 20},
    .buyButton = {0, 0, 140, 20},
    .baijinButton = {20, 108, 107, 188},
    .baijinChoose = {3, 94, 138, 216},
    .zhizunButton = {363, 108, 107, 188},
    .zhizunChoose = {345, 94, 138, 216},
    .startBtn = {205, 150, 85, 85},
    .startTips = {195, 235, 110, 10},
    .giftItems = {110, 250, 260, 58},
    .progressTips = {110, 313, 260, 15},
    .progressBar = {110, 333, 260, 10},
    .fixBtn = {375, 321, 38, 38},
    .ruleBtn = {0, 330, 72, 18},
    .startPicture = "ZRDAXSDK.bundle/gifts/card_start",
    .rulePicture = "ZRDAXSDK.bundle/gifts/card_rulebg"};
// The narrower canvas leaves no such gap, so the start button goes below the cards, which end at y
// 292, and below the prize strip, which ends at y 380.
constexpr LuckyCardLayout kLuckyCardPortrait{.titlePicture = nullptr,
                                             .title = {},
                                             .countsBg = {230, 35, 120, 20},
                                             .baijinLabel = {5, 0, 50, 20},
                                             .zhizunLabel = {55, 0, 50, 20},
                                             .addimge = {98, 0, 20, 20},
                                             .buyButton = {0, 0, 120, 20},
                                             .baijinButton = {50, 104, 107, 188},
                                             .baijinChoose = {32, 90, 138, 216},
                                             .zhizunButton = {214, 104, 107, 188},
                                             .zhizunChoose = {196, 90, 138, 216},
                                             .startBtn = {138, 392, 92, 30},
                                             .startTips = {0, 300, 365, 10},
                                             .giftItems = {50, 322, 260, 58},
                                             .progressTips = {0, 428, 365, 15},
                                             .progressBar = {35, 450, 265, 10},
                                             .fixBtn = {300, 435, 38, 38},
                                             // Clear of the panel's gold border
                                             // (at 3 it sat on it).
                                             .ruleBtn = {273, 6, 72, 18},
                                             .startPicture = "ZRDAXSDK.bundle/portrait/card_start",
                                             .rulePicture = "ZRDAXSDK.bundle/portrait/card_rulebg"};

// The frame is left at zero for the caller to set. Touches are off unless asked for, so that a
// picture lying over a button does not take its taps.
std::shared_ptr<platform::ImageView> luckyPicture(const char* name, bool touches = false) {
  auto view = std::make_shared<platform::ImageView>(Rect::zero());
  if (name != nullptr) view->setImageNamed(name);
  view->setUserInteractionEnabled(touches);
  return view;
}

std::shared_ptr<platform::Label> luckyBalanceLabel() {
  auto label = std::make_shared<platform::Label>(Rect::zero());
  label->setFont(platform::Font::boldSystemFont(12));
  label->setTextColor(platform::Color::white());
  label->setTextAlignment(platform::TextAlignment::Left);
  return label;
}

// The token picture and " X0" as built, " x <balance>" as bound.
platform::AttributedString luckyBalanceText(const char* tokenPicture, const Rect& bounds,
                                            const std::string& part) {
  // The picture goes in first and `part` follows it, so the space that `part` begins with is the
  // gap between token and number.
  platform::AttributedString text("");
  platform::TextAttachment token;
  token.image = platform::Image::named(tokenPicture);
  token.bounds = bounds;
  text.append(platform::AttributedString::withAttachment(token));
  text.append(part);
  return text;
}

// `size` reaches the font unchanged, so callers pass it already scaled.
std::shared_ptr<platform::Label> luckyTipLabel(const char* text, double size, bool bold) {
  auto label = std::make_shared<platform::Label>(Rect::zero());
  label->setText(text);
  label->setFont(bold ? platform::Font::boldSystemFont(size) : platform::Font::systemFont(size));
  label->setTextColor(platform::Color::white());
  label->setTextAlignment(platform::TextAlignment::Center);
  return label;
}

}  // namespace

// Index 0 to 3 names one purchase choice, and every package with its title and money is returned
// in list order, duplicates included. For example, index 2 matches supreme tokens with money "10".
// Money is compared as text, so "10.0" would not match. The pointers refer into `list` and are
// valid only while it lives unchanged.
std::vector<const LFList*> luckyCardPackagesForIndex(const std::vector<LFList>& list,
                                                     std::int64_t index) {
  static constexpr struct {
    const char* title;
    const char* money;
  } kPackages[] = {{kLuckyPlatinumToken, "1"},
                   {kLuckyPlatinumToken, "10"},
                   {kLuckySupremeToken, "10"},
                   {kLuckySupremeToken, "100"}};
  std::vector<const LFList*> matches;
  // Has to precede the table lookup, which has four rows; any other index gives an empty result.
  if (index < 0 || index > 3) return matches;
  const auto& wanted = kPackages[index];
  for (const auto& package : list)
    if (package.title == wanted.title && package.money == wanted.money) matches.push_back(&package);
  return matches;
}

template <class Base>
LuckyCardCell<Base>::~LuckyCardCell() = default;

// Turns design units into screen units for this cell's orientation. Use it for sizes worked out in
// code; whole frames from the layout table go through designRect.
template <class Base>
double LuckyCardCell<Base>::scale(double units) const {
  return platform::designScale(kOrientation, units);
}

// Order of adding is order of stacking: highlights first, then the cards, then the pointers on
// top. A second run would add all the subviews again and lengthen progressMarks_.
template <class Base>
void LuckyCardCell<Base>::drawIt() {
  Base::drawIt();
  const LuckyCardLayout& layout = kOrientation == platform::DesignOrientation::Portrait
                                      ? kLuckyCardPortrait
                                      : kLuckyCardLandscape;
  auto s = [this](double units) { return scale(units); };
  auto sr = [](const Rect& r) { return platform::designRect(kOrientation, r); };
  auto& cell = static_cast<platform::View&>(*this);

  if (layout.titlePicture != nullptr) {
    luckyImageView_ = luckyPicture(layout.titlePicture);
    luckyImageView_->setFrame(sr(layout.title));
    cell.addSubview(luckyImageView_);
  }

  // Touches are on because an image view that refuses them also keeps them from its subviews, and
  // buyButton_ is one.
  countsBgView_ = luckyPicture("ZRDAXSDK.bundle/gifts/card_countbg", true);
  countsBgView_->setFrame(sr(layout.countsBg));
  cell.addSubview(countsBgView_);
  baijinLabel_ = luckyBalanceLabel();
  baijinLabel_->setFrame(sr(layout.baijinLabel));
  baijinLabel_->setAttributedText(
      luckyBalanceText("ZRDAXSDK.bundle/gifts/card_count_baijin", sr(Rect{0, 0, 12, 12}), " X0"));
  countsBgView_->addSubview(baijinLabel_);
  zhizunLabel_ = luckyBalanceLabel();
  zhizunLabel_->setFrame(sr(layout.zhizunLabel));
  zhizunLabel_->setAttributedText(
      luckyBalanceText("ZRDAXSDK.bundle/gifts/card_count_zhizun", sr(Rect{0, 0, 12, 12}), " X0"));
  countsBgView_->addSubview(zhizunLabel_);
  addimge_ = luckyPicture("ZRDAXSDK.bundle/gifts/card_buybg");
  addimge_->setFrame(sr(layout.addimge));
  countsBgView_->addSubview(addimge_);
  // Added last to the strip, so it lies over the balance labels and addimge_ and receives the tap.
  buyButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  buyButton_->setFrame(sr(layout.buyButton));
  buyButton_->setAccessibilityIdentifier("LuckyCard.buyButton");
  buyButton_->addTarget(platform::ControlEvents::TouchUpInside,
                        platform::bindWeak(this, [](LuckyCardCell& self, platform::Control&) {
                          self.buyButtonClick();
                        }));
  countsBgView_->addSubview(buyButton_);

  // One handler serves both cards; cardButtonClick tells them apart by the sender's address. The
  // cast holds because the handler is attached to buttons only.
  const auto cardTap = platform::bindWeak(this, [](LuckyCardCell& self, platform::Control& sender) {
    self.cardButtonClick(static_cast<platform::Button&>(sender));
  });
  baijinChooseImage_ = luckyPicture("ZRDAXSDK.bundle/gifts/card_choosebg");
  baijinChooseImage_->setFrame(sr(layout.baijinChoose));
  cell.addSubview(baijinChooseImage_);
  zhizunChooseImage_ = luckyPicture("ZRDAXSDK.bundle/gifts/card_choosebg");
  zhizunChooseImage_->setFrame(sr(layout.zhizunChoose));
  cell.addSubview(zhizunChooseImage_);
  baijinButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  baijinButton_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/card_baijin"),
                                    platform::ControlState::Normal);
  baijinButton_->setFrame(sr(layout.baijinButton));
  baijinButton_->addTarget(platform::ControlEvents::TouchUpInside, cardTap);
  cell.addSubview(baijinButton_);
  zhizunButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  zhizunButton_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/card_zhizun"),
                                    platform::ControlState::Normal);
  zhizunButton_->setFrame(sr(layout.zhizunButton));
  zhizunButton_->addTarget(platform::ControlEvents::TouchUpInside, cardTap);
  cell.addSubview(zhizunButton_);
  // Each pointer is placed from its card's finished frame, so this has to follow the cards'
  // setFrame calls. In design units, the landscape platinum card at (20, 108) puts its pointer at
  // (106, 174).
  for (auto* pointer : {&baijinpointImage_, &zhizunpointImage_}) {
    const auto& card = pointer == &baijinpointImage_ ? baijinButton_ : zhizunButton_;
    *pointer = luckyPicture("ZRDAXSDK.bundle/gifts/card_choosepointbg");
    const Rect c = card->frame();
    (*pointer)->setFrame(Rect{c.minX() + s(86), c.minY() + s(66), s(60), s(55)});
    cell.addSubview(*pointer);
  }

  startBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  startBtn_->setBackgroundImage(platform::Image::named(layout.startPicture),
                                platform::ControlState::Normal);
  startBtn_->setFrame(sr(layout.startBtn));
  startBtn_->setAccessibilityIdentifier("LuckyCard.startBtn");
  startBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                       platform::bindWeak(this, [](LuckyCardCell& self, platform::Control&) {
                         self.startButtonClick();
                       }));
  cell.addSubview(startBtn_);

  starttips_ = luckyTipLabel("翻牌猜中后可获得指定奖励", s(8), false);
  giftItemBg_ = luckyPicture("ZRDAXSDK.bundle/gifts/card_itembg", true);
  progresstips_ = luckyTipLabel("猜中后可继续投注，连续猜中3次可获得终极大奖", s(10), true);
  progressBg_ = luckyPicture("ZRDAXSDK.bundle/gifts/card_processbg");
  starttips_->setFrame(sr(layout.startTips));
  giftItemBg_->setFrame(sr(layout.giftItems));
  progresstips_->setFrame(sr(layout.progressTips));
  progressBg_->setFrame(sr(layout.progressBar));
  cell.addSubview(starttips_);
  cell.addSubview(giftItemBg_);
  cell.addSubview(progresstips_);
  cell.addSubview(progressBg_);

  // These sizes are already scaled, so they are used as they are, and only the marks' own 12 units
  // still go through s().
  const Rect bar = progressBg_->frame();
  progressImg_ = luckyPicture("ZRDAXSDK.bundle/gifts/card_process");
  progressImg_->setFrame(Rect{0, 0, bar.width(), bar.height()});
  progressBg_->addSubview(progressImg_);
  // Each mark ends where its third of the bar ends. With a bar 260 units wide the marks start at
  // about 74.7, 161.3 and 248, so the last one closes flush with the bar's right edge.
  for (int i = 1; i <= 3; ++i) {
    auto mark = luckyPicture("ZRDAXSDK.bundle/gifts/card_process_circle");
    mark->setFrame(Rect{bar.width() * i / 3 - s(12), 0, s(12), s(12)});
    progressBg_->addSubview(mark);
    progressMarks_.push_back(std::move(mark));
  }

  // Shows the current prize of the chosen card, filled in by setSelectButtons. It is display only,
  // hence no touches and no name.
  fixBtn_ = std::make_shared<ZRJHPropsButton>(sr(layout.fixBtn));
  fixBtn_->setUserInteractionEnabled(false);
  fixBtn_->name()->setHidden(true);
  cell.addSubview(fixBtn_);

  ruleBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  ruleBtn_->setBackgroundImage(platform::Image::named(layout.rulePicture),
                               platform::ControlState::Normal);
  ruleBtn_->setFrame(sr(layout.ruleBtn));
  ruleBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](LuckyCardCell& self, platform::Control&) {
                        self.rulebuttonClick();
                      }));
  cell.addSubview(ruleBtn_);

  // Platinum chosen, the bar full until the first bind.
  baijinButton_->setSelected(true);
  zhizunButton_->setSelected(false);
  // These two flags mirror the buttons' selected state and must change with it: cardButtonClick
  // reads the flags, while startButtonClick and openGame read the buttons.
  isChoosebj_ = 1;
  isChoosezz_ = 0;
  zhizunChooseImage_->setHidden(true);
  zhizunpointImage_->setHidden(true);
  bounce();
}

// Zero stands both for an empty balance and for a record, menu info or coin part that is absent,
// so callers need no check of their own.
template <class Base>
std::int64_t LuckyCardCell<Base>::bjCoin() const {
  if (!model_ || !model_->menu_info || !model_->menu_info->coin) return 0;
  return model_->menu_info->coin->bj_coin;
}

template <class Base>
std::int64_t LuckyCardCell<Base>::zzCoin() const {
  if (!model_ || !model_->menu_info || !model_->menu_info->coin) return 0;
  return model_->menu_info->coin->zz_coin;
}

// How far the platinum card has come towards its third win, 0 when no config is bound. A value
// above 0 locks the other card and lets a game start without tokens.
template <class Base>
std::int64_t LuckyCardCell<Base>::bjStreak() const {
  if (!model_ || !model_->menu_info || !model_->menu_info->config) return 0;
  return model_->menu_info->config->bj_progress_bar;
}

template <class Base>
std::int64_t LuckyCardCell<Base>::zzStreak() const {
  if (!model_ || !model_->menu_info || !model_->menu_info->config) return 0;
  return model_->menu_info->config->zz_progress_bar;
}

// Moves each pointer 5 units down and right in 0.3 s, then jumps back and repeats without end. The
// positions are centres measured from the card's corner, so the cards must have their frames
// first. The hop runs from (108, 95) to (113, 100), near the pointer's resting centre at (116,
// 93.5).
template <class Base>
void LuckyCardCell<Base>::bounce() {
  auto s = [this](double units) { return scale(units); };
  for (auto* pair : {&baijinButton_, &zhizunButton_}) {
    const Rect card = (*pair)->frame();
    auto& pointer = pair == &baijinButton_ ? baijinpointImage_ : zhizunpointImage_;
    auto hop = platform::BasicAnimation::animationWithKeyPath("position");
    hop.fromValue = platform::Point{card.minX() + s(108), card.minY() + s(95)};
    hop.toValue = platform::Point{card.minX() + s(113), card.minY() + s(100)};
    hop.duration = 0.3;
    hop.repeatCount = platform::Animation::kRepeatForever;
    hop.autoreverses = false;
    pointer->addAnimation(hop, kLuckyBounceKey);
  }
}

template <class Base>
void LuckyCardCell<Base>::binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                           long) {
  if (menuId != kLuckyMenuId) return;
  // Cleared first, so that a bind without a record does not keep the previous one: balances and
  // streaks then read 0 and the prize strip stays empty.
  model_.reset();
  if (const auto* record = menuRecord<ZRJHLuckFlopModel>(data, menuId)) model_ = *record;

  // The branch for the other orientation is discarded at compile time, so each base needs to offer
  // only the title views used in its own branch.
  if constexpr (kOrientation == platform::DesignOrientation::Portrait) {
    this->titleLabel()->setText(model_ ? model_->title : std::string());
    this->dayGiftImage()->setHidden(true);
  } else {
    this->titleLeftLine()->setHidden(true);
    this->titleBottomLine()->setHidden(true);
  }

  auto s = [this](double units) { return scale(units); };
  const Rect bound{0, s(-3), s(16), s(16)};
  // Roomy enough for any 64-bit value: " x ", at most 20 characters for the number and the
  // terminator make 24.
  char part[40];
  std::snprintf(part, sizeof part, " x %" PRId64, bjCoin());
  baijinLabel_->setAttributedText(
      luckyBalanceText("ZRDAXSDK.bundle/gifts/card_count_baijin", bound, part));
  std::snprintf(part, sizeof part, " x %" PRId64, zzCoin());
  zhizunLabel_->setAttributedText(
      luckyBalanceText("ZRDAXSDK.bundle/gifts/card_count_zhizun", bound, part));

  const std::int64_t bj = bjStreak();
  const std::int64_t zz = zzStreak();
  // A running streak decides the card, since the game has to go on with the one it began with. If
  // neither or both have a streak, the present choice stays. Even then setSelectButtons must run,
  // because it also refreshes the prize and the bar from the new record.
  if (bj == 0 && zz > 0)
    setSelectButtons(*zhizunButton_);
  else if (bj > 0 && zz == 0)
    setSelectButtons(*baijinButton_);
  else
    setSelectButtons(zhizunButton_->isSelected() ? *zhizunButton_ : *baijinButton_);
  bounce();

  // Walks a copy of the list, because removing a view changes the parent's own list during the
  // loop.
  for (const auto& view : std::vector<std::shared_ptr<platform::View>>(giftItemBg_->subviews()))
    view->removeFromSuperview();
  std::vector<LFItems> rewards;
  // Up to two platinum prizes come first, then up to two supreme ones; shorter lists simply give
  // fewer entries.
  if (model_ && model_->menu_info && model_->menu_info->config) {
    const auto& config = *model_->menu_info->config;
    for (size_t i = 0; i < std::min<size_t>(2, config.bj_items.size()); ++i)
      rewards.push_back(config.bj_items[i]);
    for (size_t i = 0; i < std::min<size_t>(2, config.zz_items.size()); ++i)
      rewards.push_back(config.zz_items[i]);
  }
  for (size_t i = 0; i < rewards.size(); ++i) {
    // Slots are 50 units wide from x 30, so four prizes start at 30, 80, 130 and 180 and end at
    // 230, inside the 260-unit strip.
    auto button = std::make_shared<ZRJHPropsButton>(
        Rect{s(30 + 50 * static_cast<double>(i)), s(10), s(50), s(65)});
    button->setUserInteractionEnabled(false);
    button->setModel(AnyRewardItem(rewards[i]));
    button->name()->setHidden(true);
    button->iconBg()->setImageNamed(i < 2 ? kLuckyPlatinumFrame : kLuckySupremeFrame);
    giftItemBg_->addSubview(button);
  }
}

// Brings everything that depends on the chosen card into line: selection, highlight, pointer,
// prize, bar and flags. The card is recognised by address, and any button other than baijinButton_
// counts as supreme. It reads model_, so a bind has to store the record before calling it.
template <class Base>
void LuckyCardCell<Base>::setSelectButtons(const platform::Button& button) {
  const bool platinum = &button == baijinButton_.get();
  baijinButton_->setSelected(platinum);
  zhizunButton_->setSelected(!platinum);
  baijinChooseImage_->setHidden(!platinum);
  baijinpointImage_->setHidden(!platinum);
  zhizunChooseImage_->setHidden(platinum);
  zhizunpointImage_->setHidden(platinum);
  const LFConfig* config = model_ && model_->menu_info && model_->menu_info->config
                               ? &*model_->menu_info->config
                               : nullptr;
  if (config != nullptr) {
    if (platinum)
      fixBtn_->setModel(AnyRewardItem(config->bj_items_curr));
    else
      fixBtn_->setModel(AnyRewardItem(config->zz_items_curr));
  } else {
    // Without a config an empty item replaces the prize of the earlier record.
    fixBtn_->setModel(AnyRewardItem());
  }
  fixBtn_->name()->setHidden(true);
  fixBtn_->iconBg()->setImageNamed(platinum ? kLuckyPlatinumFrame : kLuckySupremeFrame);
  const Rect bar = progressBg_->bounds();
  // The fill is the streak's share of three wins: a streak of 2 on a 265-unit bar gives about
  // 176.7 units, and 0 gives an empty bar.
  const std::int64_t streak = platinum ? bjStreak() : zzStreak();
  progressImg_->setFrame(Rect{0, 0, bar.width() * static_cast<double>(streak) / 3, bar.height()});
  isChoosebj_ = platinum ? 1 : 0;
  isChoosezz_ = platinum ? 0 : 1;
}

// The first tap chooses a card and a tap on the chosen card starts, just as the start button does.
// While one card has a streak, taps on the other are ignored: with a supreme streak of 1, the
// platinum card does not react.
template <class Base>
void LuckyCardCell<Base>::cardButtonClick(const platform::Button& sender) {
  const bool platinum = &sender == baijinButton_.get();
  if (platinum && zzStreak() > 0) return;
  if (!platinum && bjStreak() > 0) return;
  if ((platinum && isChoosebj_ == 1) || (!platinum && isChoosezz_ == 1)) {
    startButtonClick();
    return;
  }
  setSelectButtons(sender);
}

// Opens the purchase pop-up only when the chosen card has neither tokens nor a streak. With 0
// tokens and a streak of 1 the game still opens, because a win can be played on.
template <class Base>
void LuckyCardCell<Base>::startButtonClick() {
  if (baijinButton_->isSelected() && bjCoin() == 0 && bjStreak() == 0) {
    buyButtonClick();
    return;
  }
  if (zhizunButton_->isSelected() && zzCoin() == 0 && zzStreak() == 0) {
    buyButtonClick();
    return;
  }
  openGame();
}

template <class Base>
void LuckyCardCell<Base>::openGame() {
  auto game = ZRJHThumbCardView::create();
  game->setUserInfo(this->userInfo());
  game->setViewModel(this->viewModel());
  // The type comes from the button's state at this moment, so the choice must be settled before
  // the game opens.
  game->startWithType(baijinButton_->isSelected() ? ZRJHThumbCardView::kPlatinumType
                                                  : ZRJHThumbCardView::kSupremeType);
  // The id is read when the block runs, not when it is set, so a rebind in between is respected;
  // with no record bound the event carries an empty string.
  game->setFlopBlock(platform::bindWeak(this, [](LuckyCardCell& self) {
    self.sendEvent(SubviewEventReload, self.model_ ? self.model_->menu_id : std::string());
  }));
  game->show();
}

template <class Base>
void LuckyCardCell<Base>::buyButtonClick() {
  auto popup = ZRJHBuyLuckFlopView::create();
  popup->setBuyBlock(platform::bindWeak(
      this, [](LuckyCardCell& self, std::int64_t index) { self.buyIndex(index); }));
  // The pop-up gets its own copy of the rules, which stays valid if a later bind replaces model_.
  // Without a config the list is empty.
  std::vector<LFTime_rules> rules;
  if (model_ && model_->menu_info && model_->menu_info->config)
    rules = model_->menu_info->config->online_time_rules;
  popup->setRuleArray(std::move(rules));
  popup->setGetBlock(platform::bindWeak(this, [](LuckyCardCell& self) {
    self.sendEvent(SubviewEventReload, std::string(kLuckyMenuId));
  }));
  popup->setUserInfo(this->userInfo());
  popup->setViewModel(this->viewModel());
  popup->show();
}

template <class Base>
void LuckyCardCell<Base>::buyIndex(std::int64_t index) {
  // Without a record there is no package list to choose from, so the choice is dropped and no
  // event is sent.
  if (!model_ || !model_->menu_info) return;
  // Copies: an event may rebind the cell and replace the record.
  std::vector<LFList> packages;
  for (const LFList* package : luckyCardPackagesForIndex(model_->menu_info->list, index))
    packages.push_back(*package);
  // Sends one order per match; an index with no matching package sends nothing.
  for (const LFList& package : packages) buyWithListModel(package);
}

// The package's ID fills both "remarks" and "good_id", and the money goes out as the text that
// came with the package.
template <class Base>
void LuckyCardCell<Base>::buyWithListModel(const LFList& package) {
  this->sendEvent(SubviewEventBuy, SubviewBuyOrder{{"remarks", package.ID},
                                                   {"good_id", package.ID},
                                                   {"money", package.money},
                                                   {"title", package.title}});
}

// The pop-up opens even without a config, then with an empty text.
template <class Base>
void LuckyCardCell<Base>::rulebuttonClick() {
  auto popup = ZRJHVoucherRuleView::create();
  if (model_ && model_->menu_info && model_->menu_info->config)
    popup->setContentString(model_->menu_info->config->rules);
  else
    popup->setContentString("");
  popup->show();
}

// The member functions are defined in this source file, so a cell on a further base needs its own
// line here, or its users will not link.
template class LuckyCardCell<ZRRightViewCell>;
template class LuckyCardCell<ZRPorContentGiftCell>;

// Each class is registered under its own name as a string. Look-ups by that string depend on it,
// so renaming a class means checking the text too.
void installLuckyCardCells() {
  auto& registry = ZRContentCellRegistry::shared();
  registry.install<ZRJHLuckyCardCell>("ZRJHLuckyCardCell");
  registry.install<ZRJHPorLuckyCardCell>("ZRJHPorLuckyCardCell");
}

}  // namespace gamesdk
