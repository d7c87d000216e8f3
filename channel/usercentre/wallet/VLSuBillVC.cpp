/*
 * Shows one of three ledgers, split into income and spending, as a paged list. The ledger flags,
 * the chosen button and the menu's option come together in two values, url and flag, which the
 * list reads for each request. Thus a tap or a menu choice first changes these and then starts
 * again from page 1. loadView makes the views, _initUI sets the ledger's texts and address and
 * sends the first request, and the cells take their sign from the chosen button.
 */
#include "channel/usercentre/wallet/VLSuBillVC.h"

#include <nlohmann/json.hpp>

#include "channel/session/ShareVale.h"
#include "channel/ui/VLRefreshViewController.h"
#include "channel/usercentre/shared/UserCentreMenu.h"
#include "channel/usercentre/shared/UserCentreNibs.h"
#include "channel/usercentre/shared/UserCentreStyle.h"
#include "channel/usercentre/shared/UserForms.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "channel/usercentre/wallet/VLSuBillCell.h"
#include "channel/wire/ChannelAddresses.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/DropDownMenu.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/values/RecordMapper.h"

namespace channel {

namespace {

using platform::Color;
using platform::ControlState;
using platform::Font;
using platform::Rect;

}  // namespace

// The lambdas capture this and read url and flag when a request is made, not now; these members
// are not yet constructed while the base is being set up.
VLSuBillVC::VLSuBillVC()
    : PagedListVC(
          {.keys = {.rowsIn = "c", .pagesIn = "c"},
           .checksStatus = true,
           .path = [this] { return url; },
           .body =
               [this](std::int64_t pagecode) {
                 auto& session = ShareVale::sharedInstance();
                 platform::Json body = userForm();
                 putParameter(body, "appid", session.appID());
                 body["type"] = "ios";
                 // flag is the menu's option counted from 1, and goes out as a number.
                 body["screen"] = flag;
                 body["pagecode"] = pagecode;
                 return body;
               }},
          [](const platform::Json& row) { return platform::recordFrom<VLSuBillRecord>(row); }) {}

void VLSuBillVC::loadView() {
  using namespace platform;
  auto root = std::make_shared<SceneView>(Screen::main().bounds());
  root->setAccessibilityIdentifier("VLSuBillVC");
  auto head = std::make_shared<View>();
  head->setBackgroundColor(Color::white());
  showL_ = userCentreLabel(15, Color::hex(0x333333), "bill_heading");
  oneBtn_ = std::make_shared<Button>();
  twoBtn_ = std::make_shared<Button>();
  oneBtn_->setTitle(std::string("收入"), ControlState::Normal);
  twoBtn_->setTitle(std::string("支出"), ControlState::Normal);
  oneBtn_->setAccessibilityIdentifier("bill_income");
  twoBtn_->setAccessibilityIdentifier("bill_spending");
  for (const auto& b : {oneBtn_, twoBtn_}) {
    b->setTitleColor(Color::hex(0x333333), ControlState::Normal);
    b->titleLabel()->setFont(Font::systemFont(15));
    b->addTarget(platform::ControlEvents::TouchUpInside,
                 bindWeak(this, [](VLSuBillVC& p, Control& sender) {
                   p.doTypeBtnClick(static_cast<Button&>(sender));
                 }));
    head->addSubview(b);
  }
  indicator_ = std::make_shared<View>(Rect(0, 0, 40, 3));
  indicator_->setBackgroundColor(Color::hex(0x6137E7));
  head->addSubview(indicator_);
  head->addSubview(showL_);
  bgView_ = std::make_shared<View>();
  bgView_->setAccessibilityIdentifier("bill_menu_strip");
  root->addSubview(head);
  root->addSubview(bgView_);
  // The layout block belongs to the root view, which this controller owns, so the controller is
  // bound weakly. head can be held strongly, as it does not own the root.
  root->setLayout(platform::bindWeak(this, [head](VLSuBillVC& p, SceneView& v) {
    const double w = v.bounds().width();
    const double top = 0;  // the view starts under the navigation bar
    head->setFrame(Rect(0, top, w, 80));
    p.showL()->setFrame(Rect(16, 6, w - 32, 24));
    p.oneBtn()->setFrame(Rect(0, 34, w / 2, 40));
    p.twoBtn()->setFrame(Rect(w / 2, 34, w / 2, 40));
    // The x is carried over as it stands; viewWillLayoutSubviews, called below, sets it from the
    // chosen button.
    p.indicator()->setFrame(Rect(p.indicator()->frame().x(), 76, 40, 3));
    p.bgView()->setFrame(Rect(16, top + 84, w - 32, 30));
    // Must come last, as it places the indicator and the table from the frames just set.
    p.viewWillLayoutSubviews();
  }));
  setView(root);
}

void VLSuBillVC::viewDidLoad() {
  VLRefreshViewController::viewDidLoad();
  _initUI();
}

void VLSuBillVC::_initUI() {
  view()->setBackgroundColor(Color(250.0 / 255, 250.0 / 255, 250.0 / 255, 1));
  // isPtb is tested first here and in doTypeBtnClick, so it wins if both flags are set. The flags
  // have to be set before the view loads, because this runs once from viewDidLoad.
  if (isPtb) {
    showL_->setText("平台币");
    navTitleL()->setText("平台币明细");
    url = std::string(paths::kUserexpandGetptblog);
  } else if (isStars) {
    showL_->setText("星币");
    navTitleL()->setText("星币明细");
    menuArr = {"后台发放", "金币兑换"};
    url = std::string(paths::kSdkhomeGetstarcoinlog);
  } else {
    showL_->setText("代金券");
    navTitleL()->setText("代金券明细");
    menuArr = {"后台代充", "金币兑换", "渠道代充"};
    url = std::string(paths::kSdkhomeGetdjqlog);
  }
  navTitleL()->sizeToFit();
  // Income is the first choice, which matches the income addresses set above.
  nowBtn = oneBtn_;
  if (!menuArr.empty() && !isPtb) {
    menu()->setTitle(menuArr.front());
    bgView_->addSubview(menu());
  }
  tableView()->setBackgroundColor(Color::clear());
  tableView()->setAccessibilityIdentifier("bill_list");
  // The cell has to be registered before the refresh below can bring rows to show.
  registerTableCell<VLSuBillCell>(*tableView());
  tableView()->setRowHeight(45);
  // Sends the first request, so url must be set by now.
  tableViewDidTriggerHeaderRefresh();
}

bool VLSuBillVC::menuShown() const {
  // A menu that was never built or never added to the strip counts as not shown.
  return menu_ && menu_->superview() && !menu_->isHidden();
}

const std::shared_ptr<platform::DropDownMenu>& VLSuBillVC::menu() {
  if (!menu_) {
    using namespace platform;
    menu_ = userCentreMenu(Rect(0, 0, 100, 30), "bill_menu", "后台代充", Color::white(),
                           Color(240.0 / 255, 240.0 / 255, 240.0 / 255, 1));
    // shared_from_this needs the controller to be owned by a shared_ptr, which is why the menu is
    // built on demand and not in the constructor.
    menu_->setDataSource(std::dynamic_pointer_cast<DropDownMenuDataSource>(shared_from_this()));
    menu_->setDelegate(std::dynamic_pointer_cast<DropDownMenuDelegate>(shared_from_this()));
    menu_->setBackgroundColor(Color::clear());
  }
  return menu_;
}

void VLSuBillVC::viewWillLayoutSubviews() {
  // Layout may be asked for before loadView has made these views.
  if (!oneBtn_ || !bgView_) return;
  auto f = indicator_->frame();
  // Centres the bar under the income button, then under the chosen one if it still exists. In a
  // view 320 wide the buttons' middles are 80 and 240, so the 40 wide bar goes to x 60 or 220.
  indicator_->setFrame(Rect(oneBtn_->frame().midX() - f.width() / 2, f.y(), f.width(), f.height()));
  if (auto now = nowBtn.lock())
    indicator_->setFrame(Rect(now->frame().midX() - f.width() / 2, f.y(), f.width(), f.height()));
  // The strip sits at 84 and is 30 high, so the table starts at 84 + 30 + 5 = 119 and takes the
  // rest of the height.
  const double top = bgView_->frame().maxY() + 5;
  tableView()->setFrame(
      Rect(16, top, view()->bounds().width() - 32, view()->bounds().height() - top));
}

void VLSuBillVC::doTypeBtnClick(platform::Button& sender) {
  // A tap on the button already chosen sends no request.
  if (nowBtn.lock().get() == &sender) return;
  const bool income = &sender == oneBtn_.get();
  nowBtn = income ? oneBtn_ : twoBtn_;
  // Moves the indicator under the new button at once, without waiting for a layout pass.
  viewWillLayoutSubviews();
  if (income) {
    if (isPtb) {
      // menu_ is tested rather than menu() called, since the accessor would build a menu this
      // ledger does not use.
      if (menu_) menu_->setHidden(true);
      url = std::string(paths::kUserexpandGetptblog);
    } else {
      menu()->setHidden(false);
      if (isStars) {
        url = std::string(paths::kSdkhomeGetstarcoinlog);
        menuArr = {"后台发放", "金币兑换"};
      } else {
        url = std::string(paths::kSdkhomeGetdjqlog);
        menuArr = {"后台代充", "金币兑换", "渠道代充"};
      }
    }
  } else if (isPtb || isStars) {
    if (menu_) menu_->setHidden(true);
    url = std::string(isPtb ? paths::kUserexpandPayptblog : paths::kSdkhomePaystarcoinlog);
  } else {
    menu()->setHidden(false);
    url = std::string(paths::kSdkhomePaydjqlog);
    menuArr = {"游戏充值", "代理撤回"};
  }
  if (!menuArr.empty() && menu_) {
    // The title goes back to the first option, in step with flag being set to 1 below.
    menu_->setTitle(menuArr.front());
    menu_->reloadOptionsData();
  }
  // The two sides have different options, so a number picked on one must not be sent for the
  // other.
  flag = 1;
  tableViewDidTriggerHeaderRefresh();
}

void VLSuBillVC::didSelectOptionAtIndex(platform::DropDownMenu&, long index, const std::string&) {
  // Options count from 0 and flag from 1: the third option, index 2, sends 3.
  flag = index + 1;
  tableViewDidTriggerHeaderRefresh();
}

std::shared_ptr<platform::TableViewCell> VLSuBillVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = dequeueNamedCell<VLSuBillCell>(table, indexPath, "bill_row_");
  // The table is given a plain cell when none of the ledger's own can be dequeued.
  if (!cell) return std::make_shared<platform::TableViewCell>();
  if (const auto* record = list().row(indexPath.row)) cell->setRecord(*record);
  // Comes after setRecord, because the amount is put together from the stored record. The sign
  // follows the chosen button, not the entry.
  cell->setIsGet(nowBtn.lock() == oneBtn_);
  return cell;
}

}  // namespace channel
