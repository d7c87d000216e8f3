/*
 * Shows two lists of recharge-chance rules, by online time and by money paid, in one table under
 * two tabs, with a button that claims for the open tab. bindModel fills both lists; the time
 * button's selected flag then decides which list the table reads and which claim is sent. A
 * successful claim fetches the menu again, replaces both lists and tells the owner through
 * getBlock_. The view must be owned by a shared_ptr before drawIt, show or dissmiss runs, and a
 * claim needs both the view model and the user info.
 */
#include "gamesdk/activities/offers/ZRJHInfiniteRechargePopView.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "gamesdk/activities/common/CallOnMain.h"
#include "gamesdk/activities/common/ClearRow.h"
#include "gamesdk/service/api/ActivityMenuData.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/windows/shared/ModalPresentation.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/TableView.h"

namespace gamesdk {
namespace {

using platform::Rect;
using platform::popup::scaled;

constexpr const char* kInfiniteSubCellId = "ZRJHZRJHInfiniteSubCell";
constexpr const char* kTimeTabSelected = "ZRDAXSDK.bundle/gifts/Infinite_timeget_select";
constexpr const char* kTimeTabUnselected = "ZRDAXSDK.bundle/gifts/Infinite_timeget_unselect";
constexpr const char* kPayTabSelected = "ZRDAXSDK.bundle/gifts/Infinite_payget_select";
constexpr const char* kPayTabUnselected = "ZRDAXSDK.bundle/gifts/Infinite_payget_unselect";
constexpr double kInfiniteRuleRowHeight = 44;

constexpr modal::ModalStyle kChancesStyle{
    platform::popup::CoverTint::Dimmed, {380, 286}, {380, 286}, modal::ModalHost::KeyWindow};

// The format must take exactly two %ld values, hence the casts to long. Both texts fit the buffer:
// the longer has 14 Chinese characters, 42 bytes in UTF-8, plus two numbers of up to 20
// characters, 82 in all; snprintf would cut anything longer.
std::string infiniteRuleText(const char* format, std::int64_t a, std::int64_t b) {
  char text[160];
  std::snprintf(text, sizeof text, format, static_cast<long>(a), static_cast<long>(b));
  return text;
}

void setTabPicture(platform::Button& button, const char* name) {
  button.setBackgroundImage(platform::Image::named(name), platform::ControlState::Normal);
}

}  // namespace

// ---- Rule row ------------------------------------------------------------

ZRJHZRJHInfiniteSubCell::ZRJHZRJHInfiniteSubCell(platform::TableViewCellStyle style,
                                                 std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
  drawIt();
}

ZRJHZRJHInfiniteSubCell::~ZRJHZRJHInfiniteSubCell() = default;

void ZRJHZRJHInfiniteSubCell::drawIt() {
  activities::makeRowClear(*this);
  contentLabel_ = std::make_shared<platform::Label>();
  contentLabel_->setFont(platform::Font::named("Helvetica", scaled(12.0)));
  contentLabel_->setNumberOfLines(0);
  contentLabel_->setTextAlignment(platform::TextAlignment::Left);
  contentLabel_->setTextColor(platform::Color::rgb255(136, 98, 69));
  // Text and picture share the 295-unit table width: the label ends at 220, the picture runs from
  // 230 to 295. Its y of 12 centres 20 units in the 44-unit row, (44 - 20) / 2.
  contentLabel_->setFrame(scaled(Rect{0, 0, 220, 44}));
  statusImage_ = std::make_shared<platform::ImageView>();
  statusImage_->setFrame(scaled(Rect{230, 12, 65, 20}));
  contentView()->addSubview(contentLabel_);
  contentView()->addSubview(statusImage_);
}

// Values other than 1 and 2, unknown ones included, fall back to the status0 picture.
const char* ZRJHZRJHInfiniteSubCell::statusPictureName(std::int64_t isGet) {
  if (isGet == 2) return "ZRDAXSDK.bundle/gifts/Infinite_status2";
  if (isGet == 1) return "ZRDAXSDK.bundle/gifts/Infinite_status1";
  return "ZRDAXSDK.bundle/gifts/Infinite_status0";
}

// With online_times 30 and get_nums 2 the row reads "在线30分钟，可获得2次刷充机会。". Text and picture are both
// set again on each bind, so a row reused from the other tab shows nothing of its old rule.
void ZRJHZRJHInfiniteSubCell::binTimeRuleData(const IRTime_rules& rule) {
  timemodel_ = rule;
  contentLabel_->setText(
      infiniteRuleText("在线%ld分钟，可获得%ld次刷充机会。", rule.online_times, rule.get_nums));
  statusImage_->setImageNamed(statusPictureName(rule.is_get));
}

void ZRJHZRJHInfiniteSubCell::binPayRuleData(const IRPay_rules& rule) {
  paymodel_ = rule;
  contentLabel_->setText(
      infiniteRuleText("累充%ld元，可获得%ld次刷充机会。", rule.total_money, rule.get_nums));
  statusImage_->setImageNamed(statusPictureName(rule.is_get));
}

// ---- Pop-up --------------------------------------------------------------

std::shared_ptr<ZRJHInfiniteRechargePopView> ZRJHInfiniteRechargePopView::create() {
  // Drawing waits until make_shared has finished, because drawIt takes weak references to the view
  // and these need an existing shared owner; the constructor is too early for that.
  PLATFORM_ASSERT_MAIN_THREAD();
  auto view = std::make_shared<ZRJHInfiniteRechargePopView>(Key{});
  view->drawIt();
  return view;
}

ZRJHInfiniteRechargePopView::ZRJHInfiniteRechargePopView(Key) : View(Rect::zero()) {}

ZRJHInfiniteRechargePopView::~ZRJHInfiniteRechargePopView() = default;

void ZRJHInfiniteRechargePopView::drawIt() {
  backBg_ = std::make_shared<platform::ImageView>();
  backBg_->setImageNamed("ZRDAXSDK.bundle/portrait/frame_bgprops");
  backBg_->setUserInteractionEnabled(true);
  backBg_->setFrame(scaled(Rect{0, 0, 360, 286}));

  closeBtn_ = std::make_shared<platform::Button>();
  setTabPicture(*closeBtn_, "ZRDAXSDK.bundle/gifts/time_gift_selectclose");
  closeBtn_->setFrame(scaled(Rect{315, 20, 36, 36}));
  closeBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                       platform::bindWeak(this, [](ZRJHInfiniteRechargePopView& self,
                                                   platform::Control&) { self.dissmiss(); }));

