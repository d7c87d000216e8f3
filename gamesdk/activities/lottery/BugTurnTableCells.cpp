/*
 * Builds and runs a prize-ring cell, one template shared by a landscape and a portrait base, whose
 * differences sit in two layout tables. drawIt makes the views and must come first, since the
 * other methods use them unchecked. binDataWithEvent fills them from the record. A tap requests a
 * draw, the reply fills tempGiftArray_, the ring spins, and endSpin shows the prizes; closing that
 * pop-up starts the mail animation. The draw button stays off from the request until a failure, an
 * empty win or the pop-up's close.
 */
#include "gamesdk/activities/lottery/BugTurnTableCells.h"

#include <chrono>

#include "gamesdk/activities/common/CallOnMain.h"
#include "gamesdk/activities/common/DayGiftLook.h"
#include "gamesdk/activities/lottery/ZRBugDescView.h"
#include "gamesdk/activities/lottery/ZRPieceTurnView.h"
#include "gamesdk/activities/lottery/ZRTurnTableGiftView.h"
#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/service/api/ZREventHandleViewModel.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace gamesdk {

namespace {

using platform::Rect;

// The frames of one twin, in design units on its canvas (the panel's parts
// in the panel, the mail bar's in the panel or, portrait, the bottom bar).
struct BugTwinLayout {
  // Landscape only: the picture behind the content.
  const char* contentPicture;
  // In the content view's coordinates; the pieces and the centre mask are then placed inside it.
  Rect ring;
  const char* countBarPicture;
  const char* panelPicture;
  const char* countFormatPrefix;
  // The draw button acts on a touch ending outside it too.
  bool drawOnTouchUpOutside;
  // The tip under the rules: the two parts' joint, font, colour.
  const char* tipJoint;
  const char* tipFont;
  double tipFontSize;
  // Components from 0 to 255, as Color::rgb255 takes them.
  int tipRed, tipGreen, tipBlue;
  // The daily gift, always claimed.
  Rect claimedGift;
  // The count bar, the panel and the draw button sit this many points off
  // their design places.
  Rect countBar;
  platform::Point countBarNudge;
  // Relative to the count bar, not to the content view.
  Rect countText;
  Rect panel;
  platform::Point panelNudge;
  Rect drawButton;
  platform::Point drawButtonNudge;
  Rect scroll;
  Rect tips;
  Rect mail;
  Rect mailTips;
};

// The landscape picture behind the content holds the whole ring.
constexpr Rect kBugContentPicture{10, 72, 445, 278};

// At a scale of 1 the nudges put the count bar at y 95 to 122 and the panel at 130 to 282, which
// leaves 8 units above the draw button at 290. The button itself moves right, from x 272 to 324.
constexpr BugTwinLayout kBugLandscapeLayout{
    .contentPicture = "ZRDAXSDK.bundle/mall/bg_conbug_turnable",
    .ring = {12, 76, 260, 269},
    .countBarPicture = "ZRDAXSDK.bundle/mall/frame_welfare_nums",
    .panelPicture = "ZRDAXSDK.bundle/mall/frame_buggift",
    .countFormatPrefix = "剩余抽奖次数: ",
    .drawOnTouchUpOutside = false,
    .tipJoint = "\n",
    .tipFont = "Helvetica",
    .tipFontSize = 9,
    .tipRed = 164,
    .tipGreen = 70,
    .tipBlue = 56,
    .claimedGift = {440, 305, 68, 55},
    .countBar = {272, 85, 145, 27},
    .countBarNudge = {0, 10},
    .countText = {0, 0, 145, 27},
    .panel = {272, 120, 180, 152},
    .panelNudge = {0, 10},
    .drawButton = {272, 290, 74, 40},
    .drawButtonNudge = {52, 0},
    // Tall enough for three rule rows; the tip below follows it.
    .scroll = {0, 18, 180, 76},
    .tips = {8, 96, 164, 22},
    .mail = {8, 130, 157, 11},
    .mailTips = {0, 120, 180, 10}};

// `tips`, `mail` and `mailTips` are measured in the base's bottom bar here, not in the panel. The
// count bar's x of 256 leaves 39 units free at the right of a 375-unit canvas. The content picture
// can be null because drawIt reads it only for landscape.
constexpr BugTwinLayout kBugPortraitLayout{
    .contentPicture = nullptr,
    .ring = {30, 5, 260, 269},
    .countBarPicture = "ZRDAXSDK.bundle/mall/frame_welfare_key",
    .panelPicture = "ZRDAXSDK.bundle/portrait/frame_welfaregift",
    .countFormatPrefix = "",
    .drawOnTouchUpOutside = true,
    .tipJoint = " ",
    .tipFont = "FZCuYuan-M03S",
    .tipFontSize = 10,
    .tipRed = 184,
    .tipGreen = 93,
    .tipBlue = 53,
    .claimedGift = {307, 390, 68, 55},
    .countBar = {375 - 39 - 80, 0, 80, 27},
    .countBarNudge = {0, 5},
    .countText = {26, 0, 54, 27},
    .panel = {40, 268, 208, 115},
    .panelNudge = {},
    // Above the bottom box (at 340 it sat on its border).
    .drawButton = {255, 318, 74, 40},
    .drawButtonNudge = {},
    .scroll = {0, 18, 208, 95},
    .tips = {32, 30, 270, 20},
    .mail = {60, 58, 155, 12},
    .mailTips = {60, 48, 155, 10}};

// Both tables have static storage, so callers may keep the returned reference.
constexpr const BugTwinLayout& bugLayout(platform::DesignOrientation orientation) {
  return orientation == platform::DesignOrientation::Portrait ? kBugPortraitLayout
                                                              : kBugLandscapeLayout;
}

// A design frame turned into points and moved by a nudge in points.
Rect nudged(platform::DesignOrientation orientation, const Rect& units, platform::Point nudge) {
  // The nudge is added after scaling and is not scaled itself: at 2 points per unit, y 85 with a
  // nudge of 10 gives 180, not 190.
  return platform::designRect(orientation, units).offsetBy(nudge.x, nudge.y);
}

// Used for finding the record, filtering events, requesting the draw and asking for the reload, so
// these four stay in step.
constexpr const char* kBugMenuId = "15";
constexpr int kBugStopTime = 31;
constexpr std::chrono::milliseconds kBugStepInterval{10};
constexpr int kBugMailFills = 3;
// Three fills of half a second keep the mail bar up for about 1.5 seconds.
constexpr double kBugMailFillSeconds = 0.5;
// Three rows take 75 units, just inside the 76 of the landscape scroll view.
constexpr double kBugRuleRowHeight = 25;

const ZRBugTurnTableModel* bugRecord(const ZRMenuData& data) {
  return menuRecord<ZRBugTurnTableModel>(data, kBugMenuId);
}

// The pointer leads into `model`, so it must not be kept across a new assignment to that model.
// Null means that the menu info or its list is absent.
const BTList* bugList(const ZRBugTurnTableModel& model) {
  if (!model.menu_info || !model.menu_info->list) return nullptr;
  return &*model.menu_info->list;
}

// A null name leaves the view without a picture, as for the centre image, whose picture comes with
// the data.
std::shared_ptr<platform::ImageView> makeBugPicture(const char* name, bool touches) {
  auto view = std::make_shared<platform::ImageView>(Rect::zero());
  if (name != nullptr) view->setImageNamed(name);
  view->setUserInteractionEnabled(touches);
  return view;
}

std::shared_ptr<platform::Label> makeBugLabel(const Rect& frame, const char* font, double size,
                                              platform::Color color,
                                              platform::TextAlignment alignment) {
  auto label = std::make_shared<platform::Label>(frame);
  label->setFont(platform::Font::named(font, size));
  label->setTextColor(color);
  label->setTextAlignment(alignment);
  return label;
}

}  // namespace

