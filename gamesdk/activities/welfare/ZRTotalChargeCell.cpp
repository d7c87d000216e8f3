/*
 * Shows the recharge activities of one menu in landscape or portrait, from one template over two
 * bases. drawIt must run first, since binding writes into the views it builds. binDataWithEvent
 * then stores the record in record_ and fills the landscape tabs or the portrait columns, or shows
 * the empty notice. Choosing an activity goes through tapTCPropsView in landscape and
 * switchingData in portrait, and both call showAmount for the badges. Timed activities register
 * countdowns that share one label, and the end of a countdown makes the cell send a reload event.
 */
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
// Tabs are built once and hidden; bindTabs shows one for each activity up to this number. Six tabs
// of 78 take 468 units, inside the strip's 479.
constexpr size_t kTotalChargeTabs = 6;
constexpr double kTotalChargeTabWidth = 78;

// Null when the record has no menu_info or the index is negative or past the end. The pointer aims
// into the record's own list, so it must not outlive a change to that record.
const TCList* totalChargeActivity(const ZRTotalChargeModel& record, long index) {
  if (!record.menu_info || index < 0 || static_cast<size_t>(index) >= record.menu_info->list.size())
    return nullptr;
  return &record.menu_info->list[static_cast<size_t>(index)];
}

bool totalChargeHasActivities(const std::optional<ZRTotalChargeModel>& record) {
  return record && record->menu_info && !record->menu_info->list.empty();
}

// What differs between the canvases, in design units.
struct TotalChargeLayout {
  platform::Rect moneyBg;
  platform::Rect countBg;
  platform::Rect badgeLabel;  // in its badge
  double badgeText;           // the badges' text size
  double ruleGap;             // the rule's distance below the title
};

// Both badges end at 321 + 159 = 480, which is also kPanelWidth less kPanelRightMargin, so they
// line up with the right edge of the rule and the tier table.
constexpr TotalChargeLayout kLandscapeTotalCharge{
    .moneyBg = {321, 76, 159, 20},
    .countBg = {321, 98, 159, 20},
    .badgeLabel = {0, 0, 149, 20},
    .badgeText = 12,
    .ruleGap = 5,
};

constexpr TotalChargeLayout kPortraitTotalCharge{
    .moneyBg = {185, 34, 159, 16},
    .countBg = {185, 52, 159, 16},
    .badgeLabel = {0, 0, 157, 16},
    .badgeText = 11,
    .ruleGap = 12,
};

constexpr const TotalChargeLayout& totalChargeLayout(platform::DesignOrientation orientation) {
  return orientation == platform::DesignOrientation::Portrait ? kPortraitTotalCharge
                                                              : kLandscapeTotalCharge;
}

// The landscape tab strip and tier table, in landscape design units.
constexpr double kTabStripInset = 12;
constexpr double kTabStripY = 120;
constexpr platform::Size kTabStrip{479, 23};
constexpr double kPanelWidth = 545;
constexpr double kPanelRightMargin = 65;
constexpr double kLandscapeBottom = 367;

std::shared_ptr<platform::Label> totalChargeBadgeLabel(const platform::Rect& frame,
                                                       double fontSize) {
  auto label = std::make_shared<platform::Label>(frame);
  label->setFont(platform::Font::named("FZCuYuan-M03S", fontSize));
  label->setTextColor(platform::Color::rgb255(242, 66, 66));
  label->setTextAlignment(platform::TextAlignment::Right);
  return label;
}

}  // namespace

// The order of ID and title depends on the orientation: menu "6", ID "12" and title "A" give
// "6-12A" in landscape and "6-A12" in portrait, so the two cells normally register under different
// keys.
std::string totalChargeCountdownKey(platform::DesignOrientation orientation,
                                    const std::string& menuId, const TCList& activity) {
  return orientation == platform::DesignOrientation::Portrait
             ? menuId + "-" + activity.title + activity.ID
             : menuId + "-" + activity.ID + activity.title;
}

platform::AttributedString totalChargeAmountText(const std::string& totalMoney, double fontSize) {
  // The five skipped characters are the label with its full-width colon, and the extra one is the
  // closing 元. The amount is measured as an attributed string, in characters as the 5 is, not in
  // UTF-8 bytes: "648" gives a range of 4 from position 5.
  const platform::TextRange red{5, platform::AttributedString(totalMoney).length() + 1};
  return activities::redRangeText(
      "累计充值：" + totalMoney + "元", platform::Font::named("FZCuYuan-M03S", fontSize),
      platform::Color::rgb255(85, 53, 61), red, platform::Color::rgb255(242, 66, 66));
}

