/*
 * Loads a payment address and reports to the owner through webViewCallBack when the player
 * returns. viewDidLoad subscribes to the activation notice, puts the web view in place and calls
 * loadUrl, so url and isGFWXH5 must be set before the view loads. Both the notice and popAction
 * end in cancelBtnClick, which closes nothing itself and leaves the next step to the callback.
 */
#include "channel/ui/VLWebPayVC.h"

#include "channel/wire/ChannelAddresses.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/log/Log.h"
#include "platform/net/PercentEncoding.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Color.h"
#include "platform/ui/LegacyWebView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/URLRequest.h"

namespace channel {

VLWebPayVC::VLWebPayVC() = default;
VLWebPayVC::~VLWebPayVC() = default;

const std::shared_ptr<platform::LegacyWebView>& VLWebPayVC::webView() {
  if (!webView_) {
    // Created on first use, because its frame is taken from the bounds of the page's view.
    webView_ = std::make_shared<platform::LegacyWebView>(view()->bounds());
    webView_->setBackgroundColor(platform::Color::white());
    webView_->setAccessibilityIdentifier("VLWebPayVC.webView");
    webView_->setDelegate(std::weak_ptr<platform::LegacyWebViewDelegate>(weakSelf(this)));
  }
  return webView_;
}

const std::shared_ptr<platform::ActivityIndicatorView>& VLWebPayVC::avi() {
  if (!avi_) {
    const auto screen = platform::Screen::main().bounds();
    avi_ = std::make_shared<platform::ActivityIndicatorView>(
        platform::Rect(screen.width() / 2 - 50, screen.height() / 2 - 80, 100, 100));
    avi_->setColor(platform::Color::red());
  }
  return avi_;
}

void VLWebPayVC::viewDidLoad() {
  VLBaseVC::viewDidLoad();
  // The handler holds the page weakly, so the subscription alone does not keep the page alive.
  becameActive_ = platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::UIApplicationDidBecomeActiveNotification,
      platform::bindWeak(
          this, [](VLWebPayVC& self, const platform::Notification&) { self.cancelBtnClick(); }));
  view()->setBackgroundColor(platform::Color::white());
  view()->addSubview(webView());
  loadUrl();
}

void VLWebPayVC::loadUrl() {
  // Added after the web view, so that the indicator is drawn over it.
  view()->addSubview(avi());
  avi()->startAnimating();
  platform::URLRequest request;
  if (isGFWXH5) {
    // Escaping turns a space into "%20", for instance. The other branch passes url on unchanged,
    // so there it must already be a valid address.
    request = platform::URLRequest(
        platform::percentEncode(url, platform::UrlCharacters::UrlQueryAllowed),
        platform::URLRequestCachePolicy::UseProtocolCachePolicy, kTimeoutSeconds);
    request.httpMethod = "GET";
    request.setValueForHTTPHeaderField("Referer", addresses::refererAddress());
  } else {
    request = platform::URLRequest(url);
  }
  webView()->loadRequest(request);
}

bool VLWebPayVC::shouldStartLoadWithRequest(platform::LegacyWebView&, const platform::URLRequest&,
                                            platform::LegacyNavigationType) {
  return true;
}

void VLWebPayVC::didFinishLoad(platform::LegacyWebView&) {
  // Tests the field and not avi(), which would create an indicator just to stop it.
  if (avi_) avi_->stopAnimating();
}

void VLWebPayVC::didFailLoad(platform::LegacyWebView&, const platform::WebError&) {
  platform::log::info("加载失败");
}

void VLWebPayVC::popAction() {
  cancelBtnClick();
}

void VLWebPayVC::cancelBtnClick() {
  if (!webViewCallBack) return;
  // The callback may release the page or replace webViewCallBack while it runs. The locked pointer
  // keeps the page alive until the call returns, and the copy keeps the running function from
  // being destroyed.
  auto keep = weakSelf(this).lock();
  auto callback = webViewCallBack;
  callback(*this);
}

platform::InterfaceOrientation VLWebPayVC::preferredInterfaceOrientationForPresentation() const {
  return platform::InterfaceOrientation::Portrait;
}

}  // namespace channel
