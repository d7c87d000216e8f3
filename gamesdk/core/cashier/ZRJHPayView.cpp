/*
 * Carries one order from pop-up to answer. The order id kept by binGoodname serves both the pay
 * page and the later check. A tap on a pay way loads the signed page, whose navigations pass
 * through decideCashierNavigation; a return to the foreground leads to askWhetherPaid, and its
 * paid answer to checkOrderWithOrderID. Three fields settle the end: takenDown_ lets the cashier
 * close once, reported_ lets the callback run once, and checksInFlight_ makes a close wait for a
 * running check. They have no lock, so use them on the main thread.
 */
#include "gamesdk/core/cashier/ZRJHPayView.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include <nlohmann/json.hpp>

#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/common/ServerAddress.h"
#include "gamesdk/core/CoreReplyReading.h"
#include "gamesdk/core/SZRJHNetworkManager.h"
#include "gamesdk/core/cashier/CashierNavigationFilter.h"
#include "gamesdk/core/cashier/CashierUrlCoding.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/log/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/BlurEffectView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

namespace gamesdk {
namespace {

using platform::Color;
using platform::Font;
using platform::Rect;
using platform::TextAlignment;
using platform::popup::scaled;

// In design units; scaled() converts it, as it does the part frames in layOut.
constexpr Rect kPanelFrame{0, 0, 320, 280};
// The cover's alpha is the single-precision 0.3 of the original design.
constexpr double kCoverAlpha = static_cast<double>(0.3f);
constexpr double kCoverBlurAlpha = 0.5;
constexpr double kPanelCornerRadius = 10;

std::shared_ptr<platform::Label> makeLabel(std::string_view text, const Font& font,
                                           TextAlignment alignment) {
  auto label = std::make_shared<platform::Label>();
  label->setText(text);
  label->setFont(font);
  label->setTextAlignment(alignment);
  return label;
}

}  // namespace

std::shared_ptr<ZRJHPayView> ZRJHPayView::create() {
  return create(CashierConfiguration::fromSettings());
}

std::shared_ptr<ZRJHPayView> ZRJHPayView::create(CashierConfiguration configuration) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // drawIt is a separate step because it calls self(), and shared_from_this works only once a
  // shared_ptr owns the object, which is not yet so inside the constructor.
  auto view = std::make_shared<ZRJHPayView>(Key{}, std::move(configuration));
  view->drawIt();
  return view;
}

// The constructor is public so that make_shared can reach it, but Key is a private type with an
// explicit constructor, so outside code has to go through create and cannot skip drawIt.
ZRJHPayView::ZRJHPayView(Key, CashierConfiguration configuration)
    : View(Rect::zero()), configuration_(std::move(configuration)) {}

ZRJHPayView::~ZRJHPayView() = default;

std::shared_ptr<ZRJHPayView> ZRJHPayView::self() {
  return std::static_pointer_cast<ZRJHPayView>(shared_from_this());
}

// ---- Building -------------------------------------------------------------------

