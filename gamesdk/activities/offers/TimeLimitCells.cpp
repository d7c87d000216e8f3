/*
 * Shows packages that each hold fixed items and, for some, slots the player fills from a list of
 * optional items. The page copies the package list out of the bound menu record and feeds it to
 * table rows; a row draws its item strip and opens the chooser for a free slot. A pick goes from
 * the chooser to the row's JSON map, then to the page's list, and the table is reloaded from
 * there. Taps on the buy button travel as events from row to page and on to the page's own
 * receiver, as does the reload request when the countdown ends.
 */
#include "gamesdk/activities/offers/TimeLimitCells.h"

#include <nlohmann/json.hpp>

#include "gamesdk/activities/common/ClearRow.h"
#include "gamesdk/activities/common/RewardTipHost.h"
#include "gamesdk/activities/offers/OffersSupport.h"
#include "gamesdk/common/DataFormatHelpers.h"
#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/service/ActivityWindows.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/windows/base/ActivityWindowBase.h"
#include "gamesdk/windows/shared/FloatTipPresentation.h"
#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "gamesdk/windows/shared/ZRJHFixButton.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/values/RecordMapper.h"

namespace gamesdk {

namespace {

// Both the gate at the top of the page's bind and the key for finding the record in the menu data.
constexpr const char* kTimeLimitMenuId = "2";
constexpr const char* kTimeLimitRowId = "ZRTimeLimitChildCell";
// Tag of the first free slot; later ones count up from it. The tag as text is also the slot's key
// in temporaryDic, so binData and clickFixedBtn must keep using the same numbering.
constexpr int kFirstChoiceTag = 100;

std::shared_ptr<platform::Button> timeLimitButton() {
  return platform::Button::buttonWithType(platform::ButtonType::Custom);
}

// The message is dropped when there is no presenter, so callers must not rely on it having been
// seen.
void showTimeLimitHud(const std::string& text) {
  if (auto hud = hudPresenter()) hud->showErrorWithStatus(text);
}

// The item picker's strip and its row pitch, in design units.
struct OptionalGiftLayout {
  platform::Rect strip;
  // Used for the scrollable height only; setGiftArray places the item rows themselves 75 apart in
  // both orientations.
  double rowPitch;
};
constexpr OptionalGiftLayout kOptionalGiftLandscape{{43, 40, 260, 150}, 93};
constexpr OptionalGiftLayout kOptionalGiftPortrait{{43, 40, 260, 145}, 72};

const OptionalGiftLayout& optionalGiftLayout(platform::DesignOrientation orientation) {
  return orientation == platform::DesignOrientation::Portrait ? kOptionalGiftPortrait
                                                              : kOptionalGiftLandscape;
}

// A package row's frames, in design units: the first item slot, the rest a
// pitch apart; the chosen items after a gap; the plus sign offset from the
// last fixed slot's top right. Portrait slots are 60 high, not 65: they
// start 5 down in a strip 65 high, and their item and name take the top 55;
// 65 would cut their foot and set it on the row picture's bottom edge.
struct TimeLimitRowLayout {
  // Shows bgPorView under the slots.
  bool drawsBackground;
  platform::Rect buyButton;
  platform::Rect strip;
  // Only the y and the size are read. The x of a slot comes from its index times slotPitch.
  platform::Rect slot;
  double slotPitch;
  // Added to the x of each slot after the fixed ones, to make room for the plus sign; a package
  // without fixed items gets no gap.
  double choiceGap;
  // In landscape a lone fixed slot ends at 50, so the 14 wide sign covers 71 to 85, and the next
  // slot starts at 56 + 55 = 111.
  platform::Point addMark;
};
// The strip's right edge meets the buy button at x 378, so widening one means moving the other.
constexpr TimeLimitRowLayout kTimeLimitRowLandscape{
    false, {378, 36, 78, 30}, {0, 28, 378, 65}, {0, 0, 50, 65}, 56, 55, {21, 16}};
constexpr TimeLimitRowLayout kTimeLimitRowPortrait{
    true, {262, 36, 58, 26}, {5, 28, 252, 65}, {0, 5, 40, 60}, 45, 20, {5, 12}};

const TimeLimitRowLayout& timeLimitRowLayout(platform::DesignOrientation orientation) {
  return orientation == platform::DesignOrientation::Portrait ? kTimeLimitRowPortrait
                                                              : kTimeLimitRowLandscape;
}

// The page's frames, in design units. Portrait places the tip, rule and
// table when drawn; landscape places the title, and the table under the rule
// text, when bound.
struct TimeLimitPageLayout {
  platform::Rect count;
  platform::Rect bottomTip;
  platform::Rect rule;
  platform::Rect table;
  platform::Point title;
  // With tableTrailing and tableMaxY this bounds the landscape table, whose origin is known only
  // at bind time. Portrait leaves the three at zero and uses the fixed table frame instead.
  double tableMaxX;
  double tableTrailing;
  double tableMaxY;
};
constexpr TimeLimitPageLayout kTimeLimitPageLandscape{{280, 65, 200, 25}, {},  {}, {},
                                                      {30, 62},           545, 65, 367};
constexpr TimeLimitPageLayout kTimeLimitPagePortrait{
    {190, 28, 158, 30}, {22, 482, 320, 22}, {30, 57, 320, 40}, {22, 95, 325, 382}, {}, 0, 0, 0};

const TimeLimitPageLayout& timeLimitPageLayout(platform::DesignOrientation orientation) {
  return orientation == platform::DesignOrientation::Portrait ? kTimeLimitPagePortrait
                                                              : kTimeLimitPageLandscape;
}

// The portrait item tip keeps within the canvas and sits this far up and
// left of its slot.
constexpr platform::Size kTipCanvas{375, 667};
// Taken off after the tip has been clamped to the canvas, so a clamped tip ends this far short of
// the right or bottom edge.
constexpr double kTipShift = 20;

}  // namespace

// ---- Chooser -------------------------------------------------------------------

std::shared_ptr<ZRJHOptionalGiftView> ZRJHOptionalGiftView::create() {
  // show and removeAll call shared_from_this, so the chooser has to be owned by a shared_ptr from
  // the start.
  auto view = std::make_shared<ZRJHOptionalGiftView>(Key{});
  view->drawIt();
  return view;
}

// The real frame is set in show, once the window to centre in is known.
ZRJHOptionalGiftView::ZRJHOptionalGiftView(Key) : View(platform::Rect::zero()) {}

ZRJHOptionalGiftView::~ZRJHOptionalGiftView() = default;

void ZRJHOptionalGiftView::drawIt() {
  // Read once and kept, so that the picture, the strip, the item buttons and the card's frame all
  // use one scale, even when the chooser is shown again later.
  orientation_ = offers::offersOrientation();
  const auto o = orientation_;
  giftView_ = offers::offerPicture("ZRDAXSDK.bundle/gifts/time_gift_selectbg",
                                   platform::designRect(o, {0, 0, 320, 230}));
  addSubview(giftView_);
  const OptionalGiftLayout& layout = optionalGiftLayout(o);
  scrollView_ = std::make_shared<platform::ScrollView>(platform::designRect(o, layout.strip));
  scrollView_->setContentSize(
      platform::Size{platform::designScale(o, 260), platform::designScale(o, 145)});
  scrollView_->setShowsVerticalScrollIndicator(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  giftView_->addSubview(scrollView_);
}

void ZRJHOptionalGiftView::setGiftArray(std::vector<Optional_Gift> items) {
  const auto o = orientation_;
  giftArray_ = std::move(items);
  offers::clearStrip(*scrollView_);
  for (size_t i = 0; i < giftArray_.size(); ++i) {
    // Set before the item is wrapped, so the model given to the button already carries it.
    giftArray_[i].state = 2;
    auto button = std::make_shared<ZRJHFixButton>(platform::designRect(
        o, {93 * static_cast<double>(i % 3), 75 * static_cast<double>(i / 3), 50, 65}));
    button->setModel(AnyRewardItem(giftArray_[i]));
    if (o == platform::DesignOrientation::Portrait) button->bindModel(AnyRewardItem(giftArray_[i]));
    // The chooser owns the strip and the strip its buttons, so a strong capture here would be a
    // cycle that keeps the chooser alive.
    button->addTarget(
        platform::ControlEvents::TouchUpInside,
        platform::bindWeak(this, [](ZRJHOptionalGiftView& view, platform::Control& sender) {
          view.ClickFixView(static_cast<ZRJHFixButton&>(sender));
        }));
    scrollView_->addSubview(button);
  }
  // Whole division, with one more pitch added below. Seven items in landscape give 2 and a height
  // of 93 * 2 + 93 = 279, while the third line of buttons ends at 150 + 65 = 215.
  const double rows = static_cast<double>(giftArray_.size() / 3);
  const double pitch = optionalGiftLayout(o).rowPitch;
  scrollView_->setContentSize(platform::Size{platform::designScale(o, 260),
                                             platform::designScale(o, pitch * rows + pitch)});
}

// Puts the cover, the card and the close button on the window as three siblings, in that order, so
// that each lies above the one before. Without a key window nothing is added.
void ZRJHOptionalGiftView::show() {
  auto window = platform::popup::keyWindow();
  if (!window) {
    platform::log::error("optional gifts: no key window to show the chooser on");
    return;
  }
  coverView_ = platform::popup::makeCover(window->bounds(), platform::popup::CoverTint::Clear);
  // The cover is made clear and then dimmed to half black here, which replaces its tint.
  coverView_->setBackgroundColor(platform::Color::black().withAlpha(0.5));
  window->addSubview(coverView_);
  const auto o = orientation_;
  setFrame(platform::designRect(o, {0, 0, 320, 230}));
  setCenter(window->bounds().center());
  window->addSubview(shared_from_this());
  // The close button is a child of the window, not of the card, because it sticks out above the
  // card's top edge. removeAll therefore has to take it away separately.
  closeBtn_ = timeLimitButton();
  closeBtn_->setBackgroundImage(
      platform::Image::named("ZRDAXSDK.bundle/gifts/time_gift_selectclose"),
      platform::ControlState::Normal);
  // Read after centring, since the close button is placed from the card's final edges: 36 wide and
  // starting 40 before the right edge, it ends 4 inside it, and its top is 10 above the card.
  const platform::Rect card = frame();
  closeBtn_->setFrame(
      platform::Rect{platform::Point{card.maxX() - platform::designScale(o, 40),
                                     card.minY() - platform::designScale(o, 10)},
                     platform::Size{platform::designScale(o, 36), platform::designScale(o, 36)}});
  closeBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(platform::weakSelf(this),
                         [](ZRJHOptionalGiftView& view, platform::Control&) { view.dissmiss(); }));
  window->addSubview(closeBtn_);
}

void ZRJHOptionalGiftView::removeAll() {
  // The window may hold the last reference to this view; keeping one here lets the method finish
  // after the view has been taken off its parent.
  auto keep = shared_from_this();
  if (coverView_) coverView_->removeFromSuperview();
  if (closeBtn_) closeBtn_->removeFromSuperview();
  removeFromSuperview();
}

// Closes the chooser first and reports the pick last, so the receiver may rebuild its views or
// open the chooser again.
void ZRJHOptionalGiftView::ClickFixView(ZRJHFixButton& button) {
  const Optional_Gift* picked = button.model().as<Optional_Gift>();
  // Copied before the views are removed, because picked points into the button's model. A model of
  // another type yields a blank item.
  Optional_Gift item = picked ? *picked : Optional_Gift{};
  removeAll();
  if (chooseBlock_) chooseBlock_(item);
}

// Closes without calling chooseBlock_, so the row's picks stay as they were.
void ZRJHOptionalGiftView::dissmiss() {
  removeAll();
}

// ---- Row -------------------------------------------------------------------------

ZRTimeLimitChildCell::ZRTimeLimitChildCell(platform::TableViewCellStyle style,
                                           std::string reuseIdentifier)
    : platform::TableViewCell(style, std::move(reuseIdentifier)) {
  activities::makeRowClear(*this);
  drawIt();
}

ZRTimeLimitChildCell::~ZRTimeLimitChildCell() {
  // Runs before the members are destroyed, so callbacks bound through the anchor no longer reach a
  // row that is being torn down.
  anchor_.expire();
}

// Creates the views once, without frames. layOut supplies the frames, here and again on each bind.
void ZRTimeLimitChildCell::drawIt() {
  const auto& content = contentView();
  bgPorView_ = offers::offerPicture("ZRDAXSDK.bundle/portrait/bg_portime", platform::Rect::zero());
  content->addSubview(bgPorView_);
  titleBgImage_ =
      offers::offerPicture("ZRDAXSDK.bundle/gifts/time_titlebg", platform::Rect::zero());
  titleBgImage_->setUserInteractionEnabled(false);
  content->addSubview(titleBgImage_);
  giftNameLabel_ = std::make_shared<platform::Label>();
  giftNameLabel_->setTextColor(platform::Color::rgb255(85, 53, 61));
  giftNameLabel_->setTextAlignment(platform::TextAlignment::Left);
  titleBgImage_->addSubview(giftNameLabel_);
  buyBtn_ = timeLimitButton();
  buyBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(anchor_.weak(),
                         [](ZRTimeLimitChildCell& row, platform::Control&) { row.buyBtnClick(); }));
  content->addSubview(buyBtn_);
  fixView_ = std::make_shared<platform::ScrollView>();
  fixView_->setShowsHorizontalScrollIndicator(false);
  fixView_->setShowsVerticalScrollIndicator(false);
  content->addSubview(fixView_);
  layOut();
}

