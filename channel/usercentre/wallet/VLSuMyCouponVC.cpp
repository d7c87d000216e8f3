/*
 * Shows the player's coupons under three tabs that share one paged list. The selected tab is held
 * as a status string, which the request body reads each time it is built, so switching tabs means
 * changing status and then triggering a header refresh. Tab buttons carry the tags 10 to 12, and
 * tag minus 10 is the index into statusArr. The same status is handed to the cells, which choose
 * their background by it.
 */
#include "channel/usercentre/wallet/VLSuMyCouponVC.h"

#include <nlohmann/json.hpp>

#include "channel/session/ShareVale.h"
#include "channel/ui/VLRefreshViewController.h"
#include "channel/usercentre/shared/ListPage.h"
#include "channel/usercentre/shared/UserCentreNibs.h"
#include "channel/usercentre/shared/UserCentreStyle.h"
#include "channel/usercentre/shared/UserForms.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "channel/usercentre/wallet/VLSuMyCouponCell.h"
#include "channel/wire/ChannelAddresses.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace channel {

namespace {

using platform::Color;
using platform::ControlState;
using platform::Rect;

}  // namespace

// The base keeps these lambdas and runs them later. The body lambda reads status through this, and
// status is constructed after the base, so the lambda must not run during base construction.
VLSuMyCouponVC::VLSuMyCouponVC()
    : PagedListVC({.path = [] { return std::string(paths::kSdkhomexiaoMycoupon); },
                   .body =
                       [this](std::int64_t pagecode) {
                         auto& session = ShareVale::sharedInstance();
                         platform::Json body = userGameForm();
                         // Read at request time, so a page fetched after a tab switch asks for the
                         // new tab's coupons.
                         body["status"] = status;
                         putParameter(body, "xiaohao_id", *session.xiaohao_id);
                         body["pagecode"] = pagecode;
                         return body;
                       }},
                  sharedRowFrom<VLSuCouponModel>) {}

void VLSuMyCouponVC::viewDidLoad() {
  VLRefreshViewController::viewDidLoad();
  view()->setAccessibilityIdentifier("VLSuMyCouponVC");
  navTitleL()->setText("我的抵扣券");
  navTitleL()->sizeToFit();
  // Must match the tab that topView() selects first, and must be set before the refresh at the
  // end, whose request reads it.
  status = "1";
  view()->addSubview(topView());
  tableView()->setBackgroundColor(Color(245.0 / 255, 245.0 / 255, 245.0 / 255, 1));
  tableView()->setAccessibilityIdentifier("mycoupon_list");
  registerTableCell<VLSuMyCouponCell>(*tableView());
  tableView()->setRowHeight(100);
  tableViewDidTriggerHeaderRefresh();
}

// Builds the tab bar on first use and returns the cached view afterwards. The view has to be
// loaded already, because the width comes from view().
const std::shared_ptr<platform::View>& VLSuMyCouponVC::topView() {
  if (topView_) return topView_;
  using namespace platform;
  const double top = 0;  // the view starts under the navigation bar
  const double w = view()->bounds().width();
  topView_ = std::make_shared<View>(Rect(0, top, w, 45));
  topView_->setBackgroundColor(Color::white());
  auto bar = std::make_shared<View>(Rect(0, 42, 40, 3));
  bar->setBackgroundColor(kCouponAccent);
  const char* titles[] = {"可用", "已使用", "不可用"};
  for (int i = 0; i < 3; ++i) {
    auto b = std::make_shared<Button>(Rect(w / 3 * i, 0, w / 3, 45));
    b->setTitle(std::string(titles[i]), ControlState::Normal);
    // btnClick and viewWillLayoutSubviews find the buttons by these tags, so the numbering has to
    // follow the order of statusArr.
    b->setTag(10 + i);
    b->setTitleColor(Color::hex(0x959697), ControlState::Normal);
    // The selected tab is the disabled one: this gives it the accent colour, and being disabled it
    // takes no further taps.
    b->setTitleColor(kCouponAccent, ControlState::Disabled);
    b->titleLabel()->setFont(platform::Font::systemFont(15));
    b->setAccessibilityIdentifier("mycoupon_tab_" + std::to_string(i));
    b->addTarget(platform::ControlEvents::TouchUpInside,
                 bindWeak(this, [](VLSuMyCouponVC& p, Control& sender) {
                   p.btnClick(static_cast<Button&>(sender));
                 }));
    topView_->addSubview(b);
    if (i == 0) {
      b->setEnabled(false);
      b->titleLabel()->setFont(platform::Font::systemFont(16));
      // 43.5 is the middle of a 3 high strip starting at y = 42, which puts the strip on the bar's
      // bottom edge at 45.
      bar->setCenter(Point(b->frame().midX(), 43.5));
      nowBtn = b;
    }
  }
  // Added after the buttons so that the strip is drawn above them.
  topView_->addSubview(bar);
  indicator = bar;
  return topView_;
}

void VLSuMyCouponVC::viewWillLayoutSubviews() {
  // Tests the member instead of calling topView(), so a layout pass never builds the bar.
  if (!topView_) return;
  const double w = view()->bounds().width();
  topView_->setFrame(Rect(0, 0, w, 45));
  for (int i = 0; i < 3; ++i)
    if (auto b = topView_->viewWithTag(10 + i)) b->setFrame(Rect(w / 3 * i, 0, w / 3, 45));
  // Has to follow the button frames, since the strip is centred on the new one. With w = 375 each
  // tab is 125 wide, so the second tab puts the strip at x = 187.5.
  if (auto bar = indicator.lock(); bar && !nowBtn.expired())
    bar->setCenter(platform::Point(nowBtn.lock()->frame().midX(), 43.5));
  const double y = topView_->frame().maxY();
  tableView()->setFrame(Rect(0, y, w, view()->bounds().height() - y));
}

// Moves the selection to the tapped tab and reloads the list. The buttons swap their enabled state
// at once, while the fonts and the strip change inside the animation.
void VLSuMyCouponVC::btnClick(platform::Button& sender) {
  auto old = nowBtn.lock();
  if (old.get() == &sender) return;
  sender.setEnabled(false);
  if (old) old->setEnabled(true);
  // Looks the sender up again by tag because nowBtn needs a shared pointer and the handler
  // receives a reference.
  auto next = std::dynamic_pointer_cast<platform::Button>(topView_->viewWithTag(sender.tag()));
  const auto bar = indicator.lock();
  platform::View::animate(0.25, [next, old, bar] {
    if (next) next->titleLabel()->setFont(platform::Font::systemFont(16));
    if (old) old->titleLabel()->setFont(platform::Font::systemFont(15));
    if (bar && next) bar->setCenter(platform::Point(next->frame().midX(), 43.5));
  });
  nowBtn = next;
  // Tag 11 gives index 1 and so status "2". A tag below 10 would wrap to a huge unsigned value and
  // fail the bounds check, leaving status as it was.
  const auto i = static_cast<std::size_t>(sender.tag() - 10);
  if (i < statusArr.size()) status = statusArr[i];
  tableViewDidTriggerHeaderRefresh();
}

std::shared_ptr<platform::TableViewCell> VLSuMyCouponVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = dequeueNamedCell<VLSuMyCouponCell>(table, indexPath, "mycoupon_row_");
  // The table still gets a cell, a blank one, when none of the wanted type can be had.
  if (!cell) return std::make_shared<platform::TableViewCell>();
  if (const auto* model = list().row(indexPath.row)) cell->setModel(*model);
  // Set on every pass, since a reused cell may still show the background of another tab.
  cell->setStatus(status);
  return cell;
}

}  // namespace channel
