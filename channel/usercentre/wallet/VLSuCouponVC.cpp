/*
 * Runs the screen where coupons are claimed. loadView puts a banner above the table and a
 * claim-all button below it, and _initUI registers the cell and starts the first load, which uses
 * the address and form given to PagedListVC in the constructor. A tapped row and the claim-all
 * button each build their own body and go through claim(), which runs the caller's follow-up only
 * on status 1. After a single claim the shared model is marked and its row folds to no height;
 * after claiming all, the list is emptied.
 */
#include "channel/usercentre/wallet/VLSuCouponVC.h"

#include <nlohmann/json.hpp>
#include "channel/ui/VLSuWebVC.h"

#include "channel/session/ShareVale.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/VLRefreshViewController.h"
#include "channel/usercentre/shared/ListPage.h"
#include "channel/usercentre/shared/UserCentreNibs.h"
#include "channel/usercentre/shared/UserCentreStyle.h"
#include "channel/usercentre/shared/UserForms.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "channel/usercentre/wallet/VLSuCouponCell.h"
#include "channel/usercentre/wallet/VLSuCouponClaim.h"
#include "channel/usercentre/wallet/VLSuMyCouponVC.h"
#include "channel/wire/ChannelAddresses.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace channel {

namespace {

using platform::Color;
using platform::ControlEvents;
using platform::ControlState;
using platform::Rect;

}  // namespace

// ---- Claim list ------------------------------------------------------------

// The claim list has one page: its form names no page.
VLSuCouponVC::VLSuCouponVC()
    : PagedListVC({.keys = {.rowsIn = "c", .rows = "data", .nowPage = "", .totalPage = ""},
                   .checksStatus = true,
                   .path = [] { return std::string(paths::kSdkdetailxiaoCouponlists); },
                   .body =
                       [](std::int64_t) {
                         // The session is read each time a form is built, so a reload uses the
                         // values current at that moment.
                         auto& session = ShareVale::sharedInstance();
                         platform::Json body = userForm();
                         body["type"] = "ios";
                         putParameter(body, "cpsId", session.chanelid());
                         putParameter(body, "gid", session.gameID());
                         putParameter(body, "xiaohao_id", *session.xiaohao_id);
                         return body;
                       }},
                  sharedRowFrom<VLSuCouponModel>) {}

void VLSuCouponVC::loadView() {
  using namespace platform;
  auto root = std::make_shared<SceneView>(Screen::main().bounds());
  root->setAccessibilityIdentifier("VLSuCouponVC");
  auto banner = std::make_shared<View>();
  banner->setBackgroundColor(Color::hex(0x6137E7));
  auto bannerL = userCentreLabel(15, Color::white(), "coupon_banner");
  bannerL->setText("领取抵扣券，充值立减");
  banner->addSubview(bannerL);
  auto box = std::make_shared<Button>();
  box->setTitle(std::string("去盒子查看"), ControlState::Normal);
  box->setTitleColor(Color::white(), ControlState::Normal);
  box->titleLabel()->setFont(platform::Font::systemFont(12));
  box->setBorderColor(Color::white());
  box->setBorderWidth(1);
  box->setCornerRadius(12);
  box->setAccessibilityIdentifier("coupon_box");
  banner->addSubview(box);
  auto all = std::make_shared<Button>();
  all->setTitle(std::string("一键领取"), ControlState::Normal);
  all->setTitleColor(Color::white(), ControlState::Normal);
  all->setBackgroundColor(Color::hex(0x6137E7));
  all->setCornerRadius(22);
  all->setAccessibilityIdentifier("coupon_all");
  root->addSubview(banner);
  root->addSubview(all);
  // Both buttons hold the screen weakly, since the screen owns them through its root view.
  box->addTarget(ControlEvents::TouchUpInside,
                 bindWeak(this, [](VLSuCouponVC& p, Control&) { p.goToBox(); }));
  all->addTarget(ControlEvents::TouchUpInside,
                 bindWeak(this, [](VLSuCouponVC& p, Control&) { p.getAllCoupons(); }));
  // Layout is a callback on the root view. It owns the captured subviews by shared pointer but
  // holds the screen weakly, as the screen owns the root.
  root->setLayout(
      platform::bindWeak(this, [banner, bannerL, box, all](VLSuCouponVC& p, SceneView& v) {
        const double w = v.bounds().width();
        const double h = v.bounds().height();
        const auto m = UserCentreMetrics::current();
        banner->setFrame(Rect(0, 0, w, 61));
        bannerL->setFrame(Rect(16, 14, w - 140, 32));
        box->setFrame(Rect(w - 110, 18, 94, 24));
        // The same test and the same 106 or 72 appear in viewWillLayoutSubviews and have to change
        // together. With a height of 700 and 106, the table ends at 594 and the button runs from
        // 608 to 652; with 72 they are 628 and 642 to 686.
        const double bottom = m.navigationBottom > 64 ? 106 : 72;
        all->setFrame(Rect(24, h - bottom + 14, w - 48, 44));
        // Called by hand so that the table is placed again whenever the root view is laid out.
        p.viewWillLayoutSubviews();
      }));
  setView(root);
}