// Splits stacked prizes into single units, in order and up to `limit` entries. Amounts 3, 0 and 2
// with a limit of 4 give three units of the first prize and one of the third, with 1 dropped.
std::vector<AnyRewardItem> expandBugPrizes(const std::vector<Items>& items, size_t limit,
                                           std::uint64_t* dropped) {
  std::vector<AnyRewardItem> won;
  std::uint64_t left = 0;
  for (const auto& item : items) {
    // Also guards the unsigned cast below, where a negative amount would become a huge count. Such
    // prizes do not count as dropped.
    if (item.amount <= 0) continue;
    // One copy with an amount of 1 is made per prize, outside the insert, so a large amount does
    // not copy the Items here for each unit.
    auto shared = std::make_shared<Items>(item);
    shared->amount = 1;
    const auto units = static_cast<std::uint64_t>(item.amount);
    // Cannot wrap: at most `room` entries are added per pass, so the list never grows past the
    // limit.
    const std::uint64_t room = limit - won.size();
    const std::uint64_t taken = std::min(units, room);
    const AnyRewardItem entry(shared);
    won.insert(won.end(), static_cast<size_t>(taken), entry);
    // The loop goes on when the list is full, so later prizes are still counted as dropped.
    left += units - taken;
  }
  if (dropped != nullptr) *dropped = left;
  return won;
}