void ZRJHPayView::drawIt() {
  contentView_ = std::make_shared<platform::View>();
  closeBtn_ = std::make_shared<platform::Button>();
  nameLabel_ = makeLabel("购买道具:", Font::boldSystemFont(17), TextAlignment::Left);
  payMoneyLabel_ = makeLabel("应付金额:", Font::boldSystemFont(17), TextAlignment::Left);
  name_ = makeLabel("", Font::boldSystemFont(17), TextAlignment::Right);
  payMoney_ = makeLabel("", Font::boldSystemFont(18), TextAlignment::Right);
  payMoney_->setTextColor(Color::red());
  payTipLabel_ = makeLabel("支付方式:", Font::boldSystemFont(17), TextAlignment::Left);
  leftImage_ = std::make_shared<platform::ImageView>();
  rightImage_ = std::make_shared<platform::ImageView>();
  titleLabel_ = makeLabel("充值中心", Font::boldSystemFont(18), TextAlignment::Center);
  leftLabel_ = makeLabel("微信", Font::systemFont(15), TextAlignment::Left);
  rightLabel_ = makeLabel("支付宝", Font::systemFont(15), TextAlignment::Left);
  line_ = std::make_shared<platform::View>();
  line_->setBackgroundColor(Color::lightGray());

  addSubview(contentView_);
  for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
           closeBtn_, nameLabel_, payMoneyLabel_, name_, payMoney_, payTipLabel_, leftImage_,
           rightImage_, titleLabel_, leftLabel_, rightLabel_, line_}) {
    contentView_->addSubview(part);
  }

  wkWebView_ = std::make_shared<platform::WebView>(Rect::zero(), platform::WebViewConfiguration{});
  wkWebView_->scrollView()->setContentInsetAdjustmentBehavior(
      platform::ContentInsetAdjustmentBehavior::Never);
  // Both listeners are weak: the cashier owns the web view, and a strong reference back would keep
  // the two alive for ever.
  wkWebView_->setUIListener(std::weak_ptr<platform::UIListener>(self()));
  wkWebView_->setNavigationListener(std::weak_ptr<platform::NavigationListener>(self()));
  wkWebView_->setBackgroundColor(Color::white());
  contentView_->addSubview(wkWebView_);

  layOut();

  closeBtn_->setTitle("x", platform::ControlState::Normal);
  closeBtn_->titleLabel()->setFont(Font::boldSystemFont(25));
  closeBtn_->setTitleColor(Color::black(), platform::ControlState::Normal);
  // Bound weakly for the same reason as the listeners: the button belongs to the cashier, so its
  // action must not own the cashier.
  closeBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                       platform::bindWeak(this, [](ZRJHPayView& cashier, platform::Control&) {
                         cashier.dissmiss();
                       }));

  // The pay-way marks load off the main thread and appear when they arrive;
  // a failed load leaves the way blank, and its tap still works.
  if (!configuration_.weChatImageUrl.empty())
    leftImage_->setImageURL(configuration_.weChatImageUrl);
  if (!configuration_.alipayImageUrl.empty())
    rightImage_->setImageURL(configuration_.alipayImageUrl);

  leftImage_->addGestureRecognizer(
      std::make_shared<platform::TapGestureRecognizer>(platform::bindWeak(
          this, [](ZRJHPayView& cashier, platform::GestureRecognizer&) { cashier.tapLeftImg(); })));
  rightImage_->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
      platform::bindWeak(this, [](ZRJHPayView& cashier, platform::GestureRecognizer&) {
        cashier.tapRightImg();
      })));

  // The handle is kept in a member so that takeDown can end the observation before the cashier
  // itself is destroyed.
  foregroundObservation_ = platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::UIApplicationWillEnterForegroundNotification,
      platform::bindWeak(this, [](ZRJHPayView& cashier, const platform::Notification&) {
        cashier.applicationWillEnterForeground();
      }));
}

void ZRJHPayView::layOut() {
  // The part frames below are relative to this panel, 320 wide. The line, for example, starts at
  // 12 and is 296 wide, so it ends at 308 and leaves 12 on the right too; both value labels end at
  // 95 + 208 = 303.
  contentView_->setFrame(scaled(kPanelFrame));
  contentView_->setBackgroundColor(Color::white());
  contentView_->setCornerRadius(kPanelCornerRadius);
  contentView_->setUserInteractionEnabled(true);
  titleLabel_->setFrame(scaled({40, 8, 240, 30}));
  closeBtn_->setFrame(scaled({280, 0, 36, 36}));
  nameLabel_->setFrame(scaled({15, 60, 80, 30}));
  payMoneyLabel_->setFrame(scaled({15, 90, 80, 30}));
  name_->setFrame(scaled({95, 60, 208, 30}));
  payMoney_->setFrame(scaled({95, 90, 208, 30}));
  line_->setFrame(scaled({12, 150, 296, 0.5}));
  payTipLabel_->setFrame(scaled({15, 170, 120, 20}));
  leftImage_->setFrame(scaled({75, 205, 36, 36}));
  leftImage_->setUserInteractionEnabled(true);
  rightImage_->setFrame(scaled({195, 205, 36, 36}));
  rightImage_->setUserInteractionEnabled(true);
  leftLabel_->setFrame(scaled({77, 240, 60, 30}));
  rightLabel_->setFrame(scaled({192, 240, 60, 30}));
}

// ---- Order and showing --------------------------------------------------------

void ZRJHPayView::binGoodname(const std::string& goodName, const std::string& money,
                              const std::string& orderId) {
  // Read again at each tap and each check, so a second binGoodname changes the order that later
  // steps use.
  order_id_ = orderId;
  name_->setText(goodName);
  payMoney_->setText(money + "元");
}

void ZRJHPayView::setPayBlock(PayBlock block) {
  // Has to come before the report: report marks itself done even with an empty block, and a block
  // set afterwards is not called.
  payBlock_ = std::move(block);
}

void ZRJHPayView::show() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto window = platform::Application::shared().keyWindow();
  if (!window) {
    platform::log::error("cashier: no key window to show the order on");
    dissmiss();
    return;
  }
  // The cover goes on the window before the cashier, so that it lies beneath it.
  coverView_ = std::make_shared<platform::Button>();
  coverView_->setFrame(window->bounds());
  coverView_->setBackgroundColor(Color::black());
  coverView_->setAlpha(kCoverAlpha);
  auto blur = std::make_shared<platform::BlurEffectView>(platform::BlurEffectStyle::Dark,
                                                         coverView_->bounds());
  blur->setAlpha(kCoverBlurAlpha);
  coverView_->addSubview(blur);
  window->addSubview(coverView_);

  setFrame(scaled(kPanelFrame));
  // The size has to be set first: setFrame also sets the position, so centring before it would be
  // undone.
  setCenter(window->bounds().center());
  window->addSubview(self());
}

