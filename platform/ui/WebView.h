#ifndef PLATFORM_UI_WEBVIEW_H_
#define PLATFORM_UI_WEBVIEW_H_
// A web page in the view tree (the script-message kind). Its engine is a
// WebViewBackend chosen by the process-wide factory: the scripted engine in
// tests, WebKitGTK in the desktop shell.
//
//   WebViewConfiguration config;
//   config.userContentController()->addScriptMessageHandler(weak_from_this(), "eventComplete");
//   auto web = std::make_shared<WebView>(Screen::main().bounds(), config);
//   web->setNavigationListener(weak_from_this());
//   web->load(URLRequest(gamePageURL));
//
// Listeners are held weakly. Every callback runs on the main queue, with
// the web view kept alive for its duration.
#include "platform/foundation/ObserverHandle.h"
#include "platform/ui/CallbackList.h"
#include "platform/ui/WebNavigation.h"
#include "platform/ui/WebPageView.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class NavigationListener;
class UIListener;

class WebView : public WebPageView {
 public:
  using JavaScriptCompletion = std::function<void(const JavaScriptResult&)>;

  explicit WebView(const Rect& frame = {}, WebViewConfiguration configuration = {});
  ~WebView() override;

  // ---- Loading ------------------------------------------------------------
  NavigationId load(const URLRequest& request);
  NavigationId loadHTMLString(const std::string& html, const std::string& baseURL);
  NavigationId reload();
  NavigationId goBack();
  NavigationId goForward();
  // The committed page's title.
  const std::string& title() const { return page_.title; }
  double estimatedProgress() const { return page_.estimatedProgress; }
  // Called with the new value whenever estimatedProgress changes.
  [[nodiscard]] ObserverHandle observeEstimatedProgress(std::function<void(double)> callback);

  // ---- Scripts ------------------------------------------------------------
  // The completion (optional) runs once on a later main-queue turn.
  void evaluateJavaScript(const std::string& script, JavaScriptCompletion completion = {});

  // ---- Listeners ----------------------------------------------------------
  void setNavigationListener(std::weak_ptr<NavigationListener> listener) {
    navigationListener_ = std::move(listener);
  }
  std::shared_ptr<NavigationListener> navigationListener() const {
    return navigationListener_.lock();
  }
  void setUIListener(std::weak_ptr<UIListener> listener) { uiListener_ = std::move(listener); }
  std::shared_ptr<UIListener> uiListener() const { return uiListener_.lock(); }

  // ---- Settings -----------------------------------------------------------
  bool allowsBackForwardNavigationGestures() const { return backForwardGestures_; }
  void setAllowsBackForwardNavigationGestures(bool on) { backForwardGestures_ = on; }
  std::string customUserAgent() const override { return customUserAgent_; }
  void setCustomUserAgent(std::string agent) { customUserAgent_ = std::move(agent); }

 private:
  // WebViewBackendHost
  WebViewKind kind() const override { return WebViewKind::Modern; }
  void decidePolicyForNavigationAction(const NavigationAction& action,
                                       ActionDecision decision) override;
  void decidePolicyForNavigationResponse(const NavigationResponse& response,
                                         ResponseDecision decision) override;
  void didStartProvisionalNavigation(NavigationId navigation) override;
  void didReceiveServerRedirect(NavigationId navigation) override;
  void didFailProvisionalNavigation(NavigationId navigation, const WebError& error) override;
  void didCommitNavigation(NavigationId navigation) override;
  void didFinishNavigation(NavigationId navigation) override;
  void didFailNavigation(NavigationId navigation, const WebError& error) override;
  void webContentProcessDidTerminate() override;
  void pageStateChanged(const WebPageState& state) override;
  void didReceiveScriptMessage(const ScriptMessage& message) override;
  void runJavaScriptAlertPanel(const std::string& message, const FrameInfo& frame,
                               std::function<void()> completion) override;
  void runJavaScriptConfirmPanel(const std::string& message, const FrameInfo& frame,
                                 std::function<void(bool)> completion) override;
  void runJavaScriptTextInputPanel(
      const std::string& prompt, const std::string& defaultText, const FrameInfo& frame,
      std::function<void(std::optional<std::string>)> completion) override;

  // Runs `event` with the navigation listener, keeping this view alive.
  void notifyNavigation(const std::function<void(NavigationListener&, WebView&)>& event);
  std::shared_ptr<WebView> keepAlive();
  void syncUserContent();

  std::weak_ptr<NavigationListener> navigationListener_;
  std::weak_ptr<UIListener> uiListener_;
  CallbackList<double> progressObservers_;
  bool backForwardGestures_ = false;
  std::string customUserAgent_;
  ObserverHandle userContentObservation_;
};

}  // namespace platform

#endif  // PLATFORM_UI_WEBVIEW_H_