void VLSuCouponVC::viewDidLoad() {
  // The base set-up goes first, because _initUI works on the table and starts loading at once.
  VLRefreshViewController::viewDidLoad();
  _initUI();
}

const std::shared_ptr<platform::Button>& VLSuCouponVC::navBtn() {
  // Built on the first call and returned from then on. _initUI calls this twice, for the frame and
  // for the subview, and relies on getting the same button.
  if (!navBtn_) {
    navBtn_ = std::make_shared<platform::Button>(Rect(0, 0, 80, 25));
    navBtn_->setTitle(std::string("我的抵扣券"), ControlState::Normal);
    navBtn_->setTitleColor(Color::darkGray(), ControlState::Normal);
    navBtn_->titleLabel()->setFont(platform::Font::systemFont(14));
    navBtn_->setAccessibilityIdentifier("coupon_mine");
    navBtn_->addTarget(
        ControlEvents::TouchUpInside,
        platform::bindWeak(this, [](VLSuCouponVC& p, platform::Control&) { p.goToMyCouponVC(); }));
  }
  return navBtn_;
}

void VLSuCouponVC::_initUI() {
  navTitleL()->setText("抵扣券领取");
  navTitleL()->sizeToFit();
  auto holder = std::make_shared<platform::View>(navBtn()->frame());
  holder->addSubview(navBtn());
  platform::navigationItem(*this).setRightBarButtonItem(
      platform::BarButtonItem::withCustomView(holder));
  tableView()->setBackgroundColor(Color(245.0 / 255, 245.0 / 255, 245.0 / 255, 1));
  tableView()->setAccessibilityIdentifier("coupon_list");
  registerTableCell<VLSuCouponCell>(*tableView());
  // Comes last so that the cell class is registered before any rows can arrive.
  tableViewDidTriggerHeaderRefresh();
}

// Places the table between the banner and the claim-all button. A navigation bottom of 64 gives
// 131 - 64 = 67 and one of 88 gives 155 - 88 = 67, both 6 points below the 61-point banner.
void VLSuCouponVC::viewWillLayoutSubviews() {
  const bool inset = UserCentreMetrics::current().navigationBottom > 64;
  // The view starts under the navigation bar: the table's place on the
  // screen (131, or 155 with a bottom inset) less the bar.
  const double y = (inset ? 155 : 131) - UserCentreMetrics::current().navigationBottom;
  const double bottom = inset ? 106 : 72;
  tableView()->setFrame(
      Rect(0, y, view()->bounds().width(), view()->bounds().height() - y - bottom));
}

