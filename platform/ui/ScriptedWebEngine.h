#ifndef PLATFORM_UI_SCRIPTEDWEBENGINE_H_
#define PLATFORM_UI_SCRIPTEDWEBENGINE_H_
// The web engine of tests: no page runs. It records what the view asked for
// (every load with its URL, headers or HTML, every evaluated script) and
// lets the test play the page and the network:
//
//   auto* engine = ScriptedWebEngine::of(*webView);
//   engine->completeNavigation({.title = "game"});      // policy, start, commit, finish
//   engine->postMessage("eventComplete", R"({"action":"login"})");
//   engine->queueScriptResult(Json("ok"));               // answers the next evaluation
//
// Loads wait, oldest first, until the test completes or fails them; each
// runs the navigation-action policy first (unless the page's own link click
// already asked it), then the start, the response policy, the commit and
// the finish (or the failure). A later load does not cancel an earlier one.
// Evaluations are answered on a later main-queue turn: from the queued
// results first, then the responder, else with null.
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/WebViewBackend.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class LegacyWebView;
class WebView;

class ScriptedWebEngine final : public WebViewBackend {
 public:
  explicit ScriptedWebEngine(WebViewBackendHost& host);
  ~ScriptedWebEngine() override;
  ScriptedWebEngine(const ScriptedWebEngine&) = delete;
  ScriptedWebEngine& operator=(const ScriptedWebEngine&) = delete;

  // The engine running a view; null when another engine runs it.
  static ScriptedWebEngine* of(const WebView& webView);
  static ScriptedWebEngine* of(const LegacyWebView& webView);

  // ---- What the view asked for ----------------------------------------------
  enum class LoadKind { Request, HTMLString, Reload, GoBack, GoForward };
  struct Load {
    LoadKind kind = LoadKind::Request;
    // The request (for HTML: the base URL, "about:blank" without one).
    URLRequest request;
    std::string html;
    NavigationId navigation = 0;
  };
  const std::vector<Load>& loads() const;
  // The URLs of loads(), in order.
  std::vector<std::string> loadedURLs() const;
  const std::vector<std::string>& evaluatedScripts() const;
  int stopCount() const;
  // What the view last told the engine.
  Rect frame() const;
  bool isHidden() const;
  const std::vector<std::string>& scriptMessageHandlerNames() const;
  const WebPageState& pageState() const;

  // ---- Navigations ------------------------------------------------------------
  struct Page {
    std::string title;
    int statusCode = 200;
    std::string mimeType = "text/html";
  };
  enum class Outcome {
    NothingPending,
    // The navigation-action policy cancelled it: no event follows.
    Cancelled,
    // The response policy cancelled it: it failed provisionally.
    ResponseCancelled,
    Finished,
    Failed,
    // A listener has not called its decision handler yet; the navigation
    // goes on when it does.
    AwaitingDecision,
  };
  size_t pendingNavigationCount() const;
  // The address of the oldest waiting navigation.
  std::optional<std::string> pendingURL() const;
  Outcome completeNavigation();
  Outcome completeNavigation(const Page& page);
  // Fails before the content arrives (started, then failed provisionally).
  Outcome failProvisionalNavigation(const WebError& error);
  // Fails after the commit.
  Outcome failNavigation(const WebError& error);

  enum class TargetFrame { MainFrame, SubFrame, NewWindow };
  // The page navigating by itself (a link, a form, a script setting the
  // location): the policy is asked at once; an allowed main-frame
  // navigation then waits like a load. Answers the decision, or nothing
  // while the listener has not decided.
  std::optional<NavigationActionPolicy> clickLink(
      const std::string& url, NavigationType type = NavigationType::LinkActivated,
      TargetFrame target = TargetFrame::MainFrame);
  void terminateWebContent();

  // ---- The page calling the host ----------------------------------------------
  // Posts as the page would; `frame` defaults to the main frame of the
  // current page. False when the page could not post: no handler of that
  // name, or scripts are off.
  bool postMessage(const std::string& name, const std::string& text,
                   std::optional<FrameInfo> frame = {});
  bool postMessageJson(const std::string& name, const Json& body,
                       std::optional<FrameInfo> frame = {});

  struct PanelAnswer {
    bool answered = false;
    bool confirmed = false;           // confirm
    std::optional<std::string> text;  // prompt
  };
  // Null when scripts are off.
  std::shared_ptr<const PanelAnswer> runAlertPanel(const std::string& message,
                                                   std::optional<FrameInfo> frame = {});
  std::shared_ptr<const PanelAnswer> runConfirmPanel(const std::string& message,
                                                     std::optional<FrameInfo> frame = {});
  std::shared_ptr<const PanelAnswer> runTextInputPanel(const std::string& prompt,
                                                       const std::string& defaultText,
                                                       std::optional<FrameInfo> frame = {});

  // ---- Script results -------------------------------------------------------------
  using ScriptResponder = std::function<JavaScriptResult(const std::string& script)>;
  void setScriptResponder(ScriptResponder responder);
  void queueScriptResult(const Json& result);
  void queueScriptError(const WebError& error);

  // ---- WebViewBackend ---------------------------------------------------------------
  NavigationId loadRequest(const URLRequest& request) override;
  NavigationId loadHTMLString(const std::string& html, const std::string& baseURL) override;
  NavigationId reload() override;
  NavigationId goBack() override;
  NavigationId goForward() override;
  void stopLoading() override;
  void evaluateJavaScript(const std::string& script,
                          std::function<void(const JavaScriptResult&)> completion) override;
  std::optional<std::string> evaluateJavaScriptNow(const std::string& script) override;
  void frameChanged(const Rect& frameInWindow) override;
  void hiddenChanged(bool hidden) override;
  void userContentChanged(const std::vector<std::string>& handlerNames) override;

 private:
  struct State;
  struct Pending;
  enum class Ending { Finish, FailProvisional, FailAfterCommit };

  Outcome runOldest(Ending ending, const Page& page, const WebError& error);
  void afterActionPolicy(const Pending& nav, Ending ending, const Page& page, const WebError& error,
                         NavigationActionPolicy policy);
  void afterResponsePolicy(const Pending& nav, Ending ending, const Page& page,
                           const WebError& error, NavigationResponsePolicy policy);
  void commit(const Pending& nav, const Page& page);
  NavigationId enqueue(LoadKind kind, URLRequest request, std::string html, NavigationType type,
                       int historyIndex);
  void publishState();
  JavaScriptResult answerFor(const std::string& script);
  FrameInfo currentMainFrame() const;
  bool scriptsEnabled() const;

  WebViewBackendHost& host_;
  std::unique_ptr<State> state_;
  // Expires with the engine: work resumed later (a decision, a queued
  // answer) checks it, and so does code running after a host call.
  WeakAnchor<ScriptedWebEngine> alive_{this};
};

}  // namespace platform

#endif  // PLATFORM_UI_SCRIPTEDWEBENGINE_H_
