/*
 * Connects a web engine to the app's listeners. Loads and scripts go straight to the engine, which
 * lives from the constructor to the destructor; its events come back through the overrides here
 * and go on to the navigation listener, the UI listener, the progress observers or the user
 * content controller. Listeners are held weakly and looked up for each event, so one that has gone
 * is skipped. Events that expect an answer get a default one when there is no listener.
 */
#include "platform/ui/WebView.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/OnceHandler.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/UserContentController.h"
#include "platform/ui/WebViewListeners.h"

namespace platform {

WebView::WebView(const Rect& frame, WebViewConfiguration configuration)
    : WebPageView(frame, std::move(configuration)) {
  // The engine has to exist before the first sync, since syncUserContent() returns early without
  // one.
  startEngine(WebViewKind::Modern);
  if (const auto& controller = configuration_.userContentController())
    userContentObservation_ = controller->observeChanges([this] { syncUserContent(); });
  // Hands over the handler names registered before this view was made; later changes arrive
  // through the observation.
  syncUserContent();
}

WebView::~WebView() {
  // Ends the engine while this class's listeners and observers still exist. Left to the base
  // destructor, it would end after they were destroyed.
  endEngine();
}

// Callers hold the result for the length of an event, so a listener that drops the last outside
// reference does not destroy the view in the middle of the call. lock() gives null instead of
// throwing when no shared_ptr owns the view, as during construction.
std::shared_ptr<WebView> WebView::keepAlive() {
  return std::static_pointer_cast<WebView>(weak_from_this().lock());
}

void WebView::syncUserContent() {
  if (!backend()) return;
  const auto& controller = configuration_.userContentController();
  // Without a controller the engine is sent an empty list of names.
  backend()->userContentChanged(controller ? controller->scriptMessageHandlerNames()
                                           : std::vector<std::string>{});
}

// ---- Loading ---------------------------------------------------------------------------

NavigationId WebView::load(const URLRequest& request) {
  PLATFORM_ASSERT_MAIN_THREAD();
  return backend()->loadRequest(request);
}

NavigationId WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  PLATFORM_ASSERT_MAIN_THREAD();
  return backend()->loadHTMLString(html, baseURL);
}

NavigationId WebView::reload() {
  return backend()->reload();
}
NavigationId WebView::goBack() {
  return backend()->goBack();
}
NavigationId WebView::goForward() {
  return backend()->goForward();
}

// Callbacks run from pageStateChanged(), and only when the progress value differs from the
// previous one.
ObserverHandle WebView::observeEstimatedProgress(std::function<void(double)> callback) {
  return progressObservers_.add(std::move(callback));
}

void WebView::evaluateJavaScript(const std::string& script, JavaScriptCompletion completion) {
  PLATFORM_ASSERT_MAIN_THREAD();
  backend()->evaluateJavaScript(script, std::move(completion));
}

// ---- Backend events ------------------------------------------------------------------------

void WebView::notifyNavigation(const std::function<void(NavigationListener&, WebView&)>& event) {
  const auto keep = keepAlive();
  // lock() also keeps the listener alive until the event returns.
  if (const auto listener = navigationListener_.lock()) event(*listener, *this);
}

void WebView::decidePolicyForNavigationAction(const NavigationAction& action,
                                              ActionDecision decision) {
  const auto keep = keepAlive();
  const auto listener = navigationListener_.lock();
  // With no listener the load is allowed at once. With one, the listener decides, and the value
  // handed to onceHandler beside the decision is Cancel, not Allow.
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
  // Follows the same pattern as the action policy: Allow when nobody listens, Cancel as the value
  // given to onceHandler.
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
  // Compared before page_ is overwritten, or the old value would be lost. Going from 0.3 to 0.6
  // notifies with 0.6; a new address with progress still at 0.3 updates page_ silently.
  const bool progressChanged = state.estimatedProgress != page_.estimatedProgress;
  page_ = state;
  // Runs after page_ is replaced, so an observer that asks for url() or isLoading() sees the new
  // state.
  if (progressChanged) progressObservers_.notify(page_.estimatedProgress);
}

void WebView::didReceiveScriptMessage(const ScriptMessage& message) {
  const auto keep = keepAlive();
  // Takes its own copy of the pointer, so the controller stays alive while the message is handled
  // even if a handler changes what the view holds.
  const auto controller = configuration_.userContentController();
  if (!controller) return;
  // The message names this view as its sender.
  controller->didReceiveScriptMessage(message.sentBy(keep));
}

void WebView::runJavaScriptAlertPanel(const std::string& message, const FrameInfo& frame,
                                      std::function<void()> completion) {
  const auto keep = keepAlive();
  // The completion is wrapped before the listener is looked up, so both branches answer through
  // the same handler; with no listener the alert counts as closed at once.
  auto once = onceHandler<>(std::move(completion));
  if (const auto listener = uiListener_.lock())
    listener->runJavaScriptAlertPanel(*this, message, frame, std::move(once));
  else
    once();
}

void WebView::runJavaScriptConfirmPanel(const std::string& message, const FrameInfo& frame,
                                        std::function<void(bool)> completion) {
  const auto keep = keepAlive();
  // The answer without a listener is false, the same value onceHandler is given.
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
  // Having no answer is nullopt, which stays distinct from an empty text; defaultText is only
  // passed to the listener and is not used as an answer here.
  auto once = onceHandler<std::optional<std::string>>(std::move(completion), std::nullopt);
  if (const auto listener = uiListener_.lock())
    listener->runJavaScriptTextInputPanel(*this, prompt, defaultText, frame, std::move(once));
  else
    once(std::nullopt);
}

}  // namespace platform