template <class Base>
BugTurnTableCell<Base>::~BugTurnTableCell() = default;

// Turns a design length, such as a font size or a row height, into points for this twin's canvas.
template <class Base>
double BugTurnTableCell<Base>::scale(double units) const {
  return platform::designScale(kOrientation, units);
}

template <class Base>
const std::vector<std::shared_ptr<ZRPieceTurnView>>& BugTurnTableCell<Base>::welfarecellArray()
    const {
  return ring_.pieces();
}

template <class Base>
void BugTurnTableCell<Base>::drawIt() {
  // Runs first so that the frames and pictures set below come after the base's own set-up.
  Base::drawIt();
  const auto& layout = bugLayout(kOrientation);
  auto s = [this](double units) { return scale(units); };
  auto sr = [](const Rect& r) { return platform::designRect(kOrientation, r); };
  auto& content = *this->contentView();
  // Decided at compile time. The branch is not instantiated for portrait, so that base does not
  // need the members named in it.
  if constexpr (kOrientation == platform::DesignOrientation::Landscape) {
    // The frame set below spans x 10 to 455 and y 72 to 350, around the ring at 12 to 272 and 76
    // to 345.
    this->cellContentImage()->setImageNamed(layout.contentPicture);
    // Tall enough to hold the ring, which would poke out of the common frame.
    this->cellContentImage()->setFrame(sr(kBugContentPicture));
    this->topTipLabel()->setFrame(sr(Rect{15, 50, 150, 10}));
  }
  topTipRuleLabel_ =
      makeBugLabel(sr(Rect{15, 60, 150, 10}), "FZCuYuan-M03S", s(8),
                   platform::Color::rgb255(218, 214, 211), platform::TextAlignment::Left);
  topTipRuleLabel_->setNumberOfLines(0);
  if constexpr (kOrientation == platform::DesignOrientation::Landscape)
    content.addSubview(topTipRuleLabel_);

  turnableBg_ = makeBugPicture("ZRDAXSDK.bundle/mall/turnable_bug", true);
  turnableBg_->setFrame(sr(layout.ring));
  content.addSubview(turnableBg_);

  welfareNumsBg_ = makeBugPicture(layout.countBarPicture, false);
  welfareNumsBg_->setFrame(nudged(kOrientation, layout.countBar, layout.countBarNudge));
  content.addSubview(welfareNumsBg_);
  welfareNums_ =
      makeBugLabel(sr(layout.countText), "Helvetica", s(12), platform::Color::rgb255(164, 70, 56),
                   platform::TextAlignment::Center);
  welfareNumsBg_->addSubview(welfareNums_);

  buggiftBg_ = makeBugPicture(layout.panelPicture, true);
  // Must be set before drawBugGiftView, which takes its width and height from this frame.
  buggiftBg_->setFrame(nudged(kOrientation, layout.panel, layout.panelNudge));
  content.addSubview(buggiftBg_);
  drawBugGiftView();

  lotteryBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  const auto drawPicture = platform::Image::named("ZRDAXSDK.bundle/mall/btn_lottery_click");
  // One picture serves both states, so the button looks the same while pressed.
  lotteryBtn_->setBackgroundImage(drawPicture, platform::ControlState::Normal);
  lotteryBtn_->setBackgroundImage(drawPicture, platform::ControlState::Highlighted);
  lotteryBtn_->setFrame(nudged(kOrientation, layout.drawButton, layout.drawButtonNudge));
  // With the outside event added, lifting a finger that has slid off the button still draws.
  auto drawEvents = platform::ControlEvents::TouchUpInside;
  if (layout.drawOnTouchUpOutside)
    drawEvents = drawEvents | platform::ControlEvents::TouchUpOutside;
  // Bound weakly because the cell owns the button: a strong reference in the handler would form a
  // cycle and keep both alive.
  lotteryBtn_->addTarget(drawEvents,
                         platform::bindWeak(this, [](BugTurnTableCell& self, platform::Control&) {
                           self.lotteryBtnClick();
                         }));
  content.addSubview(lotteryBtn_);

  // footRaise is given in design units, so its 5 points are divided by the points in one unit. At
  // 1.25 points per unit it is 4.
  TurnTableRingLook look;
  look.pieceSize = {95, 118};
  // The pieces' feet meet 5 points (not units) above the ring's centre.
  look.footRaise = 5 / s(1);
  look.firstIconFrame = "ZRDAXSDK.bundle/mall/frame_specialitem";
  look.tipType = ZRTurnTableGiftView::kBugType;
  ring_.build(*turnableBg_, look, kOrientation);

  // Added after the ring was built on the same parent, so the mask lies above the views already
  // there.
  centerMasking_ = makeBugPicture("ZRDAXSDK.bundle/mall/bg_turmable_cmasking", true);
  // Centred across the ring: 92 + 38.5 is 130.5, on a width of 260.
  centerMasking_->setFrame(sr(Rect{92, 92, 77, 77}));
  turnableBg_->addSubview(centerMasking_);
  centerPropsBg_ = makeBugPicture("ZRDAXSDK.bundle/mall/bg_bugwelfareitem", true);
  // Fills the mask. The size is read from a frame already in points, so it is not scaled again.
  centerPropsBg_->setFrame(
      Rect{0, 0, centerMasking_->frame().width(), centerMasking_->frame().height()});
  centerMasking_->addSubview(centerPropsBg_);
  centerImg_ = makeBugPicture(nullptr, true);
  // Close to the middle of the 77-unit mask: 23 + 15 is 38.
  centerImg_->setFrame(sr(Rect{23, 23, 30, 30}));
  centerImg_->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
      platform::bindWeak(this, [](BugTurnTableCell& self, platform::GestureRecognizer&) {
        self.tapCenterImg();
      })));
  centerMasking_->addSubview(centerImg_);
}

