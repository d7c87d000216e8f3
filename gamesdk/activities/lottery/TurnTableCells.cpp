/*
 * Builds and drives the prize wheel cells of the welfare and super turntables, each in landscape
 * and portrait, from one template and a table of frames and pictures. drawIt must run before a
 * bind, because binding writes straight into the views made there. A bind flattens the menu's
 * record into model_ and fills the ring, centre, texts and bar from it. A draw turns both buttons
 * off, sends the request, keeps the prizes in tempGiftArray_ and spins the ring. The end of the
 * spin turns the buttons on again, asks for a reload and shows the prizes.
 */
#include "gamesdk/activities/lottery/TurnTableCells.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gamesdk/activities/common/CallOnMain.h"
#include "gamesdk/activities/common/DayGiftLook.h"
#include "gamesdk/activities/lottery/BugTurnTableCells.h"
#include "gamesdk/activities/lottery/TurnTableRing.h"
#include "gamesdk/activities/lottery/ZRPieceTurnView.h"
#include "gamesdk/activities/lottery/ZRTurnTableGiftView.h"
#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/service/api/ZREventHandleViewModel.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "gamesdk/windows/shared/ZRCommonGiftView.h"
#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/TextView.h"

namespace gamesdk {

namespace {

using platform::Rect;

// The frames of one turntable on one canvas, in design units on the canvas
// (the panel's parts in the panel, the centre's in its mask).
struct TurnTableLayout {
  // Binds for another id are dropped by comparing with this. It is null in the two shared canvas
  // tables, so only the four finished layouts may reach a cell.
  const char* menuId = nullptr;
  const char* drawPath = nullptr;
  // Handed to the result pop-up together with the prizes.
  std::int64_t resultType = 0;
  const char* ringPicture = nullptr;
  const char* centrePlatePicture = nullptr;
  // Landscape only: the picture behind the content and the advert's.
  const char* contentPicture = nullptr;
  // Null means no banner: drawIt then leaves advertBg_ empty, and the bind checks for that.
  const char* advertPicture = nullptr;
  const char* panelPicture;
  // Super only: the bar's pictures.
  const char* barPicture = nullptr;
  const char* barFillPicture = nullptr;
  Rect ring;
  Rect handle;
  Rect counter;
  // The counter sits this many points off its design place.
  platform::Point counterNudge;
  // Measured from the counter picture's corner, as the label is its subview: 26 + 44 = 70 fills
  // the counter to its right edge.
  Rect counterText;
  Rect advert = {};
  Rect panel;
  Rect titleBeforeBind;
  // The title's place after a bind; its height follows the text.
  platform::Point titleAfterBind;
  // Also the width the title is measured against when its height is worked out.
  double titleWidth;
  // The rule text before and after the first bind.
  platform::Size contentBeforeBind;
  // A size only; the place is taken from the title's frame, since that grows with its text.
  platform::Size contentAfterBind;
  Rect fiveDraws;
  Rect oneDraw;
  Rect centreMasking;
  Rect centreIcon;
  // Super only: the bar (along its track) and the extra prize's icon.
  Rect bar = {};
  Rect barFill = {};
  Rect centreGift = {};
  // The daily gift before, after and just after it is claimed.
  Rect dayGift;
  Rect claimedGift;
  // Shown from the claim reply until the next bind, which goes over to claimedGift.
  Rect justClaimedGift;
};

// Bar sizes along and across the track. superBarLength answers in these same units, and the
// upright portrait bar swaps the two.
constexpr double kSuperBarLength = 146;
constexpr double kSuperBarThickness = 14;

// The frames of either turntable on each canvas; the turntable's own request,
// pictures and centre come from welfareTurnTable or superTurnTable.
constexpr TurnTableLayout kTurnTableLandscape{
    .contentPicture = "ZRDAXSDK.bundle/mall/bg_con_turnable",
    .advertPicture = "ZRDAXSDK.bundle/mall/bg_welfareadvi",
    .panelPicture = "ZRDAXSDK.bundle/mall/frame_welfaregift",
    .ring = {34, 80, 265, 285},
    .handle = {219, 92, 58, 52},
    .counter = {10, 85, 70, 27},
    .counterNudge = {2, 2},
    .counterText = {26, 0, 44, 27},
    .advert = {299, 87, 146, 43},
    // Inside the stage picture (455) and above the draw buttons (300), where
    // 186 x 198 ran past both.
    .panel = {278, 105, 173, 192},
    .titleBeforeBind = {24, 37, 135, 15},
    .titleAfterBind = {24, 34},
    .titleWidth = 135,
    .contentBeforeBind = {135, 134},
    .contentAfterBind = {138, 134},
    .fiveDraws = {379, 300, 68, 26},
    .oneDraw = {293, 300, 68, 26},
    .centreIcon = {23, 22, 30, 30},
    .dayGift = {456, 305, 52, 55},
    .claimedGift = {440, 305, 68, 55},
    .justClaimedGift = {440, 305, 68, 55}};

// The content and advert pictures stay null here: portrait never reads the first, and a null
// advert means no banner is made.
constexpr TurnTableLayout kTurnTablePortrait{
    .panelPicture = "ZRDAXSDK.bundle/portrait/frame_welfaregift",
    .ring = {30, 5, 265, 285},
    .handle = {215, 17, 58, 52},
    .counter = {266, 0, 70, 27},
    .counterNudge = {0, 5},
    .counterText = {26, 0, 44, 27},
    .panel = {40, 268, 208, 115},
    .titleBeforeBind = {12, 8, 190, 15},
    .titleAfterBind = {12, 8},
    .titleWidth = 190,
    .contentBeforeBind = {190, 100},
    .contentAfterBind = {190, 100},
    .fiveDraws = {260, 295, 68, 26},
    // Above the bottom box (at 346 it sat on its border).
    .oneDraw = {260, 329, 68, 26},
    .centreIcon = {23, 22, 30, 30},
    .dayGift = {313, 390, 52, 55},
    .claimedGift = {307, 390, 68, 55},
    .justClaimedGift = {307, 390, 68, 55}};

// Takes the canvas table by value, so the shared table stays as it was and can also serve the
// super turntable.
constexpr TurnTableLayout welfareTurnTable(TurnTableLayout layout) {
  layout.menuId = "12";
  layout.drawPath = "/getprop/welfare";
  layout.resultType = 12;
  layout.ringPicture = "ZRDAXSDK.bundle/mall/turnable_welfare";
  layout.centrePlatePicture = "ZRDAXSDK.bundle/mall/bg_welfareitem";
  layout.centreMasking = {92, 90, 77, 77};
  return layout;
}

// The super turntable has no advert; it adds the bar and the extra prize.
constexpr TurnTableLayout superTurnTable(TurnTableLayout layout) {
  // tapCenterGift names the same "13" in its reload event, so the two have to change together.
  layout.menuId = "13";
  layout.drawPath = "/getprop/superwelfare";
  layout.resultType = 13;
  layout.ringPicture = "ZRDAXSDK.bundle/mall/turnable_super";
  layout.centrePlatePicture = "ZRDAXSDK.bundle/mall/bg_superwelfareitem";
  // Clearing the picture is what drops the banner, as drawIt tests the pointer and not the frame.
  layout.advertPicture = nullptr;
  layout.advert = {};
  layout.centreMasking = {94, 88, 77, 77};
  return layout;
}

constexpr TurnTableLayout kWelfareLandscapeLayout = welfareTurnTable(kTurnTableLandscape);
constexpr TurnTableLayout kWelfarePortraitLayout = welfareTurnTable(kTurnTablePortrait);

constexpr TurnTableLayout kSuperLandscapeLayout = [] {
  TurnTableLayout layout = superTurnTable(kTurnTableLandscape);
  layout.barPicture = "ZRDAXSDK.bundle/mall/progress_super_bg";
  layout.barFillPicture = "ZRDAXSDK.bundle/mall/progress_super";
  layout.panel = {282, 105, 169, 192};
  layout.contentBeforeBind = {140, 130};
  layout.contentAfterBind = {145, 128};
  // The bar covers y 108 to 122 of the content view. The panel starts at 105 and its title at 34
  // or more below that, so the title begins at 139 and clears the bar.
  layout.bar = {300, 108, kSuperBarLength, kSuperBarThickness};
  layout.barFill = {0, 0, kSuperBarLength, kSuperBarThickness};
  layout.centreGift = {282, 95, 38, 38};
  return layout;
}();

constexpr TurnTableLayout kSuperPortraitLayout = [] {
  TurnTableLayout layout = superTurnTable(kTurnTablePortrait);
  layout.barPicture = "ZRDAXSDK.bundle/portrait/progress_super_bg";
  layout.barFillPicture = "ZRDAXSDK.bundle/portrait/progress_super";
  layout.bar = {307, 105, kSuperBarThickness, kSuperBarLength};
  layout.barFill = {0, 0, kSuperBarThickness, kSuperBarLength};
  // Centred on the upright bar: 295 + 19 and 307 + 7 both give x 314. The icon starts at y 230
  // while the bar ends at 251, so it covers the bar's lowest 21 units.
  layout.centreGift = {295, 230, 38, 38};
  layout.justClaimedGift = {313, 385, 62, 60};
  return layout;
}();

// Returns a reference to a constant with static lifetime, so callers may keep it. Any kind other
// than Welfare gets a super layout.
const TurnTableLayout& turnTableLayout(TurnTableKind kind,
                                       platform::DesignOrientation orientation) {
  if (orientation == platform::DesignOrientation::Portrait)
    return kind == TurnTableKind::Welfare ? kWelfarePortraitLayout : kSuperPortraitLayout;
  return kind == TurnTableKind::Welfare ? kWelfareLandscapeLayout : kSuperLandscapeLayout;
}

// Turns a list of one concrete prize type into the common type, keeping the order. Records and
// draw and claim replies all pass through here.
template <class Item>
std::vector<AnyRewardItem> anyItems(const std::vector<Item>& items) {
  std::vector<AnyRewardItem> out;
  out.reserve(items.size());
  for (const auto& item : items) out.emplace_back(item);
  return out;
}

// Brings the two record types into one shape, so the rest of the cell needs no case for each.
// Gives nothing when the data holds no record for the id. A record without menu_info still comes
// back, with its rules and daily gift state but no prizes, which the bind shows as an ended event.
std::optional<TurnTableRecord> turnTableRecord(TurnTableKind kind, const std::string& menuId,
                                               const ZRMenuData& data) {
  TurnTableRecord record;
  const ActivityRecordHead* head = nullptr;
  if (kind == TurnTableKind::Welfare) {
    const auto* model = menuRecord<ZRTurnTablePropsModel>(data, menuId);
    if (model == nullptr) return std::nullopt;
    // Both models derive from this head, so the shared fields are copied once after the branches.
    head = model;
    if (model->menu_info) {
      const auto& info = *model->menu_info;
      record.hasInfo = true;
      record.title = info.title;
      record.ruleContent = info.rule_content;
      record.draws = info.welfare_nums;
      record.items = anyItems(info.items);
      // Without a rare item the centre keeps its default value.
      if (info.rare_items) record.centre = AnyRewardItem(*info.rare_items);
    }
  } else {
    const auto* model = menuRecord<ZRSuperTurnTableModel>(data, menuId);
    if (model == nullptr) return std::nullopt;
    head = model;
    if (model->menu_info) {
      const auto& info = *model->menu_info;
      record.hasInfo = true;
      record.title = info.title;
      record.ruleContent = info.rule_content;
      record.draws = info.super_welfare_nums;
      record.items = anyItems(info.items);
      if (info.select_extra_items) record.centre = AnyRewardItem(*info.select_extra_items);
      // Only the super record fills the bar's counts; the welfare cell has no bar to read them.
      record.used = info.super_welfare_nums_use;
      record.target = info.extra_items_nums;
    }
  }
  record.menuId = head->menu_id;
  record.rule1 = head->rule_1;
  record.rule2 = head->rule_2;
  record.dayGiftGet = head->day_gift_get;
  return record;
}

// Stays silent when there is no text or no presenter is installed.
void showTurnTableError(const std::optional<std::string>& text) {
  if (!text) return;
  if (auto hud = hudPresenter()) hud->showErrorWithStatus(*text);
}

// The font size must come in already scaled. One picture serves both states, so the button keeps
// its look while pressed.
std::shared_ptr<platform::Button> makeDrawButton(const char* title, double fontSize) {
  auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
  button->setTitle(std::string(title), platform::ControlState::Normal);
  button->setTitleColor(platform::Color::rgb255(143, 62, 13), platform::ControlState::Normal);
  button->titleLabel()->setFont(platform::Font::named("FZCuYuan-M03S", fontSize));
  const auto picture = platform::Image::named("ZRDAXSDK.bundle/mall/btn_lottery_normal");
  button->setBackgroundImage(picture, platform::ControlState::Normal);
  button->setBackgroundImage(picture, platform::ControlState::Highlighted);
  return button;
}

// The frame starts empty and the caller has to set it. A null name makes a view without a picture,
// for icons that a bind loads by URL. The ring and centre mask are made with touches on, because
// the centre icon that takes taps lies inside them.
std::shared_ptr<platform::ImageView> makePicture(const char* name, bool touches) {
  auto view = std::make_shared<platform::ImageView>(Rect::zero());
  if (name != nullptr) view->setImageNamed(name);
  view->setUserInteractionEnabled(touches);
  return view;
}

}  // namespace

// Length of the filled part in design units, held between 0 and 146. With a target of 10, a count
// of 3 gives 0.3 x 146 = 43.8, and a count of 12 gives the full 146.
double superBarLength(std::int64_t used, std::int64_t target) {
  // Without this test a count of 5 against a target of 0 would divide to infinity and show a full
  // bar instead of an empty one.
  if (target == 0) return 0;
  // Both counts are converted before dividing; whole-number division would turn 3 / 10 into 0.
  const float fraction = static_cast<float>(used) / static_cast<float>(target);
  if (fraction >= 1) return kSuperBarLength;
  if (!(fraction > 0)) return 0;
  return static_cast<double>(fraction) * kSuperBarLength;
}

// The count is capped at the target, so 12 of 10 reads "10/10", in step with the full bar. A count
// below the target is printed as it is.
std::string superBarText(std::int64_t used, std::int64_t target) {
  return std::to_string(std::min(used, target)) + "/" + std::to_string(target);
}

// No views are made here. kind_ and ring_ are set only after the Base constructor returns, and
// drawIt reads both, so it must not run during construction.
template <class Base>
TurnTableCell<Base>::TurnTableCell(TurnTableKind kind, platform::TableViewCellStyle style,
                                   std::string reuseIdentifier)
    : Base(style, std::move(reuseIdentifier)),
      kind_(kind),
      ring_(std::make_unique<TurnTableRing>()) {}

// Defined here, where TurnTableRing is a complete type, which the owning pointer needs in order to
// delete it.
template <class Base>
TurnTableCell<Base>::~TurnTableCell() = default;

// For single numbers such as font sizes and text widths; whole frames go through designRect.
template <class Base>
double TurnTableCell<Base>::scale(double units) const {
  return platform::designScale(kOrientation, units);
}

template <class Base>
const std::vector<std::shared_ptr<ZRPieceTurnView>>& TurnTableCell<Base>::welfarecellArray() const {
  return ring_->pieces();
}

// Makes the views with their places before any bind. The order of the addSubview calls is the
// stacking order, so the handle lies over the ring and the extra prize over the end of the bar.
template <class Base>
void TurnTableCell<Base>::drawIt() {
  Base::drawIt();
  const auto& layout = turnTableLayout(kind_, kOrientation);
  auto s = [this](double units) { return scale(units); };
  auto sr = [](const Rect& r) { return platform::designRect(kOrientation, r); };
  auto& content = *this->contentView();
  // Settled at compile time, so the portrait base need not offer cellContentImage() at all.
  if constexpr (kOrientation == platform::DesignOrientation::Landscape)
    this->cellContentImage()->setImageNamed(layout.contentPicture);

  turnableBg_ = makePicture(layout.ringPicture, true);
  turnableBg_->setFrame(sr(layout.ring));
  content.addSubview(turnableBg_);

  floatImg_ = makePicture("ZRDAXSDK.bundle/mall/img_handshank", false);
  floatImg_->setFrame(sr(layout.handle));
  content.addSubview(floatImg_);

  welfareNumsBg_ = makePicture("ZRDAXSDK.bundle/mall/frame_welfare_key", false);
  // The nudge is added after scaling and so stays the same number of points on each screen size.
  welfareNumsBg_->setFrame(
      sr(layout.counter).offsetBy(layout.counterNudge.x, layout.counterNudge.y));
  content.addSubview(welfareNumsBg_);
  welfareNums_ = std::make_shared<platform::Label>(sr(layout.counterText));
  welfareNums_->setFont(platform::Font::named("Helvetica", s(12)));
  welfareNums_->setTextColor(platform::Color::rgb255(164, 70, 56));
  welfareNums_->setTextAlignment(platform::TextAlignment::Center);
  welfareNumsBg_->addSubview(welfareNums_);

  welfareBg_ = makePicture(layout.panelPicture, true);
  welfareBg_->setFrame(sr(layout.panel));
  content.addSubview(welfareBg_);

  giftTitle_ = std::make_shared<platform::Label>(sr(layout.titleBeforeBind));
  giftTitle_->setFont(platform::Font::named("Helvetica", s(13)));
  giftTitle_->setTextColor(platform::Color::rgb255(236, 107, 68));
  giftTitle_->setTextAlignment(platform::TextAlignment::Left);
  welfareBg_->addSubview(giftTitle_);
  // Starts at the title's left and bottom edges: in landscape x 24 and y 37 + 15 = 52. The bind
  // moves it once the real title is known.
  giftContent_ = std::make_shared<platform::TextView>(
      sr(Rect{layout.titleBeforeBind.minX(), layout.titleBeforeBind.maxY(),
              layout.contentBeforeBind.width, layout.contentBeforeBind.height}));
  giftContent_->setBackgroundColor(platform::Color::clear());
  giftContent_->setFont(platform::Font::named("Helvetica", s(10)));
  giftContent_->setTextColor(platform::Color::rgb255(164, 70, 56));
  giftContent_->setTextAlignment(platform::TextAlignment::Left);
  giftContent_->setEditable(false);
  welfareBg_->addSubview(giftContent_);

  // The banner hangs over the panel's top edge, above the title.
  if (layout.advertPicture != nullptr) {
    advertBg_ = makePicture(layout.advertPicture, false);
    advertBg_->setFrame(sr(layout.advert));
    content.addSubview(advertBg_);
  }

  lotteryBtnfive_ = makeDrawButton("点击五连抽", s(11));
  lotteryBtnOne_ = makeDrawButton("点击单抽", s(11));
  lotteryBtnfive_->setFrame(sr(layout.fiveDraws));
  lotteryBtnOne_->setFrame(sr(layout.oneDraw));
  // Lifting the finger outside the button counts too, so a press that slides off still draws.
  const auto drawEvents =
      platform::ControlEvents::TouchUpInside | platform::ControlEvents::TouchUpOutside;
  // The handlers bind the cell weakly, because the cell owns these buttons and a strong hold would
  // keep both alive for good.
  lotteryBtnOne_->addTarget(drawEvents,
                            platform::bindWeak(this, [](TurnTableCell& self, platform::Control&) {
                              self.lotteryOneBtnClick();
                            }));
  lotteryBtnfive_->addTarget(drawEvents,
                             platform::bindWeak(this, [](TurnTableCell& self, platform::Control&) {
                               self.lotteryFiveBtnClick();
                             }));
  content.addSubview(lotteryBtnfive_);
  content.addSubview(lotteryBtnOne_);

  TurnTableRingLook look;
  look.pieceSize = {93, 118};
  look.arrowPicture = "ZRDAXSDK.bundle/mall/arrow_welfare";
  look.firstIconFrame = "ZRDAXSDK.bundle/mall/frame_specialitem";
  // Built before the centre mask is added, so the mask and its icon lie over whatever the ring
  // puts into turnableBg_.
  ring_->build(*turnableBg_, look, kOrientation);

  centerMasking_ = makePicture("ZRDAXSDK.bundle/mall/bg_turmable_cmasking", true);
  centerMasking_->setFrame(sr(layout.centreMasking));
  turnableBg_->addSubview(centerMasking_);
  centerPropsBg_ = makePicture(layout.centrePlatePicture, true);
  // Fills the mask. The mask's frame is already scaled, so it must not pass through sr a second
  // time.
  centerPropsBg_->setFrame(
      Rect{0, 0, centerMasking_->frame().width(), centerMasking_->frame().height()});
  centerMasking_->addSubview(centerPropsBg_);
  centerImg_ = makePicture(nullptr, true);
  centerImg_->setFrame(sr(layout.centreIcon));
  centerImg_->addGestureRecognizer(
      std::make_shared<platform::TapGestureRecognizer>(platform::bindWeak(
          this, [](TurnTableCell& self, platform::GestureRecognizer&) { self.tapCenterImg(); })));
  centerMasking_->addSubview(centerImg_);

  // The welfare cell ends here and leaves the bar and extra prize pointers empty. The bind tests
  // those pointers rather than the kind.
  if (kind_ != TurnTableKind::Super) return;
  progressBg_ = makePicture(layout.barPicture, false);
  progressBg_->setFrame(sr(layout.bar));
  progress_ = makePicture(layout.barFillPicture, false);
  progress_->setFrame(sr(layout.barFill));
  content.addSubview(progressBg_);
  // Added before the label, so the filled part never covers the text.
  progressBg_->addSubview(progress_);
  progressLabel_ =
      std::make_shared<platform::Label>(sr(Rect{0, 0, kSuperBarLength, kSuperBarThickness}));
  progressLabel_->setTextAlignment(platform::TextAlignment::Center);
  progressLabel_->setTextColor(platform::Color::rgb255(255, 253, 251));
  progressLabel_->setFont(platform::Font::named("FZCuYuan-M03S", s(10)));
  progressBg_->addSubview(progressLabel_);
  if constexpr (kOrientation == platform::DesignOrientation::Portrait) {
    // Lies along the vertical track, reading from top to bottom.
    progressLabel_->setAnchorPoint(platform::Point{1, 1});
    // The centre now places the label's bottom right corner, here at the track's bottom left. In
    // design units that is (0, 146), and after the quarter turn the 146 x 14 label covers x 0 to
    // 14 and y 0 to 146, exactly the track.
    progressLabel_->setCenter(platform::Point{0, progressBg_->bounds().height()});
    progressLabel_->setTransform(platform::AffineTransform::makeRotation(std::numbers::pi / 2));
  }
  centerGift_ = makePicture(nullptr, true);
  centerGift_->setFrame(sr(layout.centreGift));
  centerGift_->addGestureRecognizer(
      std::make_shared<platform::TapGestureRecognizer>(platform::bindWeak(
          this, [](TurnTableCell& self, platform::GestureRecognizer&) { self.tapCenterGift(); })));
  content.addSubview(centerGift_);
}

// A bind for another id, or one without a record, returns before touching anything, so the cell
// keeps its earlier content. The daily gift and the rule tip are updated even when the event has
// ended; the wheel's content only when there are prizes.
template <class Base>
void TurnTableCell<Base>::binDataWithEvent(const std::string& menuId, const ZRMenuData& data) {
  const auto& layout = turnTableLayout(kind_, kOrientation);
  if (menuId != layout.menuId) return;
  auto record = turnTableRecord(kind_, menuId, data);
  if (!record) return;
  // Replaced before the check for an ended event, so later taps and claims work with the record
  // bound last.
  model_ = std::move(*record);
  // Copied into the posted task, which therefore does not depend on model_ still holding this
  // record when it runs.
  const bool claimed = model_.dayGiftGet != 0;
  platform::postWeak(platform::mainQueue(), this,
                     [claimed](TurnTableCell& self) { self.applyDayGift(claimed, false); });
  if constexpr (kOrientation == platform::DesignOrientation::Portrait)
    this->bottomTips()->setText(model_.rule2);
  else
    this->topTipLabel()->setText(model_.rule1);

  // An empty prize list stands for an ended event, which also covers a record without menu_info.
  const bool ended = model_.items.empty();
  // Hiding the ring, panel, counter and bar hides their subviews too. The flag is set on both
  // outcomes, so a later bind with prizes brings the parts back.
  std::vector<platform::View*> parts{turnableBg_.get(),    floatImg_.get(),
                                     welfareBg_.get(),     welfareNumsBg_.get(),
                                     lotteryBtnOne_.get(), lotteryBtnfive_.get()};
  if (advertBg_) parts.push_back(advertBg_.get());
  if (progressBg_) parts.push_back(progressBg_.get());
  for (auto* part : parts) part->setHidden(ended);
  this->nosetLabel()->setHidden(!ended);
  if (ended) return;

  welfareNums_->setText(std::to_string(model_.draws));
  ring_->bindPrizes(model_.items);
  centerImg_->setImageURL(model_.centre.icon(), nullptr);
  // In the super cell the chosen extra prize appears twice, in the wheel's centre and beside the
  // bar.
  if (centerGift_) centerGift_->setImageURL(model_.centre.icon(), nullptr);
  if (progress_) bindBar();

  giftTitle_->setText(model_.title);
  giftContent_->setText(model_.ruleContent);
  auto s = [this](double units) { return scale(units); };
  const double titleWidth = s(layout.titleWidth);
  // The measured height is rounded up and 5 points are added: 28.3 becomes 29 + 5 = 34. The font
  // must be the one the label draws with, or the height would not fit the text.
  const double titleHeight =
      std::ceil(platform::TextMeasurer::boundingRect(model_.title, giftTitle_->font(),
                                                     platform::Size{titleWidth, 0})
                    .height()) +
      5;
  giftTitle_->setFrame(
      Rect{s(layout.titleAfterBind.x), s(layout.titleAfterBind.y), titleWidth, titleHeight});
  const Rect title = giftTitle_->frame();
  // Placed from the title's new frame, so a longer title pushes the rules down. It starts 4 units
  // further left and higher than the title's corner: in landscape x 24 - 4 = 20.
  giftContent_->setFrame(Rect{title.minX() - s(4), title.maxY() - s(4),
                              s(layout.contentAfterBind.width), s(layout.contentAfterBind.height)});
}

// Needs the views that only the super cell has; the bind calls it only when progress_ exists.
template <class Base>
void TurnTableCell<Base>::bindBar() {
  const double length = superBarLength(model_.used, model_.target);
  // Kept in design units like the length, so that designRect scales the finished frame once.
  const Rect full = turnTableLayout(kind_, kOrientation).barFill;
  // A vertical track fills from the bottom up, a horizontal one from the left.
  const bool vertical = full.height() > full.width();
  // With 3 of 10 the length is 43.8. The upright track then gets y 146 - 43.8 = 102.2 and height
  // 43.8, while the level one gets x 0 and width 43.8.
  progress_->setFrame(platform::designRect(
      kOrientation, vertical ? Rect{0, full.height() - length, full.width(), length}
                             : Rect{0, 0, length, full.height()}));
  const std::string text = superBarText(model_.used, model_.target);
  if constexpr (kOrientation == platform::DesignOrientation::Portrait) {
    platform::TextAttributes look;
    // Replaces the size 10 font given to the label in drawIt; the landscape text keeps that one.
    look.font = platform::Font::named("FZCuYuan-M03S", scale(12));
    look.foregroundColor = platform::Color::rgb255(255, 253, 251);
    look.strokeWidth = -2;
    look.strokeColor = platform::Color::rgb255(178, 110, 70);
    progressLabel_->setAttributedText(platform::AttributedString(text, look));
  } else {
    progressLabel_->setText(text);
  }
}

// Sets the daily gift's picture and place for one of three states. justClaimed matters only
// together with claimed. Only the unclaimed look asks for touches.
template <class Base>
void TurnTableCell<Base>::applyDayGift(bool claimed, bool justClaimed) {
  const auto& layout = turnTableLayout(kind_, kOrientation);
  activities::DayGiftLook look;
  if (!claimed) {
    look.picture = activities::kDayGiftMallPicture;
    look.frame = layout.dayGift;
    look.takesTouches = true;
  } else {
    look.picture = activities::kDayGiftClaimedPicture;
    // In the super portrait cell these differ: {313, 385, 62, 60} right after the claim, {307,
    // 390, 68, 55} from the next bind on. The other layouts use the same frame for both.
    look.frame = justClaimed ? layout.justClaimedGift : layout.claimedGift;
    look.toFront = true;
  }
  activities::applyDayGiftLook(*this->dayGiftImage(), look, kOrientation);
}

// Both buttons change together because they share one ring and one prize list. Their touch flag is
// also the busy mark that startDraw checks, and it looks only at the single draw button.
template <class Base>
void TurnTableCell<Base>::setDrawButtonsOn(bool on) {
  lotteryBtnOne_->setUserInteractionEnabled(on);
  lotteryBtnfive_->setUserInteractionEnabled(on);
}

// The count travels to the server as text, while the number goes unchanged through startDraw to
// the ring's spin.
template <class Base>
void TurnTableCell<Base>::lotteryOneBtnClick() {
  startDraw("1", 15);
}

template <class Base>
void TurnTableCell<Base>::lotteryFiveBtnClick() {
  startDraw("5", 23);
}

// Turns the buttons off for the whole draw, so each way out has to turn them on again: a missing
// role does it here, a failure in its callback, and a success only when the spin ends.
template <class Base>
void TurnTableCell<Base>::startDraw(const std::string& times, int stopTime) {
  // A second tap before the first draw ended finds the buttons off.
  if (!lotteryBtnOne_->isUserInteractionEnabled()) return;
  setDrawButtonsOn(false);
  // Drops the prizes of the previous draw before a new request goes out.
  tempGiftArray_.clear();
  const auto& role = this->userInfo();
  if (!role) {
    setDrawButtonsOn(true);
    return;
  }
  this->handleModel()->getpropWelfareWithMenuID(
      model_.menuId, times, *role, turnTableLayout(kind_, kOrientation).drawPath,
      [onWon = platform::bindWeak(this,
                                  [stopTime](TurnTableCell& self, std::vector<AnyRewardItem> won) {
                                    // Kept in the cell rather than passed along, because the
                                    // pop-up needs the prizes only when the spin is over.
                                    self.tempGiftArray_ = std::move(won);
                                    self.lotteryActionWithStopTime(stopTime);
                                  })](const std::vector<Items>& prizes) {
        // The prizes are converted while the reply's list is still at hand; the result is then
        // handed to the main thread, where the views are changed.
        activities::callOnMain(onWon, anyItems(prizes));
      },
      [onFailed = platform::bindWeak(this, [](TurnTableCell& self, const DrawFailure& failure) {
         // No spin follows a failure, so nothing else would turn the buttons on again.
         self.setDrawButtonsOn(true);
         // A "200" without prizes: the buttons come back, nothing is shown.
         if (failure.reason != DrawFailure::Reason::NoPrizes) showTurnTableError(failure.text);
       })](const DrawFailure& failure) { activities::callOnMain(onFailed, failure); });
}

template <class Base>
void TurnTableCell<Base>::lotteryActionWithStopTime(int stopTime) {
  // The spin holds the cell while it runs.
  auto self = platform::weakSelf(this).lock();
  if (!self) return;
  // The end callback binds the cell weakly, since the ring it is given to belongs to that cell.
  ring_->spin(stopTime, self, platform::bindWeak(self, [](TurnTableCell& cell) {
                cell.setDrawButtonsOn(true);
                // The reload may rebind model_, but the pop-up reads tempGiftArray_, so it still
                // shows what this draw won.
                cell.sendEvent(SubviewEventReload, cell.model_.menuId);
                auto popup = ZRTurnTableGiftView::create();
                popup->binData(cell.tempGiftArray_,
                               turnTableLayout(cell.kind_, kOrientation).resultType);
                // The pop-up's further action is given an empty block, so it does nothing here.
                popup->setMoreBlock([] {});
                popup->show();
              }));
}

template <class Base>
void TurnTableCell<Base>::tapCenterImg() {
  // The cell: centre icon, centre mask, ring, content view, cell.
  platform::View* up = centerImg_.get();
  // Four steps up from the icon. Putting another view between the icon and the cell would make
  // this stop too early, so the count has to follow the view tree. An icon outside a full tree
  // ends in null and shows no tip.
  for (int level = 0; level < 4 && up != nullptr; ++level) up = up->superview();
  if (up == nullptr) return;
  auto tip = std::make_shared<ZRFloatTipView>();
  tip->setModel(model_.centre);
  showTurnTableTipOnCell(up->shared_from_this(), *centerImg_, tip);
}

// Reached only in the super cell, the one that has this icon. Sends the id of the current extra
// prize and reloads the menu on success; the reply's body is not read, and a failure shows
// nothing.
template <class Base>
void TurnTableCell<Base>::tapCenterGift() {
  const auto& role = this->userInfo();
  if (!role) return;
  this->handleModel()->getsuperpropWelfareWithMID(
      model_.centre.mid(), *role,
      [onChosen = platform::bindWeak(
           this,
           [](TurnTableCell& self) { self.sendEvent(SubviewEventReload, std::string("13")); })](
          const platform::Json&) { activities::callOnMain(onChosen); },
      [](const std::optional<std::string>&) {});
}

// Claims the daily gift. A failure changes nothing on screen, so the unclaimed picture still takes
// taps and the player can try again.
template <class Base>
void TurnTableCell<Base>::dayGiftImageClick() {
  const auto& role = this->userInfo();
  if (!role) return;
  this->viewModel()->dayGiftImageGetByMenuID(
      model_.menuId, *role,
      [onClaimed =
           platform::bindWeak(this,
                              [](TurnTableCell& self, const std::vector<AnyRewardItem>& gifts) {
                                // Shows the claimed look at once instead of waiting for the
                                // reload, whose bind then settles the final frame.
                                self.applyDayGift(true, true);
                                auto popup = ZRCommonGiftView::create();
                                popup->binData(gifts);
                                popup->show();
                                self.sendEvent(SubviewEventReload, self.model_.menuId);
                              })](const std::vector<Items>& items) {
        activities::callOnMain(onClaimed, anyItems(items));
      },
      [](const std::optional<std::string>&) {});
}

// The member definitions live in this source file, so other files can link only against these two
// instantiations. A cell on another base needs its own line here.
template class TurnTableCell<ZRPropsRightBaseCell>;
template class TurnTableCell<ZRPorContentMallCell>;

void installTurnTableCells() {
  auto& registry = ZRContentCellRegistry::shared();
  registry.install<ZRWelfareTurnTableCell>("ZRWelfareTurnTableCell");
  registry.install<ZRPorWelfareTurnTableCell>("ZRPorWelfareTurnTableCell");
  registry.install<ZRSuperTurnTableCell>("ZRSuperTurnTableCell");
  registry.install<ZRPorSuperTurnTableCell>("ZRPorSuperTurnTableCell");
  // The other group of turntable cells is installed from here as well, so one call registers both.
  installBugTurnTableCells();
}

}  // namespace gamesdk