// Reads the orientation afresh each time, so a reused row takes the frames of the current one.
// binData calls it first because the slot positions depend on orientation_.
void ZRTimeLimitChildCell::layOut() {
  orientation_ = offers::offersOrientation();
  const auto o = orientation_;
  const TimeLimitRowLayout& layout = timeLimitRowLayout(o);
  bgPorView_->setHidden(!layout.drawsBackground);
  // Starts where the 20 high title plate ends and stops at 98, inside the row height of 100.
  bgPorView_->setFrame(platform::designRect(o, {0, 20, 325, 78}));
  titleBgImage_->setFrame(platform::designRect(o, {0, 0, 169, 20}));
  giftNameLabel_->setFrame(platform::designRect(o, {10, 0, 200, 20}));
  giftNameLabel_->setFont(platform::Font::named("FZCuYuan-M03S", platform::designScale(o, 12)));
  buyBtn_->setFrame(platform::designRect(o, layout.buyButton));
  fixView_->setFrame(platform::designRect(o, layout.strip));
}

// Turns the map of slot tag to item into a plain list, in the map's own iteration order. A package
// without picks may hold something other than an object here, which gives an empty list; entries
// that are not objects are skipped.
std::vector<Optional_Gift> ZRTimeLimitChildCell::picksOf(const TLList& package) {
  std::vector<Optional_Gift> picks;
  if (!package.temporaryDic->is_object()) return picks;
  for (const auto& entry : package.temporaryDic->items()) {
    if (!entry.value().is_object()) continue;
    Optional_Gift item = platform::recordFrom<Optional_Gift>(entry.value());
    item.state = 2;
    picks.push_back(std::move(item));
  }
  return picks;
}

