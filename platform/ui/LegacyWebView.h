#pragma once
// The older kind of web view: one delegate asked before each load and told
// when loads start, finish or fail; scripts evaluated synchronously; no
// script-message handlers. Runs on the same engines as WebView (see
// WebViewBackend.h). The delegate is held weakly.
#include "platform/ui/LegacyWebViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/WebViewBackend.h"
#include "platform/ui/WebViewConfiguration.h"

#include <memory>
#include <string>

namespace platform {

class ScrollView;

class LegacyWebView : public View, private WebViewBackendHost {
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
  void stopLoading();
  void goBack();
  void goForward();
  bool canGoBack() const { return page_.canGoBack; }
  bool canGoForward() const { return page_.canGoForward; }
  bool isLoading() const { return page_.loading; }
  // The address of the page shown (the last committed load).
  const std::string& url() const { return page_.url; }

  // The script's result as a text (empty for undefined, null, an error,
  // or an engine that cannot answer at once).
  std::string stringByEvaluatingJavaScript(const std::string& script);

  bool scalesPageToFit() const { return scalesPageToFit_; }
  void setScalesPageToFit(bool on) { scalesPageToFit_ = on; }
  std::shared_ptr<ScrollView> scrollView() const override { return scrollView_; }

  // ---- Engine (the shell and tests) ------------------------------------
  WebViewBackend* backend() const { return backend_.get(); }
  Rect frameInWindow() const override;
  bool isShownInWindow() const override;

  void setHidden(bool hidden) override;
  void layoutSubviews() override;
  void didMoveToWindow() override;

 private:
  // WebViewBackendHost
  WebViewKind kind() const override { return WebViewKind::Legacy; }
  const WebViewConfiguration& configuration() const override { return configuration_; }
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

  WebViewConfiguration configuration_;
  std::shared_ptr<ScrollView> scrollView_;
  std::weak_ptr<LegacyWebViewDelegate> delegate_;
  WebPageState page_;
  bool scalesPageToFit_ = false;
  // Last: made after everything it may read, destroyed first.
  std::unique_ptr<WebViewBackend> backend_;
};

}  // namespace platform