// Scales the font itself, unlike totalChargeAmountText, whose caller passes a size already scaled.
platform::AttributedString totalChargeCountdownText(double seconds, platform::DesignOrientation o) {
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
  titleLabel()->setFont(platform::Font::named(
      "YouSheBiaoTiHei", platform::designScale(platform::DesignOrientation::Landscape, 12)));
}

ZRTCMenuBtn::~ZRTCMenuBtn() = default;

void ZRTCMenuBtn::setModel(const TCList& activity) {
  // The tab keeps its own copy, so its activity does not depend on the lifetime of the record it
  // came from.
  model_ = activity;
  setTitle(activity.title, platform::ControlState::Normal);
}

// ---- TotalChargeCell --------------------------------------------------------

template <class Base>
TotalChargeCell<Base>::~TotalChargeCell() = default;

// The base draws first because the steps below read the frames of its title label and ornament.
// The tabs must come before the tier table, which starts at the bottom of their strip: 120 + 23 =
// 143 units, leaving it 367 - 143 = 224 high.
template <class Base>
void TotalChargeCell<Base>::drawIt() {
  Base::drawIt();
  const TotalChargeLayout& layout = totalChargeLayout(kOrientation);
  const auto& content = this->contentView();
  if constexpr (kPortrait) {
    drawColumns();
  } else {
    drawTabs();
  }
  const double badgeText = platform::designScale(kOrientation, layout.badgeText);
  moneyBg_ = welfare::pictureView("ZRDAXSDK.bundle/gifts/time_titlebg_right",
                                  platform::designRect(kOrientation, layout.moneyBg));
  content->addSubview(moneyBg_);
  moneyLabel_ =
      totalChargeBadgeLabel(platform::designRect(kOrientation, layout.badgeLabel), badgeText);
  moneyBg_->addSubview(moneyLabel_);
  countBg_ = welfare::pictureView("ZRDAXSDK.bundle/gifts/time_titlebg_right",
                                  platform::designRect(kOrientation, layout.countBg));
  content->addSubview(countBg_);
  countLabel_ =
      totalChargeBadgeLabel(platform::designRect(kOrientation, layout.badgeLabel), badgeText);
  countBg_->addSubview(countLabel_);

  const platform::Rect title = this->titleLabel()->frame();
  if constexpr (kPortrait) {
    this->ruleLabel()->setFrame(platform::Rect{
        platform::Point{title.origin.x,
                        title.maxY() + platform::designScale(kOrientation, layout.ruleGap)},
        platform::Size{platform::designScale(kOrientation, 200),
                       platform::designScale(kOrientation, 40)}});
  } else {
    // The tier table: under the strip, from the title ornament's x to the
    // panel's right, down to the bottom.
    const platform::Rect line = this->titleLeftLine()->frame();
    const double stripBottom = scrollView_->frame().maxY();
    this->addTierTable(platform::Rect{
        platform::Point{line.origin.x, stripBottom},
        platform::Size{platform::designScale(kOrientation, kPanelWidth) - line.origin.x -
                           platform::designScale(kOrientation, kPanelRightMargin),
                       platform::designScale(kOrientation, kLandscapeBottom) - stripBottom}});
  }
}

