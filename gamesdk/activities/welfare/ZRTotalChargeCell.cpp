#include "gamesdk/activities/welfare/ZRTotalChargeCell.h"

#include "gamesdk/activities/common/ActivityTexts.h"
#include "gamesdk/activities/common/DayGiftLook.h"
#include "gamesdk/activities/welfare/WelfareCellSupport.h"
#include "gamesdk/common/DataFormatHelpers.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/windows/content/ContentLook.h"
#include "gamesdk/windows/content/ZRPorPrivilegeMenuController.h"
#include "gamesdk/windows/content/ZRPorPrivilegeRightVc.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

namespace gamesdk {

namespace {

constexpr const char* kTotalChargeMenuId = "6";
constexpr size_t kTotalChargeTabs = 6;
constexpr double kTotalChargeTabWidth = 78;

const TCList* totalChargeActivity(const ZRTotalChargeModel& record, long index) {
  if (!record.menu_info || index < 0 || static_cast<size_t>(index) >= record.menu_info->list.size())
    return nullptr;
  return &record.menu_info->list[static_cast<size_t>(index)];
}

bool totalChargeHasActivities(const std::optional<ZRTotalChargeModel>& record) {
  return record && record->menu_info && !record->menu_info->list.empty();
}

std::shared_ptr<platform::Label> totalChargeBadgeLabel(const platform::Rect& frame,
                                                       double fontSize) {
  auto label = std::make_shared<platform::Label>(frame);
  label->setFont(platform::Font::named("FZCuYuan-M03S", fontSize));
  label->setTextColor(platform::Color::rgb255(242, 66, 66));
  label->setTextAlignment(platform::TextAlignment::Right);
  return label;
}

}  // namespace

std::string totalChargeCountdownKey(bool portrait, const std::string& menuId,
                                    const TCList& activity) {
  return portrait ? menuId + "-" + activity.title + activity.ID
                  : menuId + "-" + activity.ID + activity.title;
}

platform::AttributedString totalChargeAmountText(const std::string& totalMoney, double fontSize) {
  const platform::TextRange red{5, platform::AttributedString(totalMoney).length() + 1};
  return activities::redRangeText(
      "累计充值：" + totalMoney + "元", platform::Font::named("FZCuYuan-M03S", fontSize),
      platform::Color::rgb255(85, 53, 61), red, platform::Color::rgb255(242, 66, 66));
}

platform::AttributedString totalChargeCountdownText(double seconds, bool portrait) {
  const auto o =
      portrait ? platform::DesignOrientation::Portrait : platform::DesignOrientation::Landscape;
  const std::string text = activities::activityEndText(seconds);
  return activities::redRangeText(
      text, platform::Font::named("FZCuYuan-M03S", platform::designScale(o, 12)),
      platform::Color::rgb255(85, 53, 61), activities::rangeToEnd(text, 5),
      platform::Color::rgb255(242, 66, 66));
}

// ---- ZRTCMenuBtn -----------------------------------------------------------

ZRTCMenuBtn::ZRTCMenuBtn(const platform::Rect& frame) : platform::Button(frame) {
  setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/btn_tc_unselected"),
                     platform::ControlState::Normal);
  setBackgroundImage(platform::Image::named("ZRDAXSDK.bundle/gifts/btn_tc_selected"),
                     platform::ControlState::Selected);
  setTitleColor(platform::Color::rgb255(103, 81, 48), platform::ControlState::Normal);
  setTitleColor(platform::Color::rgb255(85, 53, 61), platform::ControlState::Selected);
  titleLabel()->setFont(platform::Font::named("YouSheBiaoTiHei", platform::scaleForLandscape(12)));
}

ZRTCMenuBtn::~ZRTCMenuBtn() = default;

void ZRTCMenuBtn::setModel(const TCList& activity) {
  model_ = activity;
  setTitle(activity.title, platform::ControlState::Normal);
}

