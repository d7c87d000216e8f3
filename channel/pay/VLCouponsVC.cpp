/*
 * Shows a centred panel over a dimmed screen, loads the coupons for one amount and hands back the
 * one tapped. viewDidLoad builds the views, makes this object the table's data source and delegate
 * and then starts loadCoupons. The reply fills dataSource_ and reloads the table, whose cells send
 * their taps back to pick. The owner has to set money before the view loads and couponsBlock
 * before a pick. Closing, or leaving for the box page, dismisses the panel without calling that
 * block.
 */
#include "channel/pay/VLCouponsVC.h"

#include <nlohmann/json.hpp>

#include "channel/pay/VLCouponsCell.h"
#include "channel/session/ShareVale.h"
#include "channel/wire/NetWorkManager.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/URLOpener.h"
#include "platform/log/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {

// Share of the view's height given to the panel: 800 points give a panel of 640 with 80 free above
// and below.
constexpr double kCouponsPanelHeightShare = 0.8;

// An absent session value is sent as the text "(null)", so its key stays in the request.
std::string couponSessionText(const std::optional<std::string>& text) {
  return text.value_or("(null)");
}

}  // namespace

VLCouponsVC::VLCouponsVC() = default;
VLCouponsVC::~VLCouponsVC() = default;

void VLCouponsVC::viewDidLoad() {
  using namespace platform;
  ViewController::viewDidLoad();
  view()->setBackgroundColor(Color::black().withAlpha(0.4));
  view()->setAccessibilityIdentifier("VLCouponsVC");

  couponsView_ = std::make_shared<View>();
  couponsView_->setBackgroundColor(Color::rgb255(245, 245, 245));
  couponsView_->setCornerRadius(8);
  couponsView_->setClipsToBounds(true);
  view()->addSubview(couponsView_);

  auto title = std::make_shared<Label>();
  title->setText("选择抵扣券");
  title->setFont(Font::boldSystemFont(17));
  title->setTextAlignment(TextAlignment::Center);
  // Tags 1 to 3 are how viewDidLayoutSubviews finds the title and the two buttons, which have no
  // fields of their own; keep them distinct and in step with it.
  title->setTag(1);
  couponsView_->addSubview(title);

  auto cancel = std::make_shared<Button>();
  cancel->setTitle("关闭", ControlState::Normal);
  cancel->setTitleColor(Color::hex(0x666666), ControlState::Normal);
  cancel->setTag(2);
  // The controller holds the button through its views, so a strong capture here would keep both
  // alive for ever.
  cancel->addTarget(ControlEvents::TouchUpInside,
                    bindWeak(this, [](VLCouponsVC& self, Control&) { self.doCancel(); }));
  couponsView_->addSubview(cancel);

  auto box = std::make_shared<Button>();
  box->setTitle("去盒子领取更多抵扣券", ControlState::Normal);
  box->setTitleColor(Color::hex(0x6137E7), ControlState::Normal);
  box->titleLabel()->setFont(Font::systemFont(13));
  box->setTag(3);
  box->addTarget(ControlEvents::TouchUpInside,
                 bindWeak(this, [](VLCouponsVC& self, Control&) { self.goToGameBox(); }));
  couponsView_->addSubview(box);

  // The inset clears the rounded corners of a landscape screen.
  const auto screen = Screen::main().bounds();
  auto window = Application::shared().keyWindow();
  const double bottomInset = window ? window->safeAreaInsets().bottom : 0;
  // A landscape screen of 844 by 390 with a bottom inset of 21 gives 40; portrait, a zero inset or
  // no key window gives 10.
  left = screen.width() > screen.height() && bottomInset > 0 ? 40 : 10;

  tableView_ = std::make_shared<TableView>();
  tableView_->setBackgroundColor(Color::clear());
  tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
  tableView_->setRowHeight(VLCouponsCell::kRowHeight);
  tableView_->registerCellFactory(VLCouponsCell::kReuseIdentifier, [](const std::string& id) {
    return std::make_shared<VLCouponsCell>(id);
  });
  // Leaves 50 points of scroll room beneath the last coupon.
  tableView_->setContentInset(EdgeInsets(0, 0, 50, 0));
  // The table gets weak references, because this controller owns the table.
  tableView_->setDataSource(std::weak_ptr<TableViewDataSource>(weakSelf(this)));
  tableView_->setDelegate(std::weak_ptr<TableViewDelegate>(weakSelf(this)));
  couponsView_->addSubview(tableView_);
  // Comes last because the reply handler reloads tableView_, which must exist by then.
  loadCoupons();
}