// Fills the panel with the title, the scrolling rules, the tip and the mail bar. Sizes read from
// the panel are already in points, so only the literal units go through s or sr.
template <class Base>
void BugTurnTableCell<Base>::drawBugGiftView() {
  const auto& layout = bugLayout(kOrientation);
  auto s = [this](double units) { return scale(units); };
  auto sr = [](const Rect& r) { return platform::designRect(kOrientation, r); };
  auto& panel = *buggiftBg_;
  const double width = panel.frame().width();
  const double height = panel.frame().height();
  const auto brown = platform::Color::rgb255(164, 70, 56);

  bugGiftTitle_ =
      makeBugLabel(Rect{s(6), s(2), width - s(8), s(18)}, "Helvetica", s(12),
                   platform::Color::rgb255(236, 107, 68), platform::TextAlignment::Left);
  panel.addSubview(bugGiftTitle_);

  scrollView_ = std::make_shared<platform::ScrollView>(sr(layout.scroll));
  scrollView_->setAutoresizingMask(platform::AutoresizingMask::FlexibleWidth |
                                   platform::AutoresizingMask::FlexibleHeight);
  // A starting size only; binDataWithEvent replaces it once the number of rules is known.
  scrollView_->setContentSize(platform::Size{width, height});
  panel.addSubview(scrollView_);

  const std::string tip =
      std::string("每隔15秒系统将为您自动领取一次奖励") + layout.tipJoint + "请注意查收邮件";
  bugGiftTips_ =
      makeBugLabel(Rect::zero(), layout.tipFont, s(layout.tipFontSize),
                   platform::Color::rgb255(layout.tipRed, layout.tipGreen, layout.tipBlue),
                   platform::TextAlignment::Left);
  bugGiftTips_->setNumberOfLines(0);
  bugGiftTips_->setText(tip);
  mailBg_ = makeBugPicture("ZRDAXSDK.bundle/mall/progress_bug", false);
  // Keeps the fill from drawing outside the bar.
  mailBg_->setClipsToBounds(true);
  mailTips_ = makeBugLabel(Rect::zero(), "Helvetica", s(9), brown, platform::TextAlignment::Center);
  mailTips_->setText("邮件发送中...");

  bugGiftTips_->setFrame(sr(layout.tips));
  mailBg_->setFrame(sr(layout.mail));
  mailTips_->setFrame(sr(layout.mailTips));
  // Portrait: the tip and the mail bar take the bottom bar's place.
  platform::View* tipsHost = &panel;
  if constexpr (kOrientation == platform::DesignOrientation::Portrait) {
    this->bottomTips()->setHidden(true);
    tipsHost = this->bottomBg().get();
  }
  tipsHost->addSubview(bugGiftTips_);
  tipsHost->addSubview(mailBg_);
  tipsHost->addSubview(mailTips_);
  progressBg_ = makeBugPicture("ZRDAXSDK.bundle/mall/progress_bug_send", false);
  // Starts with no width; animationMail widens it to the full bar.
  progressBg_->setFrame(Rect{0, 0, 0, mailBg_->frame().height()});
  mailBg_->addSubview(progressBg_);
  // The bar and its text stay hidden until the prize pop-up is closed.
  mailBg_->setHidden(true);
  mailTips_->setHidden(true);
}