template <class Base>
void TotalChargeCell<Base>::drawTabs() {
  const auto& content = this->contentView();
  const platform::Rect title = this->titleLabel()->frame();
  const TotalChargeLayout& layout = totalChargeLayout(kOrientation);
  this->ruleLabel()->setFrame(platform::Rect{
      platform::Point{title.origin.x,
                      title.maxY() + platform::designScale(kOrientation, layout.ruleGap)},
      platform::Size{platform::designScale(kOrientation, kPanelWidth) - title.origin.x -
                         platform::designScale(kOrientation, kPanelRightMargin),
                     platform::designScale(kOrientation, 25)}});

  const platform::Size strip{platform::designScale(kOrientation, kTabStrip.width),
                             platform::designScale(kOrientation, kTabStrip.height)};
  scrollView_ = std::make_shared<platform::ScrollView>(platform::Rect{
      platform::Point{title.origin.x + platform::designScale(kOrientation, kTabStripInset),
                      platform::designScale(kOrientation, kTabStripY)},
      strip});
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setContentSize(strip);
  content->addSubview(scrollView_);
  for (size_t i = 0; i < kTotalChargeTabs; ++i) {
    auto tab = std::make_shared<ZRTCMenuBtn>(platform::designRect(
        kOrientation,
        {kTotalChargeTabWidth * static_cast<double>(i), 0, kTotalChargeTabWidth, 23}));
    // One tab starts selected so that the first bind has a choice to keep.
    tab->setSelected(i == 0);
    tab->setHidden(true);
    tab->addTarget(platform::ControlEvents::TouchUpInside,
                   platform::bindWeak(this, [](TotalChargeCell& cell, platform::Control& sender) {
                     cell.tapTCPropsView(static_cast<ZRTCMenuBtn&>(sender));
                   }));
    scrollView_->addSubview(tab);
    menuArray_.push_back(tab);
  }
}

template <class Base>
void TotalChargeCell<Base>::drawColumns() {
  const auto& content = this->contentView();
  contentBg_ = welfare::pictureView("ZRDAXSDK.bundle/portrait/bg_privilegift",
                                    platform::designRect(kOrientation, {25, 95, 320, 378}));
  content->addSubview(contentBg_);
  menuContainer_ =
      std::make_shared<platform::View>(platform::designRect(kOrientation, {3, 3, 43, 378}));
  // The mask rounds the two left corners and stops at 372. With the container 3 units down, the
  // visible column ends at 375, leaving the same 3 units below as above in the 378 high
  // background.
  menuContainer_->setMaskPath(platform::RoundedRect{
      platform::designRect(kOrientation, {0, 0, 43, 372}),
      platform::RectCorner::TopLeft | platform::RectCorner::BottomLeft, platform::Size{22, 22}});
  contentBg_->addSubview(menuContainer_);
  auto menuTable = propsMenuVC()->tableView();
  menuTable->setFrame(platform::designRect(kOrientation, {0, 0, 43, 378}));
  menuContainer_->addSubview(menuTable);
  auto rightTable = rightDataVC()->tableView();
  rightTable->setFrame(platform::designRect(kOrientation, {45, 0, 275, 378}));
  contentBg_->addSubview(rightTable);
}

template <class Base>
std::vector<std::shared_ptr<platform::View>> TotalChargeCell<Base>::activityViews() const {
  if constexpr (kPortrait) {
    return {contentBg_, moneyBg_, countBg_};
  } else {
    return {scrollView_, moneyBg_, countBg_, this->tableView()};
  }
}

template <class Base>
void TotalChargeCell<Base>::binDataWithEvent(const std::string& menuId, const ZRMenuData& data,
                                             long subViewIndex) {
  if (menuId != kTotalChargeMenuId) return;
  // Cleared first, so a bind whose data lacks this record shows the empty notice rather than the
  // earlier record.
  record_.reset();
  if (const auto* record = menuRecord<ZRTotalChargeModel>(data, kTotalChargeMenuId))
    record_ = *record;
  if constexpr (!kPortrait) this->tcmodel_ = record_;
  const ZRTotalChargeModel model = record_.value_or(ZRTotalChargeModel{});
  if constexpr (kPortrait) {
    this->titleLabel()->setText(model.title);
    this->bottomTipLabel()->setAttributedText(welfare::portraitTipText(model.rule_1));
  } else {
    this->topTipLabel()->setText(model.rule_1);
    this->titleLabel()->setText(model.title);
  }
  // The posted call reads record_ when it runs, not as it stands at this line. It is posted before
  // the empty check, so the gift gets its look even when there are no activities, and the weak
  // binding does not keep the cell alive.
  platform::postWeak(platform::mainQueue(), this,
                     [](TotalChargeCell& cell) { cell.applyDayGiftLook(); });
  if constexpr (!kPortrait) {
    // Measured after the text is set, because the fitted size depends on it.
    this->titleLabel()->setFrame(
        platform::Rect{platform::Point{platform::designScale(kOrientation, 30),
                                       platform::designScale(kOrientation, 62)},
                       this->titleLabel()->sizeThatFits(platform::Size{0, 0})});
  }

  const bool empty = !totalChargeHasActivities(record_);
  this->nosetLabel()->setHidden(!empty);
  // The views are shown here before the bind below, which may hide a badge again: showAmount drops
  // the countdown badge of an activity whose refresh_time is 0. In the reverse order that badge
  // would come back.
  for (const auto& view : activityViews()) view->setHidden(empty);
  if (empty) return;
  if constexpr (kPortrait) {
    bindColumns(model, subViewIndex);
  } else {
    bindTabs(model);
  }
}