  // One handler serves both tabs and tells them apart by the control it receives. The downcast
  // holds because it is attached only to the two Button objects below.
  const auto turn =
      platform::bindWeak(this, [](ZRJHInfiniteRechargePopView& self, platform::Control& control) {
        self.turnButtonClick(static_cast<platform::Button&>(control));
      });
  timeGetBtn_ = std::make_shared<platform::Button>();
  setTabPicture(*timeGetBtn_, kTimeTabSelected);
  timeGetBtn_->setFrame(scaled(Rect{90, 35, 60, 15}));
  // The starting state must agree in four places: this flag, the two tab pictures and the hidden
  // payline_. The flag is the one the data source reads, so the time rules show first.
  timeGetBtn_->setSelected(true);
  timeGetBtn_->addTarget(platform::ControlEvents::TouchUpInside, turn);
  payGetBtn_ = std::make_shared<platform::Button>();
  setTabPicture(*payGetBtn_, kPayTabUnselected);
  payGetBtn_->setFrame(scaled(Rect{190, 35, 60, 15}));
  payGetBtn_->addTarget(platform::ControlEvents::TouchUpInside, turn);

  timeline_ = std::make_shared<platform::ImageView>();
  timeline_->setImageNamed("ZRDAXSDK.bundle/gifts/Infinite_line_select");
  timeline_->setFrame(scaled(Rect{100, 56, 40, 2}));
  payline_ = std::make_shared<platform::ImageView>();
  payline_->setImageNamed("ZRDAXSDK.bundle/gifts/Infinite_line_select");
  payline_->setFrame(scaled(Rect{200, 56, 40, 2}));
  payline_->setHidden(true);

