/*
 * Adds a two-part switch to the portrait questionnaire page and registers both pages and the
 * invitation pop-up. drawIt() builds the switch hidden; each bind for the page's menu reads the
 * stored sub-menus again to decide whether it shows, then hands the record to the shared flow.
 * drawIt() must run before such a bind, because updateSwitch() uses switchBg_ without a check.
 */
#include "gamesdk/activities/service/ZRQuestionnAireCell.h"

#include <nlohmann/json.hpp>

#include "gamesdk/activities/service/ZRJHQuestionPopView.h"
#include "gamesdk/service/QueuePopups.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "gamesdk/windows/content/ZRContentCellRegistry.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/values/RecordMapper.h"

namespace gamesdk {

namespace {

platform::AttributedString questionSwitchTitle(const char* text, platform::Color color) {
  platform::TextAttributes attributes;
  attributes.font = platform::Font::named(
      "YouSheBiaoTiHei", platform::designScale(platform::DesignOrientation::Portrait, 12));
  attributes.foregroundColor = color;
  return platform::AttributedString(text, attributes);
}

}  // namespace

ZRQuestionnAireCell::~ZRQuestionnAireCell() = default;
ZRPorQuestionnAireCell::~ZRPorQuestionnAireCell() = default;

void ZRPorQuestionnAireCell::drawIt() {
  QuestionnaireFlow<ZRPorContentGiftCell>::drawIt();
  const auto& content = contentView();
  switchBg_ = std::make_shared<platform::ImageView>(platform::designRect(
      platform::DesignOrientation::Portrait, platform::Rect{195, 18, 145, 34}));
  switchBg_->setImageNamed("ZRDAXSDK.bundle/gifts/bg_day_switch");
  // Taps have to pass through this image view to reach the buttons added to it.
  switchBg_->setUserInteractionEnabled(true);
  switchBg_->setHidden(true);
  content->addSubview(switchBg_);

  switchBtn0_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  switchBtn0_->setFrame(
      platform::designRect(platform::DesignOrientation::Portrait, platform::Rect{3, 3, 68, 28}));
  switchBtn0_->setAttributedTitle(questionSwitchTitle("泽恩商城", platform::Color::white()),
                                  platform::ControlState::Normal);
  // The cell owns the button, so a strong capture of the cell in the handler would keep both alive
  // for good.
  switchBtn0_->addTarget(platform::ControlEvents::TouchUpInside,
                         platform::bindWeak(platform::weakSelf(this),
                                            [](ZRPorQuestionnAireCell& cell, platform::Control&) {
                                              cell.switchBtnClick();
                                            }));
  switchBg_->addSubview(switchBtn0_);

  switchBtn1_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
  // The two halves fill the 145-unit background evenly: 3 + 68 = 71, a gap of 3, then 74 + 68 =
  // 142, which leaves 3 at the right edge.
  switchBtn1_->setFrame(
      platform::designRect(platform::DesignOrientation::Portrait, platform::Rect{74, 3, 68, 28}));
  switchBtn1_->setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/day_switch_btn"),
                                  platform::ControlState::Normal);
  switchBtn1_->setAttributedTitle(
      questionSwitchTitle("问卷调查", platform::Color::rgb255(127, 78, 36)),
      platform::ControlState::Normal);
  // Marks the page already on screen, so this half gets no target.
  switchBtn1_->setSelected(true);
  switchBg_->addSubview(switchBtn1_);
}

void ZRPorQuestionnAireCell::binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                              long subViewIndex) {
  // Any other menu leaves both the switch and the flow as they were.
  if (menuId != "9") return;
  updateSwitch();
  QuestionnaireFlow<ZRPorContentGiftCell>::binDataWithEvent(menuId, data, subViewIndex);
}

void ZRPorQuestionnAireCell::updateSwitch() {
  bool coinShop = false;
  bool questionnaire = false;
  const auto stored = platform::UserDefaults::standardUserDefaults().arrayForKey("kextraMenuArray");
  if (stored && stored->is_array()) {
    for (const auto& element : *stored) {
      // An entry that is not an object is passed over and does not spoil the rest of the list.
      if (!element.is_object()) continue;
      const auto entry = platform::recordFrom<List>(element);
      coinShop = coinShop || entry.ID == "211";
      questionnaire = questionnaire || entry.ID == "21";
    }
  }
  // Both flags are needed, in whatever order the entries come: a list with only "21" hides the
  // switch, as does a missing list, since there would be no second page to go to.
  switchBg_->setHidden(!(coinShop && questionnaire));
}

void ZRPorQuestionnAireCell::switchBtnClick() {
  sendDaySelect(0);
}

void installQuestionnaireCells() {
  auto& registry = ZRContentCellRegistry::shared();
  registry.install<ZRQuestionnAireCell>("ZRQuestionnAireCell");
  registry.install<ZRPorQuestionnAireCell>("ZRPorQuestionnAireCell");
  // The queue gets a factory and not a pop-up, so a view is created only when the factory is
  // called.
  installQueuePopups({.question = []() -> std::shared_ptr<ZRJHQuestionPopup> {
    return ZRJHQuestionPopView::create();
  }});
}

}  // namespace gamesdk