// ---- ZRTotalChargeCell ------------------------------------------------------

ZRTotalChargeCell::~ZRTotalChargeCell() = default;

void ZRTotalChargeCell::drawIt() {
  ZRRightViewCell::drawIt();
  const auto& content = contentView();
  const platform::Rect title = titleLabel()->frame();
  ruleLabel()->setFrame(platform::Rect{
      platform::Point{title.origin.x, title.maxY() + platform::scaleForLandscape(5)},
      platform::Size{
          platform::scaleForLandscape(545) - title.origin.x - platform::scaleForLandscape(65),
          platform::scaleForLandscape(25)}});

  scrollView_ = std::make_shared<platform::ScrollView>(platform::Rect{
      platform::Point{title.origin.x + platform::scaleForLandscape(12),
                      platform::scaleForLandscape(120)},
      platform::Size{platform::scaleForLandscape(479), platform::scaleForLandscape(23)}});
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setContentSize(
      platform::Size{platform::scaleForLandscape(479), platform::scaleForLandscape(23)});
  content->addSubview(scrollView_);
  for (size_t i = 0; i < kTotalChargeTabs; ++i) {
    auto tab = std::make_shared<ZRTCMenuBtn>(platform::designRect(
        platform::DesignOrientation::Landscape,
        {kTotalChargeTabWidth * static_cast<double>(i), 0, kTotalChargeTabWidth, 23}));
    tab->setSelected(i == 0);
    tab->setHidden(true);
    tab->addTarget(platform::ControlEvents::TouchUpInside,
                   platform::bindWeak(this, [](ZRTotalChargeCell& cell, platform::Control& sender) {
                     cell.tapTCPropsView(static_cast<ZRTCMenuBtn&>(sender));
                   }));
    scrollView_->addSubview(tab);
    menuArray_.push_back(tab);
  }

  moneyBg_ = welfare::pictureView(
      "ZRDAXSDK.bundle/gifts/time_titlebg_right",
      platform::designRect(platform::DesignOrientation::Landscape, {321, 76, 159, 20}));
  content->addSubview(moneyBg_);
  moneyLabel_ = totalChargeBadgeLabel(
      platform::designRect(platform::DesignOrientation::Landscape, {0, 0, 149, 20}),
      platform::scaleForLandscape(12));
  moneyBg_->addSubview(moneyLabel_);
  countBg_ = welfare::pictureView(
      "ZRDAXSDK.bundle/gifts/time_titlebg_right",
      platform::designRect(platform::DesignOrientation::Landscape, {321, 98, 159, 20}));
  content->addSubview(countBg_);
  countLabel_ = totalChargeBadgeLabel(
      platform::designRect(platform::DesignOrientation::Landscape, {0, 0, 149, 20}),
      platform::scaleForLandscape(12));
  countBg_->addSubview(countLabel_);

  const platform::Rect line = titleLeftLine()->frame();
  const double stripBottom = scrollView_->frame().maxY();
  addTierTable(platform::Rect{platform::Point{line.origin.x, stripBottom},
                              platform::Size{platform::scaleForLandscape(545) - line.origin.x -
                                                 platform::scaleForLandscape(65),
                                             platform::scaleForLandscape(367) - stripBottom}});
}