// Refills the fixed tabs from the list and keeps the player's chosen tab while it is still in
// range. The caller must have checked that menu_info is set and its list is not empty.
template <class Base>
void TotalChargeCell<Base>::bindTabs(const ZRTotalChargeModel& model) {
  const auto& activities = model.menu_info->list;
  scrollView_->setContentSize(platform::Size{
      platform::designScale(kOrientation,
                            kTotalChargeTabWidth * static_cast<double>(activities.size())),
      platform::designScale(kOrientation, 28)});

  // A bind that hides the selected tab shows the first one.
  bool selectedShown = false;
  // Decided before the next loop, because tapTCPropsView changes the selection while that loop
  // runs. If the fifth tab was selected and the new list has three activities, this stays false
  // and the first tab is tapped.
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
  // Timed activities with a tab all count down but share one label, so each test asks at tick time
  // whether its own tab is selected. Starting them after the loop means the models and the
  // selection are settled.
  for (const auto& tab : timed) startCountdown(*tab->model(), [tab] { return tab->isSelected(); });
}

template <class Base>
void TotalChargeCell<Base>::tapTCPropsView(ZRTCMenuBtn& tab) {
  for (const auto& other : menuArray_) other->setSelected(other.get() == &tab);
  if (!tab.model()) return;
  const TCList& activity = *tab.model();
  this->ruleLabel()->setText(activity.content);
  // Both instantiations compile this method; if constexpr drops the call in portrait, whose base
  // need not have showTiers.
  if constexpr (!kPortrait) this->showTiers(activity);
  showAmount(activity);
}

template <class Base>
void TotalChargeCell<Base>::showAmount(const TCList& activity) {
  moneyLabel_->setAttributedText(totalChargeAmountText(
      activity.total_money,
      platform::designScale(kOrientation, totalChargeLayout(kOrientation).badgeText)));
  // bindColumns hides this badge when its index is past the list, so the next valid choice must
  // show it again.
  if constexpr (kPortrait) moneyBg_->setHidden(false);
  countLabel_->setHidden(activity.refresh_time == 0);
  countBg_->setHidden(activity.refresh_time == 0);
}

// Registers one countdown under the activity's key. The cell must be owned by a shared_ptr, as
// shared_from_this requires, and the key takes menu_id from record_, hence the early return
// without a record.
template <class Base>
void TotalChargeCell<Base>::startCountdown(const TCList& activity, std::function<bool()> ticks) {
  if (!record_) return;
  auto self = std::static_pointer_cast<TotalChargeCell>(this->shared_from_this());
  std::weak_ptr<TotalChargeCell> weak = self;
  ZRJHCountdown::shareInstance().time(
      static_cast<double>(activity.refresh_time),
      [self, ticks = std::move(ticks)](double remaining) {
        if (!ticks()) return;
        self->countLabel_->setAttributedText(totalChargeCountdownText(remaining, kOrientation));
        if constexpr (kPortrait) self->countLabel_->setHidden(false);
      },
      [weak, id = activity.ID](const std::string&) {
        // The ID is copied because the activity reference may be gone when the countdown ends. The
        // weak pointer drops the event if the cell no longer exists.
        if (auto cell = weak.lock()) cell->sendEvent(SubviewEventReload, id);
      },
      totalChargeCountdownKey(kOrientation, record_->menu_id, activity));
}

template <class Base>
const std::shared_ptr<ZRPorPrivilegeMenuController>& TotalChargeCell<Base>::propsMenuVC() {
  // Created on first use. The cell owns the controller, so the controller's block holds the cell
  // weakly; a strong hold would form a cycle and neither would be freed.
  if (!propsMenuVC_) {
    propsMenuVC_ = std::make_shared<ZRPorPrivilegeMenuController>();
    propsMenuVC_->setSelectBlock(
        platform::bindWeak(this, [](TotalChargeCell& cell, long row) { cell.selectRow(row); }));
  }
  return propsMenuVC_;
}

