#ifndef PLATFORM_UI_LEGACYWEBVIEW_H_
#define PLATFORM_UI_LEGACYWEBVIEW_H_
// The older kind of web view: one delegate asked before each load and told
// when loads start, finish or fail; scripts evaluated synchronously; no
// script-message handlers. Runs on the same engines as WebView (see
// WebViewBackend.h). The delegate is held weakly.
#include "platform/ui/LegacyWebViewDelegate.h"
#include "platform/ui/WebPageView.h"

#include <memory>
#include <string>

namespace platform {

class LegacyWebView : public WebPageView {
 public:
  explicit LegacyWebView(const Rect& frame = {});
  ~LegacyWebView() override;

  void setDelegate(std::weak_ptr<LegacyWebViewDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::shared_ptr<LegacyWebViewDelegate> delegate() const { return delegate_.lock(); }

  void loadRequest(const URLRequest& request);
  void loadHTMLString(const std::string& html, const std::string& baseURL);
  void reload();
  void goBack();
  void goForward();

  // The script's result as a text (empty for undefined, null, an error,
  // or an engine that cannot answer at once).
  std::string stringByEvaluatingJavaScript(const std::string& script);

  bool scalesPageToFit() const { return scalesPageToFit_; }
  void setScalesPageToFit(bool on) { scalesPageToFit_ = on; }

 private:
  // WebViewBackendHost
  WebViewKind kind() const override { return WebViewKind::Legacy; }
  std::string customUserAgent() const override { return {}; }
  void decidePolicyForNavigationAction(const NavigationAction& action,
                                       ActionDecision decision) override;
  void decidePolicyForNavigationResponse(const NavigationResponse& response,
                                         ResponseDecision decision) override;
  void didStartProvisionalNavigation(NavigationId navigation) override;
  void didReceiveServerRedirect(NavigationId /*navigation*/) override {}
  void didFailProvisionalNavigation(NavigationId navigation, const WebError& error) override;
  void didCommitNavigation(NavigationId /*navigation*/) override {}
  void didFinishNavigation(NavigationId navigation) override;
  void didFailNavigation(NavigationId navigation, const WebError& error) override;
  void webContentProcessDidTerminate() override {}
  void pageStateChanged(const WebPageState& state) override { page_ = state; }
  void didReceiveScriptMessage(const ScriptMessage& /*message*/) override {}
  void runJavaScriptAlertPanel(const std::string& message, const FrameInfo& frame,
                               std::function<void()> completion) override;
  void runJavaScriptConfirmPanel(const std::string& message, const FrameInfo& frame,
                                 std::function<void(bool)> completion) override;
  void runJavaScriptTextInputPanel(
      const std::string& prompt, const std::string& defaultText, const FrameInfo& frame,
      std::function<void(std::optional<std::string>)> completion) override;

  std::shared_ptr<LegacyWebView> keepAlive();

  std::weak_ptr<LegacyWebViewDelegate> delegate_;
  bool scalesPageToFit_ = false;
};

}  // namespace platform

#endif  // PLATFORM_UI_LEGACYWEBVIEW_H_