void ZRTotalChargeCell::binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                         long /*subViewIndex*/) {
  if (menuId != kTotalChargeMenuId) return;
  tcmodel_.reset();
  if (const auto* record = menuRecord<ZRTotalChargeModel>(data, kTotalChargeMenuId))
    tcmodel_ = *record;
  const ZRTotalChargeModel model = tcmodel_.value_or(ZRTotalChargeModel{});
  topTipLabel()->setText(model.rule_1);
  titleLabel()->setText(model.title);
  platform::postWeak(platform::mainQueue(), this, [](ZRTotalChargeCell& cell) {
    const bool claimed = cell.tcmodel_ && cell.tcmodel_->day_gift_get != 0;
    auto look = activities::dayGiftLook(activities::DayGiftCell::Holiday, false, claimed);
    look.toFront = true;
    activities::applyDayGiftLook(*cell.dayGiftImage(), look, false);
  });
  titleLabel()->setFrame(platform::Rect{
      platform::Point{platform::scaleForLandscape(30), platform::scaleForLandscape(62)},
      titleLabel()->sizeThatFits(platform::Size{0, 0})});

  if (!totalChargeHasActivities(tcmodel_)) {
    nosetLabel()->setHidden(false);
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             scrollView_, moneyBg_, countBg_, tableView()})
      view->setHidden(true);
    return;
  }
  for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
           scrollView_, moneyBg_, countBg_, tableView()})
    view->setHidden(false);
  nosetLabel()->setHidden(true);
  const auto& activities = model.menu_info->list;
  scrollView_->setContentSize(platform::Size{
      platform::scaleForLandscape(kTotalChargeTabWidth * static_cast<double>(activities.size())),
      platform::scaleForLandscape(28)});

  // A bind that hides the selected tab shows the first one.
  bool selectedShown = false;
  for (size_t i = 0; i < menuArray_.size(); ++i)
    if (menuArray_[i]->isSelected() && i < activities.size()) selectedShown = true;
  std::vector<std::shared_ptr<ZRTCMenuBtn>> timed;
  for (size_t i = 0; i < menuArray_.size(); ++i) {
    const auto& tab = menuArray_[i];
    if (i >= activities.size()) {
      tab->setHidden(true);
      continue;
    }
    tab->setHidden(false);
    tab->setModel(activities[i]);
    if (activities[i].refresh_time > 0) timed.push_back(tab);
    if (tab->isSelected() || (!selectedShown && i == 0)) tapTCPropsView(*tab);
  }

  for (const auto& tab : timed) {
    const TCList activity = *tab->model();
    auto self = std::static_pointer_cast<ZRTotalChargeCell>(shared_from_this());
    std::weak_ptr<ZRTotalChargeCell> weak = self;
    ZRJHCountdown::shareInstance().time(
        static_cast<double>(activity.refresh_time),
        [self, tab](double remaining) {
          if (tab->isSelected())
            self->countLabel_->setAttributedText(totalChargeCountdownText(remaining, false));
        },
        [weak, id = activity.ID](const std::string&) {
          if (auto cell = weak.lock()) cell->sendEvent(SubviewEventReload, id);
        },
        totalChargeCountdownKey(false, model.menu_id, activity));
  }
}

void ZRTotalChargeCell::tapTCPropsView(ZRTCMenuBtn& tab) {
  for (const auto& other : menuArray_) other->setSelected(other.get() == &tab);
  if (!tab.model()) return;
  const TCList& activity = *tab.model();
  ruleLabel()->setText(activity.content);
  showTiers(activity);
  moneyLabel_->setAttributedText(
      totalChargeAmountText(activity.total_money, platform::scaleForLandscape(12)));
  countLabel_->setHidden(activity.refresh_time == 0);
  countBg_->setHidden(activity.refresh_time == 0);
}

void ZRTotalChargeCell::dayGiftImageClick() {
  auto look = activities::dayGiftLook(activities::DayGiftCell::Holiday, false, true);
  welfare::claimDayGift(std::static_pointer_cast<ZRContentCell>(shared_from_this()), dayGiftImage(),
                        tcmodel_ ? tcmodel_->menu_id : std::string(), look, false);
}

// ---- ZRPorTotalChargeCell ---------------------------------------------------

ZRPorTotalChargeCell::~ZRPorTotalChargeCell() = default;

