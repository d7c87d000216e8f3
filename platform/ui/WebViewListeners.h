#ifndef PLATFORM_UI_WEBVIEWLISTENERS_H_
#define PLATFORM_UI_WEBVIEWLISTENERS_H_
// The listeners of a web view: the navigation listener (asked before a
// navigation and its response, told of its progress) and the UI listener
// (the page's alert, confirm and prompt panels). Every method has a default:
// navigations are allowed, panels answer as a page without a host would
// (alert returns, confirm answers false, prompt answers null).
//
// A decision or completion handler must be called once; a web view calls
// it for the listener with the default answer if the listener drops it
// without calling (a navigation is then cancelled), and ignores second calls.
#include "platform/ui/WebNavigation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class WebView;
class WebViewConfiguration;

class NavigationListener {
 public:
  using ActionDecisionHandler = std::function<void(NavigationActionPolicy)>;
  using ResponseDecisionHandler = std::function<void(NavigationResponsePolicy)>;

  virtual ~NavigationListener() = default;

  virtual void decidePolicyForNavigationAction(WebView& /*webView*/,
                                               const NavigationAction& /*action*/,
                                               ActionDecisionHandler decisionHandler) {
    decisionHandler(NavigationActionPolicy::Allow);
  }
  virtual void decidePolicyForNavigationResponse(WebView& /*webView*/,
                                                 const NavigationResponse& /*response*/,
                                                 ResponseDecisionHandler decisionHandler) {
    decisionHandler(NavigationResponsePolicy::Allow);
  }
  virtual void didStartProvisionalNavigation(WebView& /*webView*/, NavigationId /*navigation*/) {}
  virtual void didReceiveServerRedirectForProvisionalNavigation(WebView& /*webView*/,
                                                                NavigationId /*navigation*/) {}
  // A navigation that fails before its content arrived (no network,
  // unknown host, a response the policy refused).
  virtual void didFailProvisionalNavigation(WebView& /*webView*/, NavigationId /*navigation*/,
                                            const WebError& /*error*/) {}
  virtual void didCommitNavigation(WebView& /*webView*/, NavigationId /*navigation*/) {}
  virtual void didFinishNavigation(WebView& /*webView*/, NavigationId /*navigation*/) {}
  // A navigation that fails after its content began to arrive.
  virtual void didFailNavigation(WebView& /*webView*/, NavigationId /*navigation*/,
                                 const WebError& /*error*/) {}
  virtual void webContentProcessDidTerminate(WebView& /*webView*/) {}
};

class UIListener {
 public:
  virtual ~UIListener() = default;

  virtual void runJavaScriptAlertPanel(WebView& /*webView*/, const std::string& /*message*/,
                                       const FrameInfo& /*frame*/,
                                       std::function<void()> completionHandler) {
    completionHandler();
  }
  virtual void runJavaScriptConfirmPanel(WebView& /*webView*/, const std::string& /*message*/,
                                         const FrameInfo& /*frame*/,
                                         std::function<void(bool)> completionHandler) {
    completionHandler(false);
  }
  virtual void runJavaScriptTextInputPanel(
      WebView& /*webView*/, const std::string& /*prompt*/, const std::string& /*defaultText*/,
      const FrameInfo& /*frame*/,
      std::function<void(std::optional<std::string>)> completionHandler) {
    completionHandler(std::nullopt);
  }
  // A page opening a new window (window.open, target="_blank"); nothing
  // opens when this answers null (the default).
  virtual std::shared_ptr<WebView> createWebView(WebView& /*webView*/,
                                                 const WebViewConfiguration& /*configuration*/,
                                                 const NavigationAction& /*action*/) {
    return nullptr;
  }
  virtual void webViewDidClose(WebView& /*webView*/) {}
};

}  // namespace platform

#endif  // PLATFORM_UI_WEBVIEWLISTENERS_H_