  // 165 units hold three full 44-unit rows and three quarters of a fourth, so longer lists scroll.
  tableView_ = std::make_shared<platform::TableView>(scaled(Rect{35, 68, 295, 165}),
                                                     platform::TableViewStyle::Plain);
  tableView_->setBackgroundColor(platform::Color::clear());
  tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
  tableView_->setShowsVerticalScrollIndicator(false);
  tableView_->setBounces(false);
  tableView_->setContentInsetAdjustmentBehavior(platform::ContentInsetAdjustmentBehavior::Never);
  tableView_->setEstimatedRowHeight(scaled(kInfiniteRuleRowHeight));
  tableView_->setRowHeight(scaled(kInfiniteRuleRowHeight));
  tableView_->registerClass<ZRJHZRJHInfiniteSubCell>(kInfiniteSubCellId);
  // The view owns the table, so the table gets only weak references back; strong ones would form a
  // cycle and keep both alive.
  tableView_->setDataSource(
      std::weak_ptr<platform::TableViewDataSource>(platform::weakSelf(this).lock()));
  tableView_->setDelegate(
      std::weak_ptr<platform::TableViewDelegate>(platform::weakSelf(this).lock()));

  getBtn_ = std::make_shared<platform::Button>();
  setTabPicture(*getBtn_, "ZRDAXSDK.bundle/gifts/pop_litime_btn");
  // Only the text attributes at index 0 of the shared confirm title are borrowed; the wording is
  // this button's own.
  getBtn_->setAttributedTitle(
      platform::AttributedString("一键领取", modal::confirmTitle(16).attributesAt(0)),
      platform::ControlState::Normal);
  getBtn_->setFrame(scaled(Rect{140, 248, 84, 32}));
  getBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                     platform::bindWeak(this, [](ZRJHInfiniteRechargePopView& self,
                                                 platform::Control&) { self.getButtonClick(); }));

  // The background goes in first so that the tabs, table and buttons lie in front of it.
  addSubview(backBg_);
  addSubview(timeGetBtn_);
  addSubview(payGetBtn_);
  addSubview(timeline_);
  addSubview(payline_);
  addSubview(tableView_);
  addSubview(getBtn_);
  addSubview(closeBtn_);
}

// Both lists are emptied before the config is looked at, so a model without menu_info or config
// leaves an empty table instead of the previous rules.
void ZRJHInfiniteRechargePopView::bindModel(const ZRJHInfiniteRechargeModel& model) {
  model_ = model;
  timeruleArray_.clear();
  payruleArray_.clear();
  if (model.menu_info && model.menu_info->config) {
    timeruleArray_ = model.menu_info->config->online_time_rules;
    payruleArray_ = model.menu_info->config->pay_rules;
  }
  tableView_->reloadData();
}

// Derived from the time button alone; turnButtonClick keeps the pay button's flag opposite to it.
bool ZRJHInfiniteRechargePopView::payTabSelected() const {
  return !timeGetBtn_->isSelected();
}

void ZRJHInfiniteRechargePopView::show() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // The cover is kept because dissmiss has to hand it back together with the close button and the
  // view.
  coverView_ = modal::present(shared_from_this(), kChancesStyle);
}

void ZRJHInfiniteRechargePopView::dissmiss() {
  PLATFORM_ASSERT_MAIN_THREAD();
  modal::dismiss({coverView_, closeBtn_, shared_from_this()});
}

