#ifndef PLATFORM_UI_WEBVIEWBACKEND_H_
#define PLATFORM_UI_WEBVIEWBACKEND_H_
// The engine behind a web view. A web view (WebView or LegacyWebView) makes
// one backend when it is created, through the process-wide factory, and
// destroys it with itself; product code never sees which engine runs.
// Tests run the scripted engine (the default); the desktop shell installs
// its WebKitGTK engine with setWebViewBackendFactory.
//
// The view calls the backend (loads, scripts, geometry); the backend calls
// back into its host, always on the main queue, for policy questions,
// navigation events, script messages, panels and page state. A host call
// may destroy the view and with it the backend: a backend that goes on
// after calling its host must check that it still exists, and the
// decision and completion callbacks it hands out may run after it is gone
// (a listener may keep them), so they hold the backend weakly.
#include "platform/ui/Geometry.h"
#include "platform/ui/WebNavigation.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ScriptMessage;
class ScrollView;
class WebViewConfiguration;

enum class WebViewKind {
  // The script-message kind (WebView).
  Modern,
  // The older kind with synchronous scripts and one start-load question
  // (LegacyWebView); it has no script-message handlers.
  Legacy,
};

// What the page shows and can do; sent whenever one of them changes.
struct WebPageState {
  std::string url;
  std::string title;
  bool loading = false;
  double estimatedProgress = 0;
  bool canGoBack = false;
  bool canGoForward = false;

  friend bool operator==(const WebPageState&, const WebPageState&) = default;
};

// The web view as its backend sees it.
class WebViewBackendHost {
 public:
  using ActionDecision = std::function<void(NavigationActionPolicy)>;
  using ResponseDecision = std::function<void(NavigationResponsePolicy)>;

  virtual ~WebViewBackendHost() = default;

  // ---- What the backend reads ----
  virtual WebViewKind kind() const = 0;
  // A legacy view answers a default configuration.
  virtual const WebViewConfiguration& configuration() const = 0;
  // The view's frame in its window's coordinates (zero when in none).
  // Frame changes are announced with frameChanged, but a moving ancestor
  // is not: a backend placing native views re-reads this when
  // View::changeGeneration() moves.
  virtual Rect frameInWindow() const = 0;
  // In a window and not hidden itself.
  virtual bool isShownInWindow() const = 0;
  virtual std::shared_ptr<ScrollView> scrollView() const = 0;
  virtual std::string customUserAgent() const = 0;

  // ---- Navigation ----
  // Asked before every main-frame navigation (and, for the legacy kind,
  // every frame's); the backend goes on when `decision` is called.
  virtual void decidePolicyForNavigationAction(const NavigationAction& action,
                                               ActionDecision decision) = 0;
  virtual void decidePolicyForNavigationResponse(const NavigationResponse& response,
                                                 ResponseDecision decision) = 0;
  virtual void didStartProvisionalNavigation(NavigationId navigation) = 0;
  virtual void didReceiveServerRedirect(NavigationId navigation) = 0;
  virtual void didFailProvisionalNavigation(NavigationId navigation, const WebError& error) = 0;
  virtual void didCommitNavigation(NavigationId navigation) = 0;
  virtual void didFinishNavigation(NavigationId navigation) = 0;
  virtual void didFailNavigation(NavigationId navigation, const WebError& error) = 0;
  virtual void webContentProcessDidTerminate() = 0;
  virtual void pageStateChanged(const WebPageState& state) = 0;

  // ---- The page calling the host ----
  virtual void didReceiveScriptMessage(const ScriptMessage& message) = 0;
  virtual void runJavaScriptAlertPanel(const std::string& message, const FrameInfo& frame,
                                       std::function<void()> completion) = 0;
  virtual void runJavaScriptConfirmPanel(const std::string& message, const FrameInfo& frame,
                                         std::function<void(bool)> completion) = 0;
  virtual void runJavaScriptTextInputPanel(
      const std::string& prompt, const std::string& defaultText, const FrameInfo& frame,
      std::function<void(std::optional<std::string>)> completion) = 0;
};

class WebViewBackend {
 public:
  virtual ~WebViewBackend() = default;

  // Each load answers the id its events will carry (0 when nothing starts).
  virtual NavigationId loadRequest(const URLRequest& request) = 0;
  virtual NavigationId loadHTMLString(const std::string& html, const std::string& baseURL) = 0;
  virtual NavigationId reload() = 0;
  virtual NavigationId goBack() = 0;
  virtual NavigationId goForward() = 0;
  virtual void stopLoading() = 0;

  // The completion runs once, on the main queue, on a later turn.
  virtual void evaluateJavaScript(const std::string& script,
                                  std::function<void(const JavaScriptResult&)> completion) = 0;
  // The legacy kind's synchronous evaluation: the result as a text, or
  // nothing when the engine cannot answer at once.
  virtual std::optional<std::string> evaluateJavaScriptNow(const std::string& script) = 0;

  virtual void frameChanged(const Rect& frameInWindow) = 0;
  virtual void hiddenChanged(bool hidden) = 0;
  // The handler names pages may post to (and the user scripts) changed.
  virtual void userContentChanged(const std::vector<std::string>& handlerNames) = 0;
};

using WebViewBackendFactory =
    std::function<std::unique_ptr<WebViewBackend>(WebViewBackendHost& host, WebViewKind kind)>;

// Installs the engine for web views made from now on; an empty factory
// restores the scripted engine. Main queue only.
void setWebViewBackendFactory(WebViewBackendFactory factory);
// Makes a backend for a new web view (never null).
std::unique_ptr<WebViewBackend> createWebViewBackend(WebViewBackendHost& host, WebViewKind kind);

}  // namespace platform

#endif  // PLATFORM_UI_WEBVIEWBACKEND_H_