template <class Base>
void BugTurnTableCell<Base>::binDataWithEvent(const std::string& menuId, const ZRMenuData& data) {
  const auto& layout = bugLayout(kOrientation);
  // Whatever the event: the daily gift looks claimed and takes no touches.
  activities::DayGiftLook claimed;
  claimed.picture = activities::kDayGiftClaimedPicture;
  claimed.frame = layout.claimedGift;
  claimed.toFront = true;
  activities::applyDayGiftLook(*this->dayGiftImage(), claimed, kOrientation);
  // Events of other menus stop here, so they cannot replace the record or the texts.
  if (menuId != kBugMenuId) return;

  const auto* record = bugRecord(data);
  // Keeps its own copy, so the list used later does not depend on `data`. A missing record resets
  // the model to an empty one, which leads to the ended state below.
  model_ = record ? *record : ZRBugTurnTableModel{};
  if constexpr (kOrientation == platform::DesignOrientation::Landscape) {
    this->topTipLabel()->setText(model_.rule_1);
    topTipRuleLabel_->setText(model_.rule_2);
  }
  const BTList* list = bugList(model_);
  // No record, no list and a list without prizes are all treated alike. The hidden flags are set
  // in both directions, so a later event with prizes brings the parts back.
  const bool ended = list == nullptr || list->items.empty();
  for (platform::View* part : {static_cast<platform::View*>(turnableBg_.get()),
                               static_cast<platform::View*>(welfareNumsBg_.get()),
                               static_cast<platform::View*>(lotteryBtn_.get()),
                               static_cast<platform::View*>(buggiftBg_.get())})
    part->setHidden(ended);
  this->nosetLabel()->setHidden(!ended);
  if (ended) return;

  welfareNums_->setText(layout.countFormatPrefix + std::to_string(list->bugs_nums));
  bugGiftTitle_->setText(list->title);
  const auto& pieces = ring_.pieces();
  // Prizes and pieces are paired by index, so they are filled only when the counts match;
  // otherwise the pieces keep what they showed.
  if (list->items.size() == pieces.size()) {
    for (size_t k = 0; k < pieces.size(); ++k) {
      pieces[k]->setType(ZRTurnTableGiftView::kBugType);
      pieces[k]->setItem(AnyRewardItem(list->items[k]));
    }
  }
  centerImg_->setImageURL(list->rare_items ? list->rare_items->icon : std::string(), nullptr);

  // Loops over a copy, because removing a row changes the scroll view's own list and would
  // invalidate the iteration.
  for (const auto& row : std::vector<std::shared_ptr<platform::View>>(scrollView_->subviews()))
    row->removeFromSuperview();
  const double width = buggiftBg_->frame().width();
  for (size_t i = 0; i < list->rules.size(); ++i) {
    auto row = ZRBugDescView::create(kOrientation);
    row->setUserInfo(this->userInfo());
    row->setRule(list->rules[i]);
    // Rows are stacked by index: the third starts at 2 x 25 = 50 units.
    row->setFrame(Rect{0, scale(kBugRuleRowHeight * static_cast<double>(i)), width,
                       scale(kBugRuleRowHeight)});
    scrollView_->addSubview(row);
    // Passes a row's events on as the cell's own, with type and data unchanged. The weak binding
    // avoids a cycle, since the cell holds the rows through its scroll view.
    row->setEventHandlerBlock(platform::bindWeak(
        this, [](BugTurnTableCell& self, long type, const SubviewEventData& event) {
          self.sendEvent(type, event);
        }));
  }
  // Three rules need 10 + 75 = 85 units, so the landscape view of 76 scrolls while the portrait
  // one of 95 does not need to.
  scrollView_->setContentSize(platform::Size{
      width, scale(10 + kBugRuleRowHeight * static_cast<double>(list->rules.size()))});
}

