#include "platform/ui/WebView.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/OnceHandler.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UserContentController.h"
#include "platform/ui/WebViewListeners.h"
#include "platform/ui/Window.h"

namespace platform {

WebView::WebView(const Rect& frame, WebViewConfiguration configuration)
    : View(frame), configuration_(std::move(configuration)) {
  scrollView_ = std::make_shared<ScrollView>(bounds());
  scrollView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth |
                                   AutoresizingMask::FlexibleHeight);
  scrollView_->setBackgroundColor(Color::clear());
  addSubview(scrollView_);
  setBackgroundColor(Color::white());

  backend_ = createWebViewBackend(*this, WebViewKind::Modern);
  if (const auto& controller = configuration_.userContentController())
    userContentObservation_ = controller->observeChanges([this] { syncUserContent(); });
  syncUserContent();
}

WebView::~WebView() {
  backend_.reset();
}

std::shared_ptr<WebView> WebView::keepAlive() {
  return std::static_pointer_cast<WebView>(weak_from_this().lock());
}

void WebView::syncUserContent() {
  if (!backend_) return;
  const auto& controller = configuration_.userContentController();
  backend_->userContentChanged(controller ? controller->scriptMessageHandlerNames()
                                          : std::vector<std::string>{});
}

// ---- Loading ---------------------------------------------------------------------------

NavigationId WebView::load(const URLRequest& request) {
  PLATFORM_ASSERT_MAIN_THREAD();
  return backend_->loadRequest(request);
}

NavigationId WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  PLATFORM_ASSERT_MAIN_THREAD();
  return backend_->loadHTMLString(html, baseURL);
}

NavigationId WebView::reload() {
  return backend_->reload();
}
NavigationId WebView::goBack() {
  return backend_->goBack();
}
NavigationId WebView::goForward() {
  return backend_->goForward();
}
void WebView::stopLoading() {
  backend_->stopLoading();
}

ObserverHandle WebView::observeEstimatedProgress(std::function<void(double)> callback) {
  return progressObservers_.add(std::move(callback));
}

void WebView::evaluateJavaScript(const std::string& script, JavaScriptCompletion completion) {
  PLATFORM_ASSERT_MAIN_THREAD();
  backend_->evaluateJavaScript(script, std::move(completion));
}

// ---- Geometry ----------------------------------------------------------------------------

Rect WebView::frameInWindow() const {
  if (!window()) return {};
  return convertRect(bounds(), nullptr);
}

bool WebView::isShownInWindow() const {
  return !isHidden() && window() != nullptr;
}

void WebView::setHidden(bool hidden) {
  View::setHidden(hidden);
  if (backend_) backend_->hiddenChanged(!isShownInWindow());
}

void WebView::layoutSubviews() {
  View::layoutSubviews();
  backend_->frameChanged(frameInWindow());
}

void WebView::didMoveToWindow() {
  View::didMoveToWindow();
  backend_->frameChanged(frameInWindow());
  backend_->hiddenChanged(!isShownInWindow());
}

// ---- Backend events ------------------------------------------------------------------------

void WebView::notifyNavigation(const std::function<void(NavigationListener&, WebView&)>& event) {
  const auto keep = keepAlive();
  if (const auto listener = navigationListener_.lock()) event(*listener, *this);
}

void WebView::decidePolicyForNavigationAction(const NavigationAction& action,
                                              ActionDecision decision) {
  const auto keep = keepAlive();
  const auto listener = navigationListener_.lock();
  if (!listener) {
    decision(NavigationActionPolicy::Allow);
    return;
  }
  listener->decidePolicyForNavigationAction(
      *this, action,
      onceHandler<NavigationActionPolicy>(std::move(decision), NavigationActionPolicy::Cancel));
}

void WebView::decidePolicyForNavigationResponse(const NavigationResponse& response,
                                                ResponseDecision decision) {
  const auto keep = keepAlive();
  const auto listener = navigationListener_.lock();
  if (!listener) {
    decision(NavigationResponsePolicy::Allow);
    return;
  }
  listener->decidePolicyForNavigationResponse(
      *this, response,
      onceHandler<NavigationResponsePolicy>(std::move(decision), NavigationResponsePolicy::Cancel));
}

void WebView::didStartProvisionalNavigation(NavigationId navigation) {
  notifyNavigation(
      [&](NavigationListener& l, WebView& w) { l.didStartProvisionalNavigation(w, navigation); });
}

void WebView::didReceiveServerRedirect(NavigationId navigation) {
  notifyNavigation([&](NavigationListener& l, WebView& w) {
    l.didReceiveServerRedirectForProvisionalNavigation(w, navigation);
  });
}

void WebView::didFailProvisionalNavigation(NavigationId navigation, const WebError& error) {
  notifyNavigation([&](NavigationListener& l, WebView& w) {
    l.didFailProvisionalNavigation(w, navigation, error);
  });
}

void WebView::didCommitNavigation(NavigationId navigation) {
  notifyNavigation(
      [&](NavigationListener& l, WebView& w) { l.didCommitNavigation(w, navigation); });
}

void WebView::didFinishNavigation(NavigationId navigation) {
  notifyNavigation(
      [&](NavigationListener& l, WebView& w) { l.didFinishNavigation(w, navigation); });
}

void WebView::didFailNavigation(NavigationId navigation, const WebError& error) {
  notifyNavigation(
      [&](NavigationListener& l, WebView& w) { l.didFailNavigation(w, navigation, error); });
}

void WebView::webContentProcessDidTerminate() {
  notifyNavigation([](NavigationListener& l, WebView& w) { l.webContentProcessDidTerminate(w); });
}

void WebView::pageStateChanged(const WebPageState& state) {
  const auto keep = keepAlive();
  const bool progressChanged = state.estimatedProgress != page_.estimatedProgress;
  page_ = state;
  if (progressChanged) progressObservers_.notify(page_.estimatedProgress);
}

void WebView::didReceiveScriptMessage(const ScriptMessage& message) {
  const auto keep = keepAlive();
  const auto controller = configuration_.userContentController();
  if (!controller) return;
  // The message names this view as its sender.
  controller->didReceiveScriptMessage(message.sentBy(keep));
}

void WebView::runJavaScriptAlertPanel(const std::string& message, const FrameInfo& frame,
                                      std::function<void()> completion) {
  const auto keep = keepAlive();
  auto once = onceHandler<>(std::move(completion));
  if (const auto listener = uiListener_.lock())
    listener->runJavaScriptAlertPanel(*this, message, frame, std::move(once));
  else
    once();
}

void WebView::runJavaScriptConfirmPanel(const std::string& message, const FrameInfo& frame,
                                        std::function<void(bool)> completion) {
  const auto keep = keepAlive();
  auto once = onceHandler<bool>(std::move(completion), false);
  if (const auto listener = uiListener_.lock())
    listener->runJavaScriptConfirmPanel(*this, message, frame, std::move(once));
  else
    once(false);
}

void WebView::runJavaScriptTextInputPanel(
    const std::string& prompt, const std::string& defaultText, const FrameInfo& frame,
    std::function<void(std::optional<std::string>)> completion) {
  const auto keep = keepAlive();
  auto once = onceHandler<std::optional<std::string>>(std::move(completion), std::nullopt);
  if (const auto listener = uiListener_.lock())
    listener->runJavaScriptTextInputPanel(*this, prompt, defaultText, frame, std::move(once));
  else
    once(std::nullopt);
}

}  // namespace platform
