/*
 * Adapts the shared web page engine to the older single-delegate interface. Commands such as
 * loadRequest go straight to the backend, and the engine's events come back through the private
 * host overrides, which turn them into delegate calls. The engine is started in the constructor
 * and ended in the destructor. The delegate is held weakly, so each event locks it first and goes
 * on without it when it is gone.
 */
#include "platform/ui/LegacyWebView.h"

#include "platform/dispatch/MainQueue.h"

namespace platform {

namespace {

LegacyNavigationType legacyType(NavigationType type) {
  switch (type) {
    case NavigationType::LinkActivated: return LegacyNavigationType::LinkClicked;
    case NavigationType::FormSubmitted: return LegacyNavigationType::FormSubmitted;
    case NavigationType::BackForward: return LegacyNavigationType::BackForward;
    case NavigationType::Reload: return LegacyNavigationType::Reload;
    case NavigationType::FormResubmitted: return LegacyNavigationType::FormResubmitted;
    // Leaves the switch to reach the shared return below, which also covers a value outside the
    // listed ones.
    case NavigationType::Other: break;
  }
  return LegacyNavigationType::Other;
}

}  // namespace

LegacyWebView::LegacyWebView(const Rect& frame) : WebPageView(frame, WebViewConfiguration{}) {
  startEngine(WebViewKind::Legacy);
}

LegacyWebView::~LegacyWebView() {
  // Ended here and not left to a base destructor, because by then virtual host calls would no
  // longer reach this class's overrides.
  endEngine();
}

std::shared_ptr<LegacyWebView> LegacyWebView::keepAlive() {
  // Null when no shared_ptr owns the view, for example one on the stack; the callers then run
  // without this protection.
  return std::static_pointer_cast<LegacyWebView>(weak_from_this().lock());
}

void LegacyWebView::loadRequest(const URLRequest& request) {
  PLATFORM_ASSERT_MAIN_THREAD();
  backend()->loadRequest(request);
}

void LegacyWebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
  PLATFORM_ASSERT_MAIN_THREAD();
  backend()->loadHTMLString(html, baseURL);
}

void LegacyWebView::reload() {
  backend()->reload();
}
void LegacyWebView::goBack() {
  backend()->goBack();
}
void LegacyWebView::goForward() {
  backend()->goForward();
}

std::string LegacyWebView::stringByEvaluatingJavaScript(const std::string& script) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // A missing result becomes an empty string, so callers cannot tell it from a script that
  // returned an empty text.
  return backend()->evaluateJavaScriptNow(script).value_or(std::string());
}

// ---- Backend events ------------------------------------------------------------------

void LegacyWebView::decidePolicyForNavigationAction(const NavigationAction& action,
                                                    ActionDecision decision) {
  // The delegate may drop the last outside reference to this view during the call; this one keeps
  // the view alive until the method returns.
  const auto keep = keepAlive();
  // Stands when there is no delegate, so loads go ahead by default.
  bool allowed = true;
  if (const auto delegate = delegate_.lock())
    allowed = delegate->shouldStartLoadWithRequest(*this, action.request,
                                                   legacyType(action.navigationType));
  // Answered before returning, exactly once on either path.
  decision(allowed ? NavigationActionPolicy::Allow : NavigationActionPolicy::Cancel);
}

void LegacyWebView::decidePolicyForNavigationResponse(const NavigationResponse& /*response*/,
                                                      ResponseDecision decision) {
  // The delegate has no question about responses, so they are accepted without asking it.
  decision(NavigationResponsePolicy::Allow);
}

void LegacyWebView::didStartProvisionalNavigation(NavigationId /*navigation*/) {
  const auto keep = keepAlive();
  if (const auto delegate = delegate_.lock()) delegate->didStartLoad(*this);
}

void LegacyWebView::didFinishNavigation(NavigationId /*navigation*/) {
  const auto keep = keepAlive();
  if (const auto delegate = delegate_.lock()) delegate->didFinishLoad(*this);
}

void LegacyWebView::didFailProvisionalNavigation(NavigationId /*navigation*/,
                                                 const WebError& error) {
  const auto keep = keepAlive();
  if (const auto delegate = delegate_.lock()) delegate->didFailLoad(*this, error);
}

void LegacyWebView::didFailNavigation(NavigationId /*navigation*/, const WebError& error) {
  const auto keep = keepAlive();
  // Failures before and after the page commits reach the delegate through the same call, so it
  // cannot tell them apart.
  if (const auto delegate = delegate_.lock()) delegate->didFailLoad(*this, error);
}

// This kind shows the page's panels itself; without a native dialog here
// they answer as a dismissed dialog would.
void LegacyWebView::runJavaScriptAlertPanel(const std::string& /*message*/,
                                            const FrameInfo& /*frame*/,
                                            std::function<void()> completion) {
  // Completed at once, so the script that opened the panel is not left waiting.
  completion();
}

void LegacyWebView::runJavaScriptConfirmPanel(const std::string& /*message*/,
                                              const FrameInfo& /*frame*/,
                                              std::function<void(bool)> completion) {
  completion(false);
}

void LegacyWebView::runJavaScriptTextInputPanel(
    const std::string& /*prompt*/, const std::string& /*defaultText*/, const FrameInfo& /*frame*/,
    std::function<void(std::optional<std::string>)> completion) {
  // No value means the prompt was dismissed; an empty string would read as an empty text the user
  // had entered.
  completion(std::nullopt);
}

}  // namespace platform
