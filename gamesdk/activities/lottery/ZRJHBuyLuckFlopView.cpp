/*
 * Builds a pop-up that sells card tokens and lists online-time rewards, laid out from one of two
 * constant tables in design units. create() draws everything once, the host then fills in rules,
 * callbacks, user and client, and show() presents the pop-up and loads the table. Buy taps leave
 * through buyBlock_ as an index, while a row's claim tap travels from the cell through its event
 * block to claim(), which calls the server. The reply comes back on the main queue and touches the
 * row through a weak pointer, because the table may recycle its cells.
 */
#include "gamesdk/activities/lottery/ZRJHBuyLuckFlopView.h"

#include <cinttypes>
#include <cstdio>

#include "gamesdk/activities/common/CallOnMain.h"
#include "gamesdk/activities/common/ClearRow.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/windows/content/ContentLook.h"
#include "gamesdk/windows/shared/ModalPresentation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextAttributes.h"

namespace gamesdk {
namespace {

using platform::Rect;
using platform::popup::scaled;

constexpr const char* kLuckFlopBoxPicture = "ZRDAXSDK.bundle/portrait/frame_luckflop";
constexpr const char* kLuckFlopClosePicture = "ZRDAXSDK.bundle/gifts/time_gift_selectclose";
constexpr const char* kLuckFlopButtonPicture = "ZRDAXSDK.bundle/gifts/time_btn_normal";
constexpr const char* kLuckFlopButtonOffPicture = "ZRDAXSDK.bundle/gifts/time_btn_disabled";
constexpr const char* kLuckFlopTitleFont = "YouSheBiaoTiHei";
constexpr platform::Color kLuckFlopBrown = platform::Color::rgb255(121, 94, 24);
constexpr platform::Color kLuckFlopRuleText = platform::Color::rgb255(136, 98, 69);

// Design units, landscape and portrait.
struct LuckFlopLayout {
  Rect backBg;
  Rect closeBtn;
  // Platinum one, platinum ten, supreme one, supreme ten: drawIt pairs these with its titles and
  // button fields by position, so the order must match there.
  Rect buttons[4];
  Rect table;
  double rowHeight;
};

// The buy buttons keep clear of the box picture's bottom border (at 253
// they sat on it). In portrait the box is centred on the 375-point pop-up
// (at -10 it reached past the screen's left edge) and the close button sits
// on its top right corner, still on screen.
constexpr LuckFlopLayout kLuckFlopLandscape{
    {0, 0, 360, 286},
    {345, 10, 36, 36},
    {{63, 246, 62, 30}, {130, 246, 62, 30}, {218, 246, 62, 30}, {285, 246, 62, 30}},
    {65, 50, 290, 160},
    50};
// (375 - 360) / 2 is 7.5, hence the box at x 7; the buy buttons and the table are the landscape
// ones moved right by the same 7.
constexpr LuckFlopLayout kLuckFlopPortrait{
    {7, 0, 360, 286},
    {335, 10, 36, 36},
    {{70, 246, 62, 30}, {137, 246, 62, 30}, {225, 246, 62, 30}, {292, 246, 62, 30}},
    {72, 50, 290, 160},
    44};

constexpr const LuckFlopLayout& luckFlopLayout(platform::DesignOrientation orientation) {
  return orientation == platform::DesignOrientation::Portrait ? kLuckFlopPortrait
                                                              : kLuckFlopLandscape;
}

// The text ends at x 220, where the button starts, and the button ends at 280, inside the 290-unit
// table.
constexpr Rect kLuckFlopRowText{0, 5, 220, 40};
constexpr Rect kLuckFlopRowButton{220, 12, 60, 26};

// White, filled and outlined in brown.
platform::AttributedString luckFlopOutlinedTitle(const char* text, double designSize) {
  platform::TextAttributes look;
  look.font = platform::Font::named(kLuckFlopTitleFont, scaled(designSize));
  look.foregroundColor = platform::Color::white();
  // Follows the UIKit convention: a negative width strokes the letters and still fills them, while
  // a positive one would leave only the outline.
  look.strokeWidth = -2;
  look.strokeColor = kLuckFlopBrown;
  return platform::AttributedString(text, look);
}

platform::AttributedString luckFlopBrownTitle(const char* text) {
  platform::TextAttributes look;
  look.font = platform::Font::named(kLuckFlopTitleFont, scaled(14));
  look.foregroundColor = kLuckFlopBrown;
  return platform::AttributedString(text, look);
}

// For online_times 30 and get_nums 2 the text is "在线30分钟，可获得2个白金令牌。". In UTF-8 the fixed
// characters take 42 bytes and a 64-bit number at most 20, so 83 bytes with the terminator is the
// longest result and nothing is cut at 160.
std::string luckFlopRuleText(const LFTime_rules& rule) {
  char text[160];
  std::snprintf(text, sizeof text, "在线%" PRId64 "分钟，可获得%" PRId64 "个白金令牌。",
                rule.online_times, rule.get_nums);
  return text;
}

}  // namespace

// ---- Row ---------------------------------------------------------------------

ZRJHLuckFlopSubViewCell::ZRJHLuckFlopSubViewCell(platform::TableViewCellStyle style,
                                                 std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
  activities::makeRowClear(*this);
  // The subviews are made once per cell; a recycled cell keeps them and binRuleData only changes
  // their content.
  drawIt();
}

ZRJHLuckFlopSubViewCell::~ZRJHLuckFlopSubViewCell() {
  // The button's handler reaches the row through this anchor, so the link is cut before the
  // members are destroyed.
  anchor_.expire();
}

void ZRJHLuckFlopSubViewCell::drawIt() {
  contentLabel_ = std::make_shared<platform::Label>(scaled(kLuckFlopRowText));
  contentLabel_->setFont(platform::Font::named("Helvetica", scaled(12)));
  contentLabel_->setTextColor(kLuckFlopRuleText);
  contentLabel_->setTextAlignment(platform::TextAlignment::Left);
  contentLabel_->setNumberOfLines(0);
  contentView()->addSubview(contentLabel_);

  getBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  getBtn_->setFrame(scaled(kLuckFlopRowButton));
  // Bound through the anchor because drawIt runs inside the constructor, when no shared_ptr owns
  // the row yet and a weak pointer to it cannot be had.
  getBtn_->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(anchor_.weak(), [](ZRJHLuckFlopSubViewCell& row, platform::Control&) {
        row.getBtnClick();
      }));
  contentView()->addSubview(getBtn_);
}