template <class Base>
const std::shared_ptr<ZRPorPrivilegeRightVc>& TotalChargeCell<Base>::rightDataVC() {
  if (!rightDataVC_) {
    rightDataVC_ = std::make_shared<ZRPorPrivilegeRightVc>();
    rightDataVC_->setEventHandlerBlock(
        platform::bindWeak(this, [](TotalChargeCell& cell, long type,
                                    const SubviewEventData& data) { cell.sendEvent(type, data); }));
  }
  return rightDataVC_;
}

template <class Base>
void TotalChargeCell<Base>::bindColumns(const ZRTotalChargeModel& model, long subViewIndex) {
  // Cleared first so that an index past the list leaves no earlier activity behind.
  listModel_.reset();
  if (const TCList* activity = totalChargeActivity(model, subViewIndex)) {
    listModel_ = *activity;
    switchingData(*activity);
  } else {
    // An index past the list (a reload brought fewer activities): no
    // activity shown, nothing to claim.
    this->ruleLabel()->setText("");
    moneyBg_->setHidden(true);
    countBg_->setHidden(true);
  }
  propsMenuVC()->setDataType(6);
  propsMenuVC()->setTotalChargeModel(model, subViewIndex);
  rightDataVC()->setUserInfo(this->userInfo());
  rightDataVC()->bindViewWithPropsModel(model, 6, subViewIndex);
}

template <class Base>
void TotalChargeCell<Base>::selectRow(long row) {
  if (!record_) return;
  if (const TCList* activity = totalChargeActivity(*record_, row)) {
    listModel_ = *activity;
    switchingData(*activity);
  }
  // atol turns menu id "6" into 6, the type bindColumns passes directly; text that does not start
  // with a number gives 0.
  rightDataVC()->bindViewWithPropsModel(*record_, std::atol(record_->menu_id.c_str()), row);
  // Sent last, so nothing in this method reads record_ after the event has gone out.
  if constexpr (kPortrait) this->sendSelect(row);
}

// The landscape tabs are asked at each tick, but here the test is a flag fixed at registration, so
// a switch has to register the timed activities again. With IDs 11, 12 and 13, of which 13 has
// refresh_time 0, a switch to 12 registers 11 with false and 12 with true, and skips 13.
template <class Base>
void TotalChargeCell<Base>::switchingData(const TCList& activity) {
  this->ruleLabel()->setAttributedText(DataFormatHelpers::attContentText(activity.content));
  showAmount(activity);
  if (!record_ || !record_->menu_info) return;
  for (const TCList& timed : record_->menu_info->list) {
    if (timed.refresh_time <= 0) continue;
    const bool shown = timed.ID == activity.ID;
    startCountdown(timed, [shown] { return shown; });
  }
}

template <class Base>
void TotalChargeCell<Base>::applyDayGiftLook() {
  // Without a record the gift counts as unclaimed.
  const bool claimed = record_ && record_->day_gift_get != 0;
  auto look = activities::dayGiftLook(activities::DayGiftCell::Holiday, kOrientation, claimed);
  look.toFront = true;
  activities::applyDayGiftLook(*this->dayGiftImage(), look, kOrientation);
}

template <class Base>
void TotalChargeCell<Base>::dayGiftImageClick() {
  // Built as claimed whatever the record says, because this look is handed to the claim call and
  // not applied here.
  auto look = activities::dayGiftLook(activities::DayGiftCell::Holiday, kOrientation, true);
  welfare::claimDayGift(std::static_pointer_cast<ZRContentCell>(this->shared_from_this()),
                        this->dayGiftImage(), record_ ? record_->menu_id : std::string(), look,
                        kOrientation);
}

// The template's bodies live in this .cpp, and the header declares these two instantiations
// extern. A further base would need its own line in both places.
template class TotalChargeCell<TotalChargeTierCell<ZRRightViewCell>>;
template class TotalChargeCell<ZRPorContentGiftCell>;

ZRTotalChargeCell::~ZRTotalChargeCell() = default;
ZRPorTotalChargeCell::~ZRPorTotalChargeCell() = default;

}  // namespace gamesdk