// Rows are reused, so everything that depends on the package is set again for both outcomes: the
// buy button's state, picture and title, and the whole strip.
void ZRTimeLimitChildCell::binData(const TLList& package) {
  layOut();
  const auto o = orientation_;
  // Kept because the tap handlers run long after the bind and read the package from here.
  listModel_ = package;
  giftNameLabel_->setText(package.gift_name);

  // Only the value 1 counts as bought; it switches off taps on the button as well as changing its
  // look.
  const bool bought = package.is_buy == 1;
  buyBtn_->setUserInteractionEnabled(!bought);
  buyBtn_->setBackgroundImage(
      platform::Image::named(bought ? "ZRDAXSDK.bundle/gifts/time_btn_disabled"
                                    : "ZRDAXSDK.bundle/gifts/time_btn_normal"),
      platform::ControlState::Normal);
  const platform::Color gold = platform::Color::rgb255(121, 94, 24);
  buyBtn_->setAttributedTitle(
      bought ? offers::offerButtonTitle("已购买", platform::designScale(o, 14),
                                        platform::Color::rgb255(101, 80, 46), 0,
                                        platform::Color::rgb255(101, 80, 46))
             : offers::offerButtonTitle("购 买", platform::designScale(o, 14),
                                        platform::Color::white(), -2, gold),
      platform::ControlState::Normal);

  // With 1 the slots after the fixed ones are free for the player to fill, optional_num of them;
  // otherwise the optional items are listed as they are.
  const bool choice = package.is_all_fixed == 1;
  const size_t fixedCount = package.fixed_gift.size();
  // Two fixed items and an optional_num of 3 give 5 slots. A negative optional_num is raised to 0
  // before the cast, which would otherwise turn it into a huge count.
  const size_t slotCount =
      fixedCount + (choice ? static_cast<size_t>(std::max<std::int64_t>(0, package.optional_num))
                           : package.optional_gift.size());
  offers::clearStrip(*fixView_);
  const TimeLimitRowLayout& layout = timeLimitRowLayout(o);
  const double gap = fixedCount > 0 ? layout.choiceGap : 0;
  for (size_t i = 0; i < slotCount; ++i) {
    const platform::Rect slot =
        platform::designRect(o, {layout.slotPitch * static_cast<double>(i), layout.slot.origin.y,
                                 layout.slot.size.width, layout.slot.size.height});
    auto button = std::make_shared<ZRJHFixButton>(slot);
    button->setUserInteractionEnabled(true);
    // Bound through the anchor: the row owns the strip and its buttons, so a strong capture would
    // keep the row alive.
    button->addTarget(
        platform::ControlEvents::TouchUpInside,
        platform::bindWeak(anchor_, [](ZRTimeLimitChildCell& row, platform::Control& sender) {
          row.clickFixedBtn(static_cast<ZRJHFixButton&>(sender));
        }));
    if (i < fixedCount) {
      // A copy of its own, so that setting the state leaves the bound package untouched.
      auto item = std::make_shared<Fixed_Gift>(package.fixed_gift[i]);
      // State 1 makes a tap show the item's tip; clickFixedBtn tests for it.
      item->state = 1;
      button->setModel(AnyRewardItem(item));
      fixView_->addSubview(button);
      // The plus sign is added once, right after the last fixed slot, and measured from that
      // slot's right edge.
      if (i + 1 == fixedCount) {
        const platform::Rect add{
            platform::Point{slot.maxX() + platform::designScale(o, layout.addMark.x),
                            slot.minY() + platform::designScale(o, layout.addMark.y)},
            platform::Size{platform::designScale(o, 14), platform::designScale(o, 14)}};
        fixView_->addSubview(offers::offerPicture("ZRDAXSDK.bundle/gifts/time_addimg", add));
      }
      continue;
    }
    // Moves the slots after the fixed ones along by the gap. With two fixed items in landscape the
    // first of them goes from 112 to 167.
    button->setFrame(platform::Rect{
        platform::Point{slot.minX() + platform::designScale(o, gap), slot.minY()}, slot.size});
    if (choice) {
      // Counted from the first free slot, not from the start of the strip: with two fixed items,
      // slot index 3 gets tag 101 and looks up key "101".
      const int tag = kFirstChoiceTag + static_cast<int>(i - fixedCount);
      button->setTag(tag);
      // Tells three cases apart: a slot with its own pick shows that item, a slot still free while
      // others are filled gets an empty model, and with no picks at all each free slot gets a
      // blank item in state 3.
      const bool anyPicks = package.temporaryDic->is_object() && !package.temporaryDic->empty();
      if (anyPicks) {
        const auto found = package.temporaryDic->find(std::to_string(tag));
        if (found != package.temporaryDic->end() && found->is_object()) {
          auto item = std::make_shared<Optional_Gift>(platform::recordFrom<Optional_Gift>(*found));
          item->state = 2;
          button->setModel(AnyRewardItem(item));
        } else {
          button->setModel(AnyRewardItem());
        }
      } else {
        auto empty = std::make_shared<Fixed_Gift>();
        empty->state = 3;
        button->setModel(AnyRewardItem(empty));
      }
    } else {
      // Listed items cannot be swapped, so they get state 1 like the fixed ones, and a tap shows
      // the tip instead of the chooser.
      auto item = std::make_shared<Optional_Gift>(package.optional_gift[i - fixedCount]);
      item->state = 1;
      button->setModel(AnyRewardItem(item));
    }
    fixView_->addSubview(button);
  }
  // Five landscape slots with a gap need 56 * 5 + 55 = 335; the last slot ends at 4 * 56 + 55 + 50
  // = 329.
  fixView_->setContentSize(platform::Size{
      platform::designScale(o, layout.slotPitch * static_cast<double>(slotCount) + gap), 65});
}