// Must set title, picture and touches on each path, since a recycled row still carries the look of
// the rule it showed before.
void ZRJHLuckFlopSubViewCell::binRuleData(const LFTime_rules& rule) {
  model_ = rule;
  contentLabel_->setText(luckFlopRuleText(rule));
  // Touches go off first and come back only for is_get 1, so the two other looks cannot be tapped.
  getBtn_->setUserInteractionEnabled(false);
  if (rule.is_get == 1) {
    getBtn_->setAttributedTitle(luckFlopOutlinedTitle("领 取", 14), platform::ControlState::Normal);
    getBtn_->setBackgroundImage(platform::Image::named(kLuckFlopButtonPicture),
                                platform::ControlState::Normal);
    getBtn_->setUserInteractionEnabled(true);
    return;
  }
  // is_get 2 reads "已领取"; any value besides 1 and 2, including 0, reads "未达成".
  getBtn_->setAttributedTitle(luckFlopBrownTitle(rule.is_get == 2 ? "已领取" : "未达成"),
                              platform::ControlState::Normal);
  getBtn_->setBackgroundImage(platform::Image::named(kLuckFlopButtonOffPicture),
                              platform::ControlState::Normal);
}

// Does nothing until a block is set. The pop-up's block ignores both arguments and uses the rule
// it captured when the row was bound.
void ZRJHLuckFlopSubViewCell::getBtnClick() {
  if (eventHandlerBlock_) eventHandlerBlock_(12, std::to_string(model_.online_times));
}

// Gives the button the same look as binRuleData does for is_get 2, without binding the row again.
void ZRJHLuckFlopSubViewCell::showClaimed() {
  getBtn_->setUserInteractionEnabled(false);
  getBtn_->setAttributedTitle(luckFlopBrownTitle("已领取"), platform::ControlState::Normal);
  getBtn_->setBackgroundImage(platform::Image::named(kLuckFlopButtonOffPicture),
                              platform::ControlState::Normal);
}