void VLCouponsVC::viewDidLayoutSubviews() {
  using platform::Rect;
  const auto bounds = view()->bounds();
  const double height = bounds.height() * kCouponsPanelHeightShare;
  couponsView_->setFrame(
      Rect(left, (bounds.height() - height) / 2, bounds.width() - 2 * left, height));
  const double w = couponsView_->bounds().width();
  if (auto title = couponsView_->viewWithTag(1)) title->setFrame(Rect(0, 0, w, 44));
  if (auto cancel = couponsView_->viewWithTag(2)) cancel->setFrame(Rect(w - 60, 0, 60, 44));
  if (auto box = couponsView_->viewWithTag(3)) box->setFrame(Rect(0, height - 40, w, 40));
  // The 84 is the 44-point title row plus the 40-point box button: a panel of 640 leaves 556 for
  // the table.
  tableView_->setFrame(Rect(10, 44, w - 20, height - 84));
}

void VLCouponsVC::loadCoupons() {
  auto& session = ShareVale::sharedInstance();
  platform::Json parameters = platform::Json::object();
  parameters["z"] = couponSessionText(session.userName());
  parameters["b"] = couponSessionText(session.appID());
  parameters["e"] = couponSessionText(session.gameID());
  parameters["f"] = couponSessionText(session.chanelid());
  parameters["mm"] = money;
  parameters["xiaohao_id"] = platform::textOf(*session.xiaohao_id);
  // The success handler is bound weakly, so a reply that arrives after the picker is gone is
  // dropped.
  NetWorkManager::sharedInstance().PostCouponURL(
      "payxiao/getcoupons", parameters,
      platform::bindWeak(this,
                         [](VLCouponsVC& self, const platform::Json& reply) {
                           // Any other code leaves the list empty, and the player sees no message.
                           if (!reply.is_object() || !reply.contains("code") ||
                               platform::integerValue(reply["code"]) != 1)
                             return;
                           // Iterating a json object would walk its values as if they were
                           // coupons, so only an array is accepted.
                           if (!reply.contains("data") || !reply["data"].is_array()) return;
                           // Elements are added to the list without clearing it. That suits the
                           // single call from viewDidLoad; a second load would show the coupons
                           // twice.
                           for (const auto& element : reply["data"])
                             self.dataSource_.push_back(
                                 VLCouponsModel::initWithDictionary(element));
                           self.tableView_->reloadData();
                         }),
      [](const platform::HttpError&) { platform::log::info("coupons: request failed"); });
}

long VLCouponsVC::numberOfRowsInSection(platform::TableView&, long) {
  return static_cast<long>(dataSource_.size());
}

std::shared_ptr<platform::TableViewCell> VLCouponsVC::cellForRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
  auto cell = table.dequeueReusableCell<VLCouponsCell>(VLCouponsCell::kReuseIdentifier, indexPath);
  if (!cell) return nullptr;
  // A row beyond the list throws here instead of reading past its end.
  cell->setModel(dataSource_.at(static_cast<std::size_t>(indexPath.row)));
  // Set on every binding, since a reused cell comes with its earlier block. The capture is weak
  // because the controller owns the table and so its cells.
  cell->couponsBlock = platform::bindWeak(
      this,
      [](VLCouponsVC& self, const std::shared_ptr<VLCouponsModel>& model) { self.pick(model); });
  return cell;
}

double VLCouponsVC::heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) {
  return VLCouponsCell::kRowHeight;
}

// Answers at most once: the block is moved out and the member emptied before the call, so a second
// tap while the panel is closing returns at the first line. The explicit nullptr is needed because
// a moved-from std::function is in an unspecified state. With no block set, a tap leaves the
// picker open.
void VLCouponsVC::pick(const std::shared_ptr<VLCouponsModel>& model) {
  if (!couponsBlock) return;
  auto block = std::move(couponsBlock);
  couponsBlock = nullptr;
  block(model);
  dismissViewControllerAnimated(true);
}

void VLCouponsVC::doCancel() {
  dismissViewControllerAnimated(true);
}

void VLCouponsVC::goToGameBox() {
  const auto& address = ShareVale::sharedInstance().iosWapBoxUrl;
  // Without an address the scheme is empty, so the code takes the warning branch and never
  // dereferences the optional there.
  const std::string scheme = address ? platform::URLOpener::schemeOf(*address) : std::string();
  if (scheme == "http" || scheme == "https") {
    platform::URLOpener::shared().openURL(*address);
  } else {
    platform::log::warn("coupons: box address without an http(s) scheme dropped");
  }
  dismissViewControllerAnimated(true);
}

}  // namespace channel