std::shared_ptr<platform::TableViewCell> VLSuCouponVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = dequeueNamedCell<VLSuCouponCell>(table, indexPath, "coupon_row_");
  if (!cell) return std::make_shared<platform::TableViewCell>();
  const auto* record = list().row(indexPath.row);
  // Two tests are needed: one for the pointer to the list's entry and one for the shared model in
  // it.
  if (!record || !*record) return cell;
  const auto& model = *record;
  // Set in both directions, because a reused cell may still be hidden from a claimed coupon. A
  // claimed coupon's model is not put into the cell.
  cell->setHidden(model->isGot());
  if (!model->isGot()) cell->setModel(model);
  return cell;
}

// A claimed coupon keeps its place in the list at height 0, so row numbers go on matching list
// positions. Unclaimed coupons and missing records get 110.
double VLSuCouponVC::heightForRowAtIndexPath(platform::TableView&,
                                             const platform::IndexPath& indexPath) {
  const auto* record = list().row(indexPath.row);
  return record && *record && (*record)->isGot() ? 0 : 110;
}

void VLSuCouponVC::didSelectRowAtIndexPath(platform::TableView&,
                                           const platform::IndexPath& indexPath) {
  const auto* record = list().row(indexPath.row);
  if (!record || !*record) return;
  // This copy of the shared pointer is captured below and keeps the model alive until the reply,
  // even if the list is cleared in between.
  auto model = *record;
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  body["cid"] = model->cidText();
  putParameter(body, "username", session.userName());
  putTextParameter(body, "xiaohao_id", *session.xiaohao_id);
  claim(paths::kSdkdetailxiaoGetcoupon, body, [model, indexPath](VLSuCouponVC& self) {
    // The list shares this model, so isGot() sees the new value when the row is reloaded, and the
    // cell and height methods then hide it. Without the change the reload would draw the coupon as
    // before.
    model->is_get = "1";
    platform::View::performWithoutAnimation([&self, indexPath] {
      self.tableView()->reloadRowsAtIndexPaths({indexPath}, platform::TableViewRowAnimation::None);
    });
  });
}

// Sends the game id in place of a coupon id, so the claim is not bound to a row. On success the
// rows are dropped locally and no new list is requested.
void VLSuCouponVC::getAllCoupons() {
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  putParameter(body, "gid", session.gameID());
  putParameter(body, "username", session.userName());
  putTextParameter(body, "xiaohao_id", *session.xiaohao_id);
  claim(paths::kSdkdetailxiaoGetcouponall, body, [](VLSuCouponVC& self) {
    self.mutableList().clear();
    self.tableView()->reloadData();
  });
}

// The claim's toast: the transport failure, the refusal's text or "领取成功"
// (then `claimed`). The screen stays alive until the reply is in.
void VLSuCouponVC::claim(std::string_view path, const platform::Json& body,
                         std::function<void(VLSuCouponVC&)> claimed) {
  auto self = std::static_pointer_cast<VLSuCouponVC>(shared_from_this());
  postCouponClaim(std::string(path), body,
                  [self, claimed = std::move(claimed)](const platform::Json* reply) {
                    // Has to be tested first, as both the status and the message are read through
                    // this pointer.
                    if (!reply) {
                      KVDMessage::showMessage(std::string(kUserCentreServerError), self->view());
                      return;
                    }
                    // Only status 1 counts as claimed; otherwise the reply's own message is shown
                    // and `claimed` is not run, so the list stays as it is.
                    if (userCentreStatus(*reply) != 1) {
                      KVDMessage::showMessage(userCentreMessage(*reply), self->view());
                      return;
                    }
                    KVDMessage::showMessage(std::string("领取成功"), self->view());
                    claimed(*self);
                  });
}

void VLSuCouponVC::goToBox() {
  openUserCentreBoxPage();
}

void VLSuCouponVC::goToMyCouponVC() {
  // Outside a navigation controller the tap does nothing.
  if (auto nav = platform::navigationController(*this))
    nav->pushViewController(std::make_shared<VLSuMyCouponVC>(), true);
}

}  // namespace channel