void ZRJHPayView::dissmiss() {
  PLATFORM_ASSERT_MAIN_THREAD();
  // Closing first sets takenDown_, which tells a check still running that its failure now has to
  // be reported.
  takeDown();
  // A check on its way reports when it ends; otherwise the order is not paid
  // as far as the cashier knows, and the caller hears so now.
  if (checksInFlight_ == 0) report("0");
}

void ZRJHPayView::finish(const std::string& result) {
  // When the cashier was already closed by dissmiss, this does nothing and only the report is left
  // to do.
  takeDown();
  report(result);
}

void ZRJHPayView::report(const std::string& result) {
  if (reported_) return;
  // Set before the block runs, so a block that calls dissmiss again cannot cause a second report.
  reported_ = true;
  // Called through a copy, so the running function stays alive even if the block replaces
  // payBlock_ through setPayBlock.
  const PayBlock block = payBlock_;
  if (block) block(result);
}

void ZRJHPayView::takeDown() {
  if (takenDown_) return;
  // Set before the steps below, so a call that comes back here while they run returns at once.
  takenDown_ = true;
  // Dropped now and not on the later turn, so no new question is started while the removal waits.
  foregroundObservation_.reset();
  closeQuestions();
  // A page still loading hands nothing off once the cashier is gone.
  wkWebView_->stopLoading();
  // Off the tree on a later turn: this may run inside one of the cashier's
  // own callbacks.
  platform::mainQueue()->async([cashier = self(), cover = coverView_, close = closeBtn_] {
    // Null when the cashier is closed before show has made a cover. The captured cashier pointer
    // keeps the object alive until this turn, even if removal from the window drops the last other
    // owner.
    if (cover) cover->removeFromSuperview();
    if (close) close->removeFromSuperview();
    cashier->removeFromSuperview();
  });
}

// ---- Pay ways -------------------------------------------------------------------

void ZRJHPayView::tapLeftImg() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto& application = platform::Application::shared();
  // One of the two schemes is enough to go on; the message appears only when neither can be
  // opened, and then no page is loaded.
  if (!application.canOpenURL("weixin://") && !application.canOpenURL("Whatapp://")) {
    hudPresenter()->showErrorWithStatus(kWeChatMissingText);
    return;
  }
  loadPayPage(CashierPayWay::WeChat);
}

void ZRJHPayView::tapRightImg() {
  PLATFORM_ASSERT_MAIN_THREAD();
  loadPayPage(CashierPayWay::Alipay);
}

void ZRJHPayView::loadPayPage(CashierPayWay way) {
  // Signed anew on each tap, so each attempt carries its own random text. An error ends the tap
  // with a log line; the cashier stays open and reports nothing.
  auto address = cashierPayPageAddress(configuration_.sdkBaseUrl, order_id_, way);
  if (!address.has_value()) {
    platform::log::error("cashier: pay page not signed: {}", address.error().message);
    return;
  }
  if (way == CashierPayWay::WeChat) {
    wkWebView_->load(platform::URLRequest(*address));
    return;
  }
  auto& application = platform::Application::shared();
  if (application.canOpenURL("alipay:")) {
    // The page gets one point of space: it is there to run and to lead to the Alipay address that
    // the navigation filter hands over, not to be read.
    wkWebView_->setFrame(Rect{0, 0, 1, 1});
    wkWebView_->load(platform::URLRequest(*address));
  } else {
    // Without the Alipay app the player pays in the browser.
    application.openURL(*address);
  }
}

void ZRJHPayView::decidePolicyForNavigationAction(platform::WebView& webView,
                                                  const platform::NavigationAction& action,
                                                  ActionDecisionHandler decisionHandler) {
  const CashierNavigationDecision decision =
      decideCashierNavigation(action.request, configuration_);
  // The pending navigation is answered before a replacement is loaded. That load comes through
  // this method again: WeChat's check page is cancelled and reloaded with the SDK server's
  // redirect_url, and the second time its address ends with that text, so it is allowed and the
  // exchange does not loop.
  decisionHandler(decision.policy);
  if (decision.load) webView.load(*decision.load);
  if (decision.open) platform::Application::shared().openURL(*decision.open);
}

std::string ZRJHPayView::URLEncodedString(std::string_view text) {
  return cashierUrlEncoded(text);
}

std::string ZRJHPayView::URLDecodedString(std::string_view text) {
  return cashierUrlDecoded(text);
}

// ---- Return to the application -----------------------------------------------