// Decides between a notice, the item's tip and the chooser. In a package without free slots each
// item has state 1, so the chooser opens for free slots only.
void ZRTimeLimitChildCell::clickFixedBtn(ZRJHFixButton& button) {
  const std::vector<Optional_Gift> picks = picksOf(listModel_);
  const bool choice = listModel_.is_all_fixed == 1;
  // As many picks as optional items means that nothing is left to offer.
  if (choice && picks.size() == listModel_.optional_gift.size()) {
    showTimeLimitHud("暂无多余的自选道具可选");
    return;
  }
  // A free slot may hold an empty model, so emptiness is tested before the state is read.
  if (!button.model().empty() && button.model().state() == 1) {
    showTip(button);
    return;
  }
  // Leaves out items picked in any slot, the tapped one included, matching by mid. With A, B and C
  // on offer and A picked, a second tap on that slot offers B and C as replacements.
  std::vector<Optional_Gift> offered;
  for (const Optional_Gift& item : listModel_.optional_gift) {
    bool taken = false;
    for (const Optional_Gift& pick : picks) taken = taken || pick.mid == item.mid;
    if (!taken) offered.push_back(item);
  }
  // Built on the first such tap and kept. The items and the block are set anew each time, since
  // both depend on the slot that was tapped.
  if (!propsView_) propsView_ = ZRJHOptionalGiftView::create();
  propsView_->setGiftArray(std::move(offered));
  // Taken as text now, because the button may be gone by the time an item is chosen; the pick can
  // then still be stored under the right slot.
  const std::string key = std::to_string(button.tag());
  // A table reload rebuilds the strip while the chooser is open, so the button is held weakly and
  // updated only if it still exists.
  auto weakButton = platform::weakSelf(&button);
  propsView_->setChooseBlock(platform::bindWeak(
      anchor_, [weakButton, key](ZRTimeLimitChildCell& row, const Optional_Gift& picked) {
        auto item = std::make_shared<Optional_Gift>(picked);
        item->state = 2;
        if (auto slot = weakButton.lock()) slot->setModel(AnyRewardItem(item));
        if (!row.listModel_.temporaryDic->is_object())
          row.listModel_.temporaryDic = platform::Json::object();
        // Stored under the slot's key, so a second choice for the same slot replaces the first and
        // the number of picks does not grow.
        platform::Json entry = platform::Json::object();
        platform::writeRecord(*item, entry);
        (*row.listModel_.temporaryDic)[key] = entry;
        // Comes last, since the page stores the map and reloads its table, which can bind this row
        // again. Later binds read the picks from the page's list.
        if (row.selectBlock_) row.selectBlock_(*row.listModel_.temporaryDic);
      }));
  propsView_->show();
}