// Switches touches only and leaves the picture as it is. Each path that ends a draw has to switch
// them on again, or the player cannot draw any more.
template <class Base>
void BugTurnTableCell<Base>::setDrawButtonOn(bool on) {
  lotteryBtn_->setUserInteractionEnabled(on);
}

template <class Base>
void BugTurnTableCell<Base>::lotteryBtnClick() {
  // The work is queued rather than run inside the touch handler, and is skipped if the cell has
  // gone by then.
  platform::postWeak(platform::mainQueue(), this, [](BugTurnTableCell& self) {
    self.tempGiftArray_.clear();
    self.loadlotteryActionData();
  });
}

// Requests one draw. It is reached from the draw button and from the pop-up's "more" action. On
// success the whole prize list is replaced, so prizes of the previous draw do not carry over.
template <class Base>
void BugTurnTableCell<Base>::loadlotteryActionData() {
  // Off before the request, so a second tap cannot start another draw while this one is running.
  setDrawButtonOn(false);
  const auto& role = this->userInfo();
  if (!role) {
    // No request was made, so no reply would give the button back.
    setDrawButtonOn(true);
    return;
  }
  this->handleModel()->getpropBugWelfareWithMenuID(
      kBugMenuId, *role,
      [onWon = platform::bindWeak(this,
                                  [](BugTurnTableCell& self, std::vector<AnyRewardItem> won) {
                                    self.tempGiftArray_ = std::move(won);
                                    self.lotteryAction();
                                  })](const std::vector<Items>& prizes) {
        // Expanding and limiting the list happens in the reply handler; only the finished list is
        // moved to the main queue, where the cell stores it and spins.
        std::uint64_t dropped = 0;
        auto won = expandBugPrizes(prizes, kBugWonListLimit, &dropped);
        if (dropped != 0)
          platform::log::warn("bug turntable: {} won units beyond {} dropped", dropped,
                              kBugWonListLimit);
        activities::callOnMain(onWon, std::move(won));
      },
      [onFailed = platform::bindWeak(this, [](BugTurnTableCell& self, const DrawFailure& failure) {
         // Comes before the early return, so each kind of failure gives the button back.
         self.setDrawButtonOn(true);
         // A "200" without prizes gives the button back and shows nothing.
         if (failure.reason == DrawFailure::Reason::NoPrizes || !failure.text) return;
         if (auto hud = hudPresenter()) hud->showErrorWithStatus(*failure.text);
       })](const DrawFailure& failure) { activities::callOnMain(onFailed, failure); });
}

template <class Base>
void BugTurnTableCell<Base>::lotteryAction() {
  // The spin holds the cell while it runs.
  auto self = platform::weakSelf(this).lock();
  // The lock fails when no owner is left, and then there is no cell to spin for.
  if (!self) return;
  // `self` is the strong reference that holds the cell; the end callback is bound weakly and does
  // not extend its life.
  ring_.spin(kBugStopTime, self,
             platform::bindWeak(self, [](BugTurnTableCell& cell) { cell.endSpin(); }),
             kBugStepInterval);
}