// ---- Pop-up ------------------------------------------------------------------

std::shared_ptr<ZRJHBuyLuckFlopView> ZRJHBuyLuckFlopView::create() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Drawing is a second step because drawIt binds handlers and table sources weakly to this view,
  // which needs the shared_ptr to exist already.
  auto view = std::make_shared<ZRJHBuyLuckFlopView>(Key{});
  view->drawIt();
  return view;
}

ZRJHBuyLuckFlopView::ZRJHBuyLuckFlopView(Key) : View(Rect::zero()) {}

ZRJHBuyLuckFlopView::~ZRJHBuyLuckFlopView() = default;

void ZRJHBuyLuckFlopView::drawIt() {
  // Read once and kept: the row height later comes from the same field, so a rotation while the
  // pop-up is open cannot mix the two layouts.
  orientation_ = platform::popup::isLandscape() ? platform::DesignOrientation::Landscape
                                                : platform::DesignOrientation::Portrait;
  const LuckFlopLayout& layout = luckFlopLayout(orientation_);

  backBg_ = std::make_shared<platform::ImageView>();
  backBg_->setImageNamed(kLuckFlopBoxPicture);
  backBg_->setUserInteractionEnabled(true);
  backBg_->setFrame(scaled(layout.backBg));

  closeBtn_ = std::make_shared<platform::Button>();
  closeBtn_->setBackgroundImage(platform::Image::named(kLuckFlopClosePicture),
                                platform::ControlState::Normal);
  closeBtn_->setFrame(scaled(layout.closeBtn));
  // The view owns the button and the button owns the handler, so the handler holds the view
  // weakly; a strong reference would be a cycle that never frees the pop-up.
  closeBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                       platform::bindWeak(this, [](ZRJHBuyLuckFlopView& self, platform::Control&) {
                         self.dissmiss();
                       }));

  const char* titles[4] = {"买1个", "买10个", "买1个", "买10个"};
  // Pointers to the fields, so that the loop below can fill the four members by index.
  std::shared_ptr<platform::Button>* buttons[4] = {&baijinOne_, &baijinTen_, &zhizunOne_,
                                                   &zhizunTen_};
  for (int i = 0; i < 4; ++i) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setBackgroundImage(platform::Image::named(kLuckFlopButtonPicture),
                               platform::ControlState::Normal);
    button->setAttributedTitle(luckFlopOutlinedTitle(titles[i], 16),
                               platform::ControlState::Normal);
    button->setFrame(scaled(layout.buttons[i]));
    button->addTarget(
        platform::ControlEvents::TouchUpInside,
        platform::bindWeak(this, [](ZRJHBuyLuckFlopView& self, platform::Control& sender) {
          self.buyButtonClick(sender);
        }));
    *buttons[i] = std::move(button);
  }

  tableView_ = std::make_shared<platform::TableView>(scaled(layout.table));
  setUpContentList(*tableView_, scaled(layout.rowHeight));
  // The identifier must be the same text that cellForRowAtIndexPath dequeues with.
  tableView_->registerClass<ZRJHLuckFlopSubViewCell>("ZRJHLuckFlopSubViewCell");
  // The table gets weak pointers, since the pop-up already owns the table.
  tableView_->setDataSource(
      std::weak_ptr<platform::TableViewDataSource>(platform::weakSelf(this).lock()));
  tableView_->setDelegate(
      std::weak_ptr<platform::TableViewDelegate>(platform::weakSelf(this).lock()));

  // Added from back to front: the box picture comes first so that the buttons and the table lie on
  // top of it.
  addSubview(backBg_);
  addSubview(closeBtn_);
  for (auto* button : buttons) addSubview(*button);
  addSubview(tableView_);
  addSubview(closeBtn_);
}

// Only stores the list. The rows appear with the reload in show(), so the rules belong before that
// call.
void ZRJHBuyLuckFlopView::setRuleArray(std::vector<LFTime_rules> rules) {
  ruleArray_ = std::move(rules);
}

void ZRJHBuyLuckFlopView::show() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // The returned cover is kept because dissmiss() has to hand it back for removal.
  coverView_ = modal::present(shared_from_this(), modal::kTokenPurchaseStyle);
  tableView_->reloadData();
}