// Landscape hands placement to a shared helper with the page's content view as host. Portrait
// works out the frame itself on the last window of the list, and shows nothing if no such window
// is open.
void ZRTimeLimitChildCell::showTip(ZRJHFixButton& button) {
  auto tip = std::make_shared<ZRFloatTipView>();
  tip->setModel(button.model());
  if (orientation_ == platform::DesignOrientation::Landscape) {
    // The host is the activity cell's content view, found by type.
    std::shared_ptr<platform::View> host;
    if (auto page = activities::enclosingViewOfType<ZRLimiltTimeGiftCell>(button))
      host = page->contentView();
    activities::showLandscapeRewardTip(host, button, tip);
    return;
  }
  const auto open = openWindowsOfClass(ActivityWindowClass::ZRPorPropsDiscountView);
  if (open.empty()) return;
  std::shared_ptr<platform::View> host = open.back();
  // The slot sits inside a scrolling strip in a scrolling table, so its position has to be
  // converted to the host's coordinates first.
  const platform::Rect inHost = button.convertRect(button.bounds(), host.get());
  const platform::Size size = tip->frame().size;
  double x = inHost.origin.x;
  double y = inHost.origin.y;
  const auto o = platform::DesignOrientation::Portrait;
  const double right = platform::designScale(o, kTipCanvas.width);
  const double bottom = platform::designScale(o, kTipCanvas.height);
  // At a scale of 1, a slot at x 300 with a tip 120 wide would reach 420, so x becomes 375 - 120 =
  // 255, and 235 after the shift.
  if (x + size.width > right) x = right - size.width;
  if (y + size.height > bottom) y = bottom - size.height;
  const double shift = platform::designScale(o, kTipShift);
  showFloatTip(host, tip, platform::Rect{platform::Point{x - shift, y - shift}, size});
}