const std::shared_ptr<ZRPorPrivilegeMenuController>& ZRPorTotalChargeCell::propsMenuVC() {
  if (!propsMenuVC_) {
    propsMenuVC_ = std::make_shared<ZRPorPrivilegeMenuController>();
    propsMenuVC_->setSelectBlock(platform::bindWeak(
        this, [](ZRPorTotalChargeCell& cell, long row) { cell.selectRow(row); }));
  }
  return propsMenuVC_;
}

const std::shared_ptr<ZRPorPrivilegeRightVc>& ZRPorTotalChargeCell::rightDataVC() {
  if (!rightDataVC_) {
    rightDataVC_ = std::make_shared<ZRPorPrivilegeRightVc>();
    rightDataVC_->setEventHandlerBlock(
        platform::bindWeak(this, [](ZRPorTotalChargeCell& cell, long type,
                                    const SubviewEventData& data) { cell.sendEvent(type, data); }));
  }
  return rightDataVC_;
}

void ZRPorTotalChargeCell::drawIt() {
  ZRPorContentGiftCell::drawIt();
  const auto& content = contentView();
  contentBg_ = welfare::pictureView(
      "ZRDAXSDK.bundle/portrait/bg_privilegift",
      platform::designRect(platform::DesignOrientation::Portrait, {25, 95, 320, 378}));
  content->addSubview(contentBg_);
  menuContainer_ = std::make_shared<platform::View>(
      platform::designRect(platform::DesignOrientation::Portrait, {3, 3, 43, 378}));
  menuContainer_->setMaskPath(platform::RoundedRect{
      platform::designRect(platform::DesignOrientation::Portrait, {0, 0, 43, 372}),
      platform::RectCorner::TopLeft | platform::RectCorner::BottomLeft, platform::Size{22, 22}});
  contentBg_->addSubview(menuContainer_);
  auto menuTable = propsMenuVC()->tableView();
  menuTable->setFrame(platform::designRect(platform::DesignOrientation::Portrait, {0, 0, 43, 378}));
  menuContainer_->addSubview(menuTable);
  auto rightTable = rightDataVC()->tableView();
  rightTable->setFrame(
      platform::designRect(platform::DesignOrientation::Portrait, {45, 0, 275, 378}));
  contentBg_->addSubview(rightTable);

  moneyBg_ = welfare::pictureView(
      "ZRDAXSDK.bundle/gifts/time_titlebg_right",
      platform::designRect(platform::DesignOrientation::Portrait, {185, 34, 159, 16}));
  content->addSubview(moneyBg_);
  moneyLabel_ = totalChargeBadgeLabel(
      platform::designRect(platform::DesignOrientation::Portrait, {0, 0, 157, 16}),
      platform::scaleForPortrait(11));
  moneyBg_->addSubview(moneyLabel_);
  countBg_ = welfare::pictureView(
      "ZRDAXSDK.bundle/gifts/time_titlebg_right",
      platform::designRect(platform::DesignOrientation::Portrait, {185, 52, 159, 16}));
  content->addSubview(countBg_);
  countLabel_ = totalChargeBadgeLabel(
      platform::designRect(platform::DesignOrientation::Portrait, {0, 0, 157, 16}),
      platform::scaleForPortrait(11));
  countBg_->addSubview(countLabel_);
  const platform::Rect title = titleLabel()->frame();
  ruleLabel()->setFrame(platform::Rect{
      platform::Point{title.origin.x, title.maxY() + platform::scaleForPortrait(12)},
      platform::Size{platform::scaleForPortrait(200), platform::scaleForPortrait(40)}});
}