void ZRJHPayView::applicationWillEnterForeground() {
  // A round trip through a background queue: the question comes after the
  // turns already queued on the main queue.
  platform::globalQueue()->async([ask = platform::bindWeak(this, [](ZRJHPayView& cashier) {
                                    cashier.askWhetherPaid();
                                  })] { platform::mainQueue()->async(ask); });
}

void ZRJHPayView::askWhetherPaid() {
  // The cashier may have been closed during the trip through the two queues.
  if (takenDown_) return;
  auto window = platform::Application::shared().keyWindow();
  if (!window) return;

  // An alert needs a controller to present it, and a plain view on the window has none, so each
  // question brings its own. The window holds just the controller's view; questionHosts_ keeps the
  // controller alive. A further return to the foreground adds another host, even while an earlier
  // question is open.
  auto host = std::make_shared<platform::ViewController>();
  window->addSubview(host->view());
  questionHosts_.push_back(host);

  auto alert = platform::AlertController::alertControllerWithTitle(std::string(),
                                                                   std::string(kQuestionMessage));
  // The host is named by address only: a question already taken down is no
  // longer among questionHosts_, and closing it again does nothing.
  const platform::ViewController* hostId = host.get();
  alert->addAction(platform::AlertAction::actionWithTitle(
      kPaidAnswer, platform::AlertActionStyle::Default,
      platform::bindWeak(this, [hostId](ZRJHPayView& cashier, platform::AlertAction&) {
        // Started first, so checksInFlight_ already counts this check when the question goes.
        cashier.checkOrderWithOrderID(cashier.order_id_);
        cashier.closeQuestion(hostId);
      })));
  // This answer closes the question and nothing more: no report is made, and the player can choose
  // a pay way again.
  alert->addAction(platform::AlertAction::actionWithTitle(
      kNotPaidAnswer, platform::AlertActionStyle::Cancel,
      [close = platform::bindWeak(this, [hostId](ZRJHPayView& cashier) {
         cashier.closeQuestion(hostId);
       })](platform::AlertAction&) mutable {
        platform::log::info("未支付");
        close();
      }));
  host->presentViewController(alert, true);
}

void ZRJHPayView::closeQuestion(const platform::ViewController* host) {
  auto found =
      std::ranges::find_if(questionHosts_, [host](const auto& each) { return each.get() == host; });
  if (found == questionHosts_.end()) return;
  // viewIfLoaded does not create a view merely to remove it.
  if (auto view = (*found)->viewIfLoaded()) view->removeFromSuperview();
  questionHosts_.erase(found);
}

void ZRJHPayView::closeQuestions() {
  // A question still on screen has lost its cashier: it goes too.
  auto hosts = std::move(questionHosts_);
  // The list is emptied before the loop, so a closeQuestion that arrives during a dismissal finds
  // nothing and cannot disturb the hosts being walked.
  questionHosts_.clear();
  for (const auto& host : hosts) {
    if (host->presentedViewController()) host->dismissViewControllerAnimated(false);
    if (auto view = host->viewIfLoaded()) view->removeFromSuperview();
  }
}

// ---- Order check ----------------------------------------------------------------

void ZRJHPayView::checkOrderWithOrderID(const std::string& orderId) {
  PLATFORM_ASSERT_MAIN_THREAD();
  platform::Json parameters = platform::Json::object();
  parameters["order_id"] = orderId;
  // Counted before the request goes out, so a callback finds its own check in the count; each of
  // the two callbacks takes it off again.
  ++checksInFlight_;
  // The check holds the cashier until it ends (at most the client's
  // time-out): a cashier closed meanwhile still reports its answer.
  auto cashier = self();
  SZRJHNetworkManager::getWithURL(
      joinUrl(configuration_.sdkBaseUrl, "/checkorder/index"), parameters,
      [cashier](const platform::Json& reply) {
        --cashier->checksInFlight_;
        // Any reply settles the order, even with other checks still running; a later reply reaches
        // report too, but reported_ drops it.
        cashier->didCheckOrder(replyCode(reply));
      },
      [cashier](const std::optional<std::string>& failureText) {
        --cashier->checksInFlight_;
        // With two checks running on a closed cashier, the first failure lowers the count from 2
        // to 1 and stays silent, as the other may still bring "200"; if that fails too, the count
        // is 0 and "0" is reported.
        if (cashier->takenDown_) {
          // Closed while checking, and no answer came: not paid.
          if (cashier->checksInFlight_ == 0) cashier->report("0");
          return;
        }
        // No reply: the cashier stays, so the player may try again or close it.
        if (failureText) hudPresenter()->showErrorWithStatus(*failureText);
      });
}

void ZRJHPayView::didCheckOrder(const std::string& code) {
  // The code is compared as text, so an empty one counts as not paid. Paid or not, a reply closes
  // the cashier.
  finish(code == "200" ? "1" : "0");
}

}  // namespace gamesdk