// Builds the order from the row's own package and sends it up as an event. A package with free
// slots is held back until at least optional_num of them are filled.
void ZRTimeLimitChildCell::buyBtnClick() {
  const std::vector<Optional_Gift> picks = picksOf(listModel_);
  const bool choice = listModel_.is_all_fixed == 1;
  if (choice && static_cast<std::int64_t>(picks.size()) < listModel_.optional_num) {
    showTimeLimitHud("请先选择自选道具");
    return;
  }
  // The package id followed by the mid of each pick, split by bars: id "g1" with picks "m3" and
  // "m5" gives "g1|m3|m5". Packages without free slots send the id alone.
  std::string remarks = listModel_.good_id;
  if (choice) {
    for (const Optional_Gift& pick : picks) remarks += "|" + pick.mid;
  }
  if (!eventHandlerBlock_) return;
  // good_id is sent by itself as well, so the receiver need not cut it out of remarks.
  eventHandlerBlock_(SubviewEventBuy, SubviewBuyOrder{{"remarks", remarks},
                                                      {"good_id", listModel_.good_id},
                                                      {"money", listModel_.gift_money},
                                                      {"title", listModel_.gift_name}});
}

// ---- Page ------------------------------------------------------------------------

template <class Base>
TimeLimitPageBody<Base>::~TimeLimitPageBody() = default;