void ZRJHBuyLuckFlopView::dissmiss() {
  PLATFORM_ASSERT_MAIN_THREAD();
  modal::dismiss({coverView_, closeBtn_, shared_from_this()});
}

// Finds the sender by address and reports its position: a tap on zhizunOne_ gives 2. Without a
// buyBlock_ the tap has no effect.
void ZRJHBuyLuckFlopView::buyButtonClick(const platform::Control& sender) {
  const platform::Control* buttons[4] = {baijinOne_.get(), baijinTen_.get(), zhizunOne_.get(),
                                         zhizunTen_.get()};
  for (std::int64_t index = 0; index < 4; ++index) {
    if (buttons[index] != &sender) continue;
    if (buyBlock_) buyBlock_(index);
    return;
  }
}

long ZRJHBuyLuckFlopView::numberOfRowsInSection(platform::TableView&, long) {
  return static_cast<long>(ruleArray_.size());
}

std::shared_ptr<platform::TableViewCell> ZRJHBuyLuckFlopView::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto row =
      table.dequeueReusableCell<ZRJHLuckFlopSubViewCell>("ZRJHLuckFlopSubViewCell", indexPath);
  // A cell has to be returned in any case, so a failed dequeue yields a plain empty one.
  if (!row) return std::make_shared<platform::TableViewCell>();
  const auto index = static_cast<size_t>(indexPath.row);
  // Covers a list that became shorter after the table last counted its rows; the row is then
  // returned unbound.
  if (index >= ruleArray_.size()) return row;
  // Copied, because the block below outlives this call and setRuleArray may replace the vector
  // before the claim is tapped.
  const LFTime_rules rule = ruleArray_[index];
  row->binRuleData(rule);
  // Weak, since the block is stored in the row itself and a strong pointer would keep the row
  // alive for good.
  const std::weak_ptr<ZRJHLuckFlopSubViewCell> weakRow = row;
  // Set again on each bind, so a recycled row claims the rule it shows now and not an earlier one.
  row->setEventHandlerBlock(
      platform::bindWeak(this, [weakRow, rule](ZRJHBuyLuckFlopView& self, long,
                                               const std::string&) { self.claim(rule, weakRow); }));
  return row;
}

double ZRJHBuyLuckFlopView::heightForRowAtIndexPath(platform::TableView&,
                                                    const platform::IndexPath&) {
  return scaled(luckFlopLayout(orientation_).rowHeight);
}

double ZRJHBuyLuckFlopView::estimatedHeightForRowAtIndexPath(platform::TableView& table,
                                                             const platform::IndexPath& indexPath) {
  return heightForRowAtIndexPath(table, indexPath);
}

void ZRJHBuyLuckFlopView::claim(const LFTime_rules& rule,
                                const std::weak_ptr<ZRJHLuckFlopSubViewCell>& row) {
  // Without a client or a user the claim ends here with no request, so the host has to set both
  // before rows are tapped.
  if (!viewModel_ || !userInfo_) return;
  char goodId[32];
  // The good id is the minutes as decimal text, 30 becoming "30"; 32 bytes hold the longest 64-bit
  // number, 20 characters and the terminator.
  std::snprintf(goodId, sizeof goodId, "%" PRId64, rule.online_times);
  // The success handler is bound weakly and moved to the main queue: if the pop-up is gone when
  // the reply comes, neither the row nor getBlock_ is touched. A failed claim leaves the row as it
  // was.
  viewModel_->getLuckflopWithMenuID(
      "19", goodId, "1", *userInfo_,
      [onClaimed =
           platform::bindWeak(this,
                              [row, minutes = rule.online_times](ZRJHBuyLuckFlopView& self) {
                                // The row may show another rule by now: turn it only when it
                                // still shows this claim's rule.
                                if (auto shown = row.lock())
                                  if (shown->model().online_times == minutes) shown->showClaimed();
                                // Runs even if the row has been recycled or freed, because the
                                // claim itself succeeded.
                                if (self.getBlock_) self.getBlock_();
                              })](const platform::Json&) { activities::callOnMain(onClaimed); },
      [](const std::optional<std::string>&) {});
}

}  // namespace gamesdk