// Runs when the ring has stopped and decides between the pop-up and giving the button back.
template <class Base>
void BugTurnTableCell<Base>::endSpin() {
  // Sent whether or not anything was won. A rebind that follows does not touch tempGiftArray_, so
  // the prizes are still there for the pop-up.
  this->sendEvent(SubviewEventReload, std::string(kBugMenuId));
  if (tempGiftArray_.empty()) {
    // Nothing won with an amount: no pop-up, the button comes back.
    setDrawButtonOn(true);
    return;
  }
  // The pop-up is kept in a member, so its blocks must hold the cell weakly; otherwise the two
  // would keep each other alive.
  popView_ = ZRTurnTableGiftView::create();
  popView_->binData(tempGiftArray_, ZRTurnTableGiftView::kBugType);
  popView_->setCloseBlock(platform::bindWeak(this, [](BugTurnTableCell& self) {
    self.setDrawButtonOn(true);
    // Shown before the animation starts, because animationMail only hides the bar and its text, at
    // the end of its last fill.
    self.mailBg_->setHidden(false);
    self.mailTips_->setHidden(false);
    self.animationMail(kBugMailFills);
  }));
  // Starts the next request directly, which turns the draw button off until that draw has ended.
  popView_->setMoreBlock(
      platform::bindWeak(this, [](BugTurnTableCell& self) { self.loadlotteryActionData(); }));
  popView_->show();
}

// Fills the mail bar `count` times. Each fill's completion empties the bar and calls this again
// with one less: 3, 2, 1, then the bar is hidden. The captured count drives the chain;
// mailFillsLeft_ just records it here.
template <class Base>
void BugTurnTableCell<Base>::animationMail(int count) {
  mailFillsLeft_ = count;
  platform::View::animate(kBugMailFillSeconds,
                          platform::bindWeak(this,
                                             [](BugTurnTableCell& self) {
                                               Rect fill = self.progressBg_->frame();
                                               fill.size.width = self.mailBg_->frame().width();
                                               self.progressBg_->setFrame(fill);
                                             }),
                          platform::bindWeak(this, [count](BugTurnTableCell& self, bool) {
                            const int left = count - 1;
                            self.mailFillsLeft_ = left;
                            Rect empty = self.progressBg_->frame();
                            empty.size.width = 0;
                            // Set outside the animated block, so the fill jumps back to empty
                            // instead of shrinking.
                            self.progressBg_->setFrame(empty);
                            if (left > 0) {
                              self.animationMail(left);
                              return;
                            }
                            self.mailBg_->setHidden(true);
                            self.mailTips_->setHidden(true);
                          }));
}

template <class Base>
void BugTurnTableCell<Base>::tapCenterImg() {
  // The cell: centre picture, centre mask, ring, content view, cell.
  platform::View* up = centerImg_.get();
  // Four steps up: mask, ring, content view, cell. Adding or removing a view on that path requires
  // a new count, or the tip lands on the wrong host. If the chain ends early there is no tip.
  for (int level = 0; level < 4 && up != nullptr; ++level) up = up->superview();
  if (up == nullptr) return;
  auto tip = std::make_shared<ZRFloatTipView>();
  const BTList* list = bugList(model_);
  if (list != nullptr && list->rare_items) tip->setModel(AnyRewardItem(*list->rare_items));
  showTurnTableTipOnCell(up->shared_from_this(), *centerImg_, tip);
}

// The member bodies live in this source file, so each base needs its own instantiation here, or
// other files that use the cell fail to link.
template class BugTurnTableCell<ZRPropsRightBaseCell>;
template class BugTurnTableCell<ZRPorContentMallCell>;

// Makes both twins available by name. It has to run before the registry is asked for either of
// them.
void installBugTurnTableCells() {
  auto& registry = ZRContentCellRegistry::shared();
  registry.install<ZRBugTurnTableCell>("ZRBugTurnTableCell");
  registry.install<ZRPorBugTurnTableCell>("ZRPorBugTurnTableCell");
}

}  // namespace gamesdk