template <class Base>
void TimeLimitPageBody<Base>::drawIt() {
  // Has to run first: the code below places labels that belong to the base.
  Base::drawIt();
  constexpr auto o = kOrientation;
  const auto& content = this->contentView();
  countLabel_ = std::make_shared<platform::Label>();
  countLabel_->setTextColor(platform::Color::rgb255(242, 66, 66));
  countLabel_->setTextAlignment(platform::TextAlignment::Right);
  countLabel_->setFont(platform::Font::named("FZCuYuan-M03S", platform::designScale(o, 12)));
  content->addSubview(countLabel_);

  tableView_ = std::make_shared<platform::TableView>(platform::Rect::zero());
  tableView_->setBackgroundColor(platform::Color::clear());
  tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
  tableView_->setShowsVerticalScrollIndicator(false);
  tableView_->setBounces(false);
  tableView_->setContentInsetAdjustmentBehavior(platform::ContentInsetAdjustmentBehavior::Never);
  // The row height of 100 is given here and by the two delegate methods; the three must change
  // together.
  tableView_->setEstimatedRowHeight(platform::designScale(o, 100));
  tableView_->setRowHeight(platform::designScale(o, 100));
  tableView_->template registerClass<ZRTimeLimitChildCell>(kTimeLimitRowId);
  // Needs the page to be owned by a shared_ptr already, so drawIt cannot be called from the
  // constructor. The table gets weak pointers because the page owns the table.
  auto self = std::dynamic_pointer_cast<TimeLimitPageBody>(this->shared_from_this());
  tableView_->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
  tableView_->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
  content->addSubview(tableView_);

  const TimeLimitPageLayout& layout = timeLimitPageLayout(o);
  countLabel_->setFrame(platform::designRect(o, layout.count));
  // Landscape leaves the table without a size here, because its place depends on the rule label at
  // bind time.
  if constexpr (o == platform::DesignOrientation::Portrait) {
    this->bottomTipLabel()->setFrame(platform::designRect(o, layout.bottomTip));
    this->ruleLabel()->setFrame(platform::designRect(o, layout.rule));
    tableView_->setFrame(platform::designRect(o, layout.table));
  }
}

template <class Base>
void TimeLimitPageBody<Base>::binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                               long /*subViewIndex*/) {
  // A bind for another menu leaves the page exactly as it was, its list and texts included.
  if (menuId != kTimeLimitMenuId) return;
  constexpr auto o = kOrientation;
  // Cleared before the lookup, so a missing record does not leave the previous one in force for
  // the daily gift.
  timeLimitModel_.reset();
  if (const auto* record = menuRecord<ZRTimeLimitGiftModel>(data, kTimeLimitMenuId))
    timeLimitModel_ = *record;
  // A blank record stands in for a missing one, so the texts and the list below need no separate
  // branch.
  const ZRTimeLimitGiftModel model = timeLimitModel_.value_or(ZRTimeLimitGiftModel{});

  // Runs from the main queue after this bind, and reads timeLimitModel_ at that moment, not as it
  // is now. Bound weakly, so a page that has gone is skipped.
  platform::postWeak(platform::mainQueue(), this,
                     [](TimeLimitPageBody& cell) { cell.applyDayGift(); });

  if constexpr (o == platform::DesignOrientation::Portrait) {
    this->bottomTipLabel()->setAttributedText(offers::offerPortraitTip(model.rule_1));
    this->titleLabel()->setText(model.title);
    this->ruleLabel()->setAttributedText(DataFormatHelpers::attContentText(model.rule_2));
  } else {
    this->topTipLabel()->setText(model.rule_1);
    const auto& title = this->titleLabel();
    title->setText(model.title);
    // The huge bounds let the title take its natural width on one line; the label is then sized to
    // exactly that.
    const platform::Size fits = title->sizeThatFits(platform::Size{1e6, 1e6});
    const TimeLimitPageLayout& layout = timeLimitPageLayout(o);
    title->setFrame(platform::Rect{platform::Point{platform::designScale(o, layout.title.x),
                                                   platform::designScale(o, layout.title.y)},
                                   fits});
    this->ruleLabel()->setText(model.rule_2);
    // The table starts under the rule label and lines up with the title's left line. At a scale of
    // 1, x 30 and y 90 give a width of 545 - 30 - 65 = 450 and a height of 367 - 90 = 277.
    const double x = this->titleLeftLine()->frame().origin.x;
    const double y = this->ruleLabel()->frame().maxY();
    tableView_->setFrame(platform::Rect{
        platform::Point{x, y}, platform::Size{platform::designScale(o, layout.tableMaxX) - x -
                                                  platform::designScale(o, layout.tableTrailing),
                                              platform::designScale(o, layout.tableMaxY) - y}});
  }

  // A bind replaces the page's list, which is also where the select block keeps the picks. A
  // record without menu_info counts as having no packages.
  packages_ = model.menu_info ? model.menu_info->list : std::vector<TLList>{};
  if (!packages_.empty()) {
    this->nosetLabel()->setHidden(true);
    tableView_->setHidden(false);
    tableView_->reloadData();
    // A list with entries can only have come from menu_info, so the pointer is known to be set
    // here.
    const std::int64_t seconds = offers::refreshSeconds(model.menu_info->refresh_time);
    // With one second or less no countdown starts, and so no reload is requested from here.
    if (seconds > 1) {
      // Copied into the end callback, because the local record is gone by the time it runs.
      const std::string menu = model.menu_id;
      // The countdown is a shared object, so both callbacks hold the page weakly. Each tick
      // rewrites the count label; the end asks the receiver to reload this menu. A menu id of "2"
      // gives the timer name "2-timeLimit".
      ZRJHCountdown::shareInstance().time(
          static_cast<double>(seconds),
          platform::bindWeak(this,
                             [](TimeLimitPageBody& page, double remaining) {
                               page.countLabel_->setText(offers::timeLimitCountText(remaining));
                             }),
          platform::bindWeak(this,
                             [menu](TimeLimitPageBody& page, const std::string&) {
                               page.sendEvent(SubviewEventReload, menu);
                             }),
          menu + "-timeLimit");
    }
  } else {
    this->nosetLabel()->setHidden(false);
    tableView_->setHidden(true);
    // Reloaded although hidden, so the table drops the rows of the previous list.
    tableView_->reloadData();
  }
}

