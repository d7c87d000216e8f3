/*
 * Shows one draw rule as a row of text with a claim button, and sends the claim. create lays the
 * row out, setRule then fills it, and a tap runs getBtnClick, which passes the stored rule's ID to
 * the view model. A successful reply does not touch the row: it raises a reload event through the
 * block, and the button keeps its look until a later setRule.
 */
#include "gamesdk/activities/lottery/ZRBugDescView.h"

#include "gamesdk/service/api/ZREventHandleViewModel.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace gamesdk {

namespace {

using platform::Rect;

constexpr const char* kBugRuleButtonOn = "ZRDAXSDK.bundle/mall/btn_buggift_normal";
constexpr const char* kBugRuleButtonOff = "ZRDAXSDK.bundle/mall/btn_buggift_disable";

// A row's text and button in design units on its canvas; the portrait
// panel is wider.
struct BugRuleRowLayout {
  Rect desc;
  Rect button;
};
// The button starts where the text ends: 8 + 122 = 130 in landscape, 8 + 142 = 150 in portrait.
// Widening the text means moving the button.
constexpr BugRuleRowLayout kBugRuleRowLandscape{{8, 0, 122, 25}, {130, 3, 45, 18}};
constexpr BugRuleRowLayout kBugRuleRowPortrait{{8, 0, 142, 25}, {150, 3, 45, 18}};
constexpr double kBugRuleFontSize = 9;

platform::Color bugRuleTitleColor(bool on) {
  return on ? platform::Color::rgb255(143, 62, 13) : platform::Color::rgb255(89, 89, 89);
}

}  // namespace

// A non-empty online_times picks the timed wording: "30" with get_nums 2 gives "在线30分钟：抽奖2次", an
// empty one "立即获得：抽奖2次". The string is not parsed, so "0" counts as timed too.
std::string bugRuleText(const BTRules& rule) {
  const std::string draws = std::to_string(rule.get_nums);
  if (!rule.online_times.empty()) return "在线" + rule.online_times + "分钟：抽奖" + draws + "次";
  return "立即获得：抽奖" + draws + "次";
}

std::shared_ptr<ZRBugDescView> ZRBugDescView::create(platform::DesignOrientation orientation,
                                                     const platform::Rect& frame) {
  auto row = std::make_shared<ZRBugDescView>(Key{}, orientation, frame);
  // Runs once the shared_ptr exists, since drawIt binds the button weakly to the row.
  row->drawIt();
  return row;
}

ZRBugDescView::ZRBugDescView(Key, platform::DesignOrientation orientation,
                             const platform::Rect& frame)
    : platform::View(frame), orientation_(orientation) {}

ZRBugDescView::~ZRBugDescView() = default;

const std::shared_ptr<ZREventHandleViewModel>& ZRBugDescView::handleModel() {
  if (!handleModel_) handleModel_ = std::make_shared<ZREventHandleViewModel>();
  return handleModel_;
}

void ZRBugDescView::drawIt() {
  const BugRuleRowLayout& layout = orientation_ == platform::DesignOrientation::Portrait
                                       ? kBugRuleRowPortrait
                                       : kBugRuleRowLandscape;
  const double fontSize = platform::designScale(orientation_, kBugRuleFontSize);
  desc_ = std::make_shared<platform::Label>(platform::designRect(orientation_, layout.desc));
  desc_->setFont(platform::Font::named("Helvetica", fontSize));
  desc_->setTextColor(platform::Color::rgb255(164, 70, 56));
  desc_->setTextAlignment(platform::TextAlignment::Left);
  addSubview(desc_);

  getBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  getBtn_->setFrame(platform::designRect(orientation_, layout.button));
  getBtn_->setTitle(std::string("领取"), platform::ControlState::Normal);
  getBtn_->setTitleColor(bugRuleTitleColor(true), platform::ControlState::Normal);
  getBtn_->setBackgroundImage(platform::Image::named(kBugRuleButtonOn),
                              platform::ControlState::Normal);
  getBtn_->titleLabel()->setFont(platform::Font::named("FZCuYuan-M03S", fontSize));
  // With both touch-up events taken, a finger that slides off the button before lifting still
  // claims. The weak binding avoids a cycle, because the row owns the button that holds this
  // handler.
  getBtn_->addTarget(
      platform::ControlEvents::TouchUpInside | platform::ControlEvents::TouchUpOutside,
      platform::bindWeak(this,
                         [](ZRBugDescView& self, platform::Control&) { self.getBtnClick(); }));
  addSubview(getBtn_);
}

void ZRBugDescView::setRule(const BTRules& rule) {
  rule_ = rule;
  desc_->setText(bugRuleText(rule));
  const bool open = rule.is_open == 1;
  // is_get counts only while the rule is open: is_open 1 with is_get 1 reads 已领取, but is_open 0
  // with is_get 1 reads 领取. Both are disabled; only is_open 1 without is_get 1 can be tapped.
  const bool claimed = open && rule.is_get == 1;
  const bool on = open && !claimed;
  getBtn_->setTitle(std::string(claimed ? "已领取" : "领取"), platform::ControlState::Normal);
  getBtn_->setEnabled(on);
  getBtn_->setTitleColor(bugRuleTitleColor(on), platform::ControlState::Normal);
  getBtn_->setBackgroundImage(platform::Image::named(on ? kBugRuleButtonOn : kBugRuleButtonOff),
                              platform::ControlState::Normal);
}

void ZRBugDescView::getBtnClick() {
  if (!userInfo_) return;
  // The reply forwards through the block itself: a row rebuilt away by a
  // re-bind while the claim runs still delivers the reload.
  auto forward = eventHandlerBlock_;
  handleModel()->getpropBugsnumWithID(
      rule_.ID, *userInfo_,
      [forward](const platform::Json&) {
        // The reply's content is not read: success alone causes the reload. With no block set, the
        // claim is still sent but no event follows.
        if (!forward) return;
        platform::mainQueue()->async([forward] { forward(SubviewEventReload, std::string("15")); });
      },
      [](const std::optional<std::string>&) {});
}

}  // namespace gamesdk