void ZRPorTotalChargeCell::binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                            long subViewIndex) {
  if (menuId != kTotalChargeMenuId) return;
  tcmodel_.reset();
  if (const auto* record = menuRecord<ZRTotalChargeModel>(data, kTotalChargeMenuId))
    tcmodel_ = *record;
  const ZRTotalChargeModel model = tcmodel_.value_or(ZRTotalChargeModel{});
  titleLabel()->setText(model.title);
  bottomTipLabel()->setAttributedText(welfare::portraitTipText(model.rule_1));
  platform::postWeak(platform::mainQueue(), this, [](ZRPorTotalChargeCell& cell) {
    const bool claimed = cell.tcmodel_ && cell.tcmodel_->day_gift_get != 0;
    auto look = activities::dayGiftLook(activities::DayGiftCell::Holiday, true, claimed);
    look.toFront = true;
    activities::applyDayGiftLook(*cell.dayGiftImage(), look, true);
  });

  if (!totalChargeHasActivities(tcmodel_)) {
    nosetLabel()->setHidden(false);
    for (const auto& view :
         std::initializer_list<std::shared_ptr<platform::View>>{contentBg_, moneyBg_, countBg_})
      view->setHidden(true);
    return;
  }
  for (const auto& view :
       std::initializer_list<std::shared_ptr<platform::View>>{contentBg_, moneyBg_, countBg_})
    view->setHidden(false);
  nosetLabel()->setHidden(true);
  listModel_.reset();
  if (const TCList* activity = totalChargeActivity(model, subViewIndex)) {
    listModel_ = *activity;
    switchingData(*activity);
  } else {
    // An index past the list (a reload brought fewer activities): no
    // activity shown, nothing to claim.
    ruleLabel()->setText("");
    moneyBg_->setHidden(true);
    countBg_->setHidden(true);
  }
  propsMenuVC()->setDataType(6);
  propsMenuVC()->setTotalChargeModel(model, subViewIndex);
  rightDataVC()->setUserInfo(userInfo());
  rightDataVC()->bindViewWithPropsModel(model, 6, subViewIndex);
}

void ZRPorTotalChargeCell::selectRow(long row) {
  if (!tcmodel_) return;
  if (const TCList* activity = totalChargeActivity(*tcmodel_, row)) {
    listModel_ = *activity;
    switchingData(*activity);
  }
  rightDataVC()->bindViewWithPropsModel(*tcmodel_, std::atol(tcmodel_->menu_id.c_str()), row);
  sendSelect(row);
}

void ZRPorTotalChargeCell::switchingData(const TCList& activity) {
  ruleLabel()->setAttributedText(DataFormatHelpers::attContentText(activity.content));
  moneyLabel_->setAttributedText(
      totalChargeAmountText(activity.total_money, platform::scaleForPortrait(11)));
  moneyBg_->setHidden(false);
  countLabel_->setHidden(activity.refresh_time == 0);
  countBg_->setHidden(activity.refresh_time == 0);
  if (!tcmodel_ || !tcmodel_->menu_info) return;
  auto self = std::static_pointer_cast<ZRPorTotalChargeCell>(shared_from_this());
  std::weak_ptr<ZRPorTotalChargeCell> weak = self;
  for (const TCList& timed : tcmodel_->menu_info->list) {
    if (timed.refresh_time <= 0) continue;
    const bool shown = timed.ID == activity.ID;
    ZRJHCountdown::shareInstance().time(
        static_cast<double>(timed.refresh_time),
        [self, shown](double remaining) {
          if (!shown) return;
          self->countLabel_->setAttributedText(totalChargeCountdownText(remaining, true));
          self->countLabel_->setHidden(false);
        },
        [weak, id = timed.ID](const std::string&) {
          if (auto cell = weak.lock()) cell->sendEvent(SubviewEventReload, id);
        },
        totalChargeCountdownKey(true, tcmodel_->menu_id, timed));
  }
}

void ZRPorTotalChargeCell::dayGiftImageClick() {
  auto look = activities::dayGiftLook(activities::DayGiftCell::Holiday, true, true);
  welfare::claimDayGift(std::static_pointer_cast<ZRContentCell>(shared_from_this()), dayGiftImage(),
                        tcmodel_ ? tcmodel_->menu_id : std::string(), look, true);
}

}  // namespace gamesdk