// Without a bound record the gift is drawn with the flag false, the same as for a day_gift_get of
// 0.
template <class Base>
void TimeLimitPageBody<Base>::applyDayGift() {
  offers::applyOfferDayGift(*this->dayGiftImage(), kOrientation,
                            timeLimitModel_ && timeLimitModel_->day_gift_get != 0);
}

// The helper takes the page as a ZRContentCell, so the shared pointer is cast to that first.
template <class Base>
void TimeLimitPageBody<Base>::dayGiftImageClick() {
  offers::claimOfferDayGift(std::dynamic_pointer_cast<ZRContentCell>(this->shared_from_this()),
                            this->dayGiftImage(), kOrientation,
                            timeLimitModel_ ? timeLimitModel_->menu_id : "");
}

template <class Base>
long TimeLimitPageBody<Base>::numberOfRowsInSection(platform::TableView&, long /*section*/) {
  return static_cast<long>(packages_.size());
}

template <class Base>
double TimeLimitPageBody<Base>::heightForRowAtIndexPath(platform::TableView&,
                                                        const platform::IndexPath&) {
  return platform::designScale(kOrientation, 100);
}

template <class Base>
double TimeLimitPageBody<Base>::estimatedHeightForRowAtIndexPath(platform::TableView&,
                                                                 const platform::IndexPath&) {
  return platform::designScale(kOrientation, 100);
}

// Hands out a reused row and binds it to the package at its index. A row index outside the list
// returns the row unbound instead of reading past the end.
template <class Base>
std::shared_ptr<platform::TableViewCell> TimeLimitPageBody<Base>::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto row = table.dequeueReusableCell<ZRTimeLimitChildCell>(kTimeLimitRowId, indexPath);
  if (!row || indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= packages_.size())
    return row;
  const size_t index = static_cast<size_t>(indexPath.row);
  // Set on each reuse, since the same row may now stand for another package. The index is
  // captured, not the row or the package, as both can change before the player picks.
  row->setSelectBlock(
      platform::bindWeak(this, [index](TimeLimitPageBody& page, const platform::Json& picks) {
        // The list may have been replaced by a shorter one while the chooser was open; the pick is
        // then dropped.
        if (index >= page.packages_.size()) return;
        page.packages_[index].temporaryDic = picks;
        // Binds the visible rows again from packages_, so the strip shows the stored picks.
        page.tableView_->reloadData();
      }));
  row->binData(packages_[index]);
  // Row events pass through unchanged; the page adds nothing to a buy order.
  row->setEventHandlerBlock(
      platform::bindWeak(this, [](TimeLimitPageBody& page, long type,
                                  const SubviewEventData& data) { page.sendEvent(type, data); }));
  return row;
}

// The method bodies are in this source file, so both bases have to be instantiated here for code
// that includes only the header to link.
template class TimeLimitPageBody<ZRRightViewCell>;
template class TimeLimitPageBody<ZRPorContentGiftCell>;

}  // namespace gamesdk