// Any button other than timeGetBtn_ counts as the pay tab. The flags must change before
// reloadData, since the row count and the cells ask payTabSelected which list to use.
void ZRJHInfiniteRechargePopView::turnButtonClick(const platform::Button& button) {
  const bool time = &button == timeGetBtn_.get();
  timeGetBtn_->setSelected(time);
  payGetBtn_->setSelected(!time);
  setTabPicture(*timeGetBtn_, time ? kTimeTabSelected : kTimeTabUnselected);
  setTabPicture(*payGetBtn_, time ? kPayTabUnselected : kPayTabSelected);
  timeline_->setHidden(!time);
  payline_->setHidden(time);
  tableView_->reloadData();
}

// Does nothing until both the view model and the user info are set. The tab is read at the tap,
// giving "1" for time rules and "2" for pay rules, so switching tabs later doesn't alter a claim
// already sent. A failed claim leaves the view as it is.
void ZRJHInfiniteRechargePopView::getButtonClick() {
  if (!viewModel_ || !userInfo_) return;
  const std::string remarks = payTabSelected() ? "2" : "1";
  viewModel_->getAllInfinitebrushWithMenuID(
      "20", "1", remarks, *userInfo_,
      [onClaimed =
           platform::bindWeak(this, [](ZRJHInfiniteRechargePopView& self) { self.didClaim(); })](
          const platform::Json&) { activities::callOnMain(onClaimed); },
      [](const std::optional<std::string>&) {});
}

// Dereferences userInfo_ and viewModel_ without testing them, relying on the check in
// getButtonClick; both must still be set when the claim's reply arrives.
void ZRJHInfiniteRechargePopView::didClaim() {
  platform::Json params = platform::Json::object();
  params["game_id"] = userInfo_->game_id;
  params["server_id"] = userInfo_->service_id;
  params["role_id"] = userInfo_->superrole_id;
  params["menu_id"] = "20";
  params["super_user_id"] = userInfo_->super_user_id;
  viewModel_->loadMenuDataWithDic(
      params,
      platform::bindWeak(this,
                         [](ZRJHInfiniteRechargePopView& self, const ActivityMenuMap* map) {
                           const auto* record = menuRecord<ZRJHInfiniteRechargeModel>(map, "20");
                           // Without a menu "20" record the current lists stay; with a record but
                           // no config they become empty, as in bindModel.
                           if (!record) return;
                           self.timeruleArray_.clear();
                           self.payruleArray_.clear();
                           if (record->menu_info && record->menu_info->config) {
                             self.timeruleArray_ = record->menu_info->config->online_time_rules;
                             self.payruleArray_ = record->menu_info->config->pay_rules;
                           }
                           self.tableView_->reloadData();
                         }),
      [](const std::optional<std::string>&) {});
  // Called once the reload has been requested, not from its callback, so the owner can't count on
  // the new rules being in the table yet.
  if (getBlock_) getBlock_();
}

long ZRJHInfiniteRechargePopView::numberOfRowsInSection(platform::TableView&, long) {
  return static_cast<long>(payTabSelected() ? payruleArray_.size() : timeruleArray_.size());
}

std::shared_ptr<platform::TableViewCell> ZRJHInfiniteRechargePopView::cellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell<ZRJHZRJHInfiniteSubCell>(kInfiniteSubCellId, indexPath);
  // If the typed dequeue yields nothing, the untyped one supplies the cell, which is returned
  // without a rule bound to it.
  if (!cell) return tableView.dequeueReusableCellWithIdentifier(kInfiniteSubCellId, indexPath);
  const auto row = static_cast<size_t>(indexPath.row);
  if (payTabSelected()) {
    // The bounds check keeps a row index beyond the current list from reading past its end; such a
    // cell is returned unbound.
    if (row < payruleArray_.size()) cell->binPayRuleData(payruleArray_[row]);
  } else if (row < timeruleArray_.size()) {
    cell->binTimeRuleData(timeruleArray_[row]);
  }
  return cell;
}

double ZRJHInfiniteRechargePopView::heightForRowAtIndexPath(platform::TableView&,
                                                            const platform::IndexPath&) {
  return scaled(kInfiniteRuleRowHeight);
}

}  // namespace gamesdk
