/*
 * Stands in for a web engine behind a host: it records what it is told and plays out navigations
 * when a caller drives them. Loads queue in State::pending; runOldest takes the oldest, asks the
 * host for the action policy, then for the response policy, then commits it and finishes or fails
 * it. A policy answer may come at once or later, so the steps continue in callbacks. Host calls
 * may destroy the engine, so the steps hold a weak token and test it before touching members
 * again. Scripts are answered from queued results first, then by the responder.
 */
#include "platform/ui/ScriptedWebEngine.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/LegacyWebView.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/UserContentController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewConfiguration.h"
#include "platform/values/JsonText.h"
#include "platform/values/TextOf.h"

#include <nlohmann/json.hpp>

#include <deque>

namespace platform {

namespace {
// Progress published over one navigation: 0.1 at the start, 0.5 at the commit and 1 at the end,
// whether it finished or failed.
constexpr double kProgressStarted = 0.1;
constexpr double kProgressCommitted = 0.5;

// The error a failed navigation reports: the script's, naming the
// navigation's URL when it names none.
WebError namingFailingURL(WebError error, const std::string& url) {
  if (error.failingURL.empty()) error.failingURL = url;
  return error;
}
}  // namespace

// One navigation waiting to run. Copies travel into the policy callbacks, so a run does not depend
// on the queue entry, which is popped before the host is asked.
struct ScriptedWebEngine::Pending {
  NavigationId id = 0;
  URLRequest request;
  NavigationType type = NavigationType::Other;
  // The history entry a back or forward navigation goes to; -1 for others.
  int historyIndex = -1;
  bool reload = false;
  // Set for a link the host already allowed in clickLink, so that runOldest does not ask a second
  // time.
  bool policyDecided = false;
  // Set as the run ends, read by the caller that started it (which keeps
  // it even when the engine goes away during the run).
  std::shared_ptr<std::optional<Outcome>> outcome;
};

struct ScriptedWebEngine::State {
  struct HistoryEntry {
    std::string url;
    std::string title;
  };

  // Entries stay here after their navigation has run or been stopped; pending is the list that
  // shrinks.
  std::vector<Load> loads;
  std::vector<std::string> scripts;
  int stops = 0;
  Rect frame;
  bool hidden = false;
  std::vector<std::string> handlerNames;

  std::deque<Pending> pending;
  // Incremented before use, so the first id is 1 and 0 can mean that no navigation was started.
  NavigationId lastId = 0;
  std::vector<HistoryEntry> history;
  // Index of the current entry in history, or -1 before the first commit.
  int historyIndex = -1;
  WebPageState page;

  std::deque<JavaScriptResult> queuedResults;
  ScriptResponder responder;
};

ScriptedWebEngine::ScriptedWebEngine(WebViewBackendHost& host)
    : host_(host), state_(std::make_unique<State>()) {}

ScriptedWebEngine::~ScriptedWebEngine() = default;

ScriptedWebEngine* ScriptedWebEngine::of(const WebView& webView) {
  return dynamic_cast<ScriptedWebEngine*>(webView.backend());
}

ScriptedWebEngine* ScriptedWebEngine::of(const LegacyWebView& webView) {
  return dynamic_cast<ScriptedWebEngine*>(webView.backend());
}

// ---- Records -------------------------------------------------------------------------

const std::vector<ScriptedWebEngine::Load>& ScriptedWebEngine::loads() const {
  return state_->loads;
}

std::vector<std::string> ScriptedWebEngine::loadedURLs() const {
  std::vector<std::string> urls;
  for (const auto& load : state_->loads) urls.push_back(load.request.url);
  return urls;
}

const std::vector<std::string>& ScriptedWebEngine::evaluatedScripts() const {
  return state_->scripts;
}
int ScriptedWebEngine::stopCount() const {
  return state_->stops;
}
Rect ScriptedWebEngine::frame() const {
  return state_->frame;
}
bool ScriptedWebEngine::isHidden() const {
  return state_->hidden;
}
const std::vector<std::string>& ScriptedWebEngine::scriptMessageHandlerNames() const {
  return state_->handlerNames;
}
const WebPageState& ScriptedWebEngine::pageState() const {
  return state_->page;
}

// ---- Loads -----------------------------------------------------------------------------

NavigationId ScriptedWebEngine::enqueue(LoadKind kind, URLRequest request, std::string html,
                                        NavigationType type, int historyIndex) {
  const NavigationId id = ++state_->lastId;
  // The request is copied into the record here and only then moved into the pending entry; the
  // HTML is kept in the record alone.
  state_->loads.push_back(Load{kind, request, std::move(html), id});
  Pending nav;
  nav.id = id;
  nav.request = std::move(request);
  nav.type = type;
  nav.historyIndex = historyIndex;
  nav.reload = kind == LoadKind::Reload;
  state_->pending.push_back(std::move(nav));
  return id;
}

NavigationId ScriptedWebEngine::loadRequest(const URLRequest& request) {
  return enqueue(LoadKind::Request, request, {}, NavigationType::Other, -1);
}

NavigationId ScriptedWebEngine::loadHTMLString(const std::string& html,
                                               const std::string& baseURL) {
  // The page counts as being at its base URL, or at about:blank without one, and commit puts that
  // URL into the history.
  return enqueue(LoadKind::HTMLString, URLRequest(baseURL.empty() ? "about:blank" : baseURL), html,
                 NavigationType::Other, -1);
}

NavigationId ScriptedWebEngine::reload() {
  if (state_->page.url.empty()) return 0;
  return enqueue(LoadKind::Reload, URLRequest(state_->page.url), {}, NavigationType::Reload, -1);
}

NavigationId ScriptedWebEngine::goBack() {
  // historyIndex moves only when a navigation commits, so two goBack calls in a row from index 2
  // both target index 1.
  const int target = state_->historyIndex - 1;
  if (target < 0) return 0;
  return enqueue(LoadKind::GoBack, URLRequest(state_->history[size_t(target)].url), {},
                 NavigationType::BackForward, target);
}

NavigationId ScriptedWebEngine::goForward() {
  const int target = state_->historyIndex + 1;
  if (target >= int(state_->history.size())) return 0;
  return enqueue(LoadKind::GoForward, URLRequest(state_->history[size_t(target)].url), {},
                 NavigationType::BackForward, target);
}

void ScriptedWebEngine::stopLoading() {
  ++state_->stops;
  // Queued navigations are dropped without a failure call to the host.
  state_->pending.clear();
  if (state_->page.loading) {
    state_->page.loading = false;
    publishState();
  }
}

// ---- Driving navigations -----------------------------------------------------------

size_t ScriptedWebEngine::pendingNavigationCount() const {
  return state_->pending.size();
}

std::optional<std::string> ScriptedWebEngine::pendingURL() const {
  if (state_->pending.empty()) return std::nullopt;
  return state_->pending.front().request.url;
}

ScriptedWebEngine::Outcome ScriptedWebEngine::completeNavigation() {
  return completeNavigation(Page());
}

ScriptedWebEngine::Outcome ScriptedWebEngine::completeNavigation(const Page& page) {
  return runOldest(Ending::Finish, page, {});
}

ScriptedWebEngine::Outcome ScriptedWebEngine::failProvisionalNavigation(const WebError& error) {
  return runOldest(Ending::FailProvisional, Page(), error);
}

ScriptedWebEngine::Outcome ScriptedWebEngine::failNavigation(const WebError& error) {
  return runOldest(Ending::FailAfterCommit, Page(), error);
}

ScriptedWebEngine::Outcome ScriptedWebEngine::runOldest(Ending ending, const Page& page,
                                                        const WebError& error) {
  if (state_->pending.empty()) return Outcome::NothingPending;
  Pending nav = state_->pending.front();
  state_->pending.pop_front();
  const auto outcome = std::make_shared<std::optional<Outcome>>();
  nav.outcome = outcome;
  const auto alive = alive_.weak();

  if (nav.policyDecided) {
    afterActionPolicy(nav, ending, page, error, NavigationActionPolicy::Allow);
  } else {
    NavigationAction action;
    action.request = nav.request;
    action.navigationType = nav.type;
    action.sourceFrame = currentMainFrame();
    action.targetFrame = FrameInfo::mainFrame(nav.request.url);
    host_.decidePolicyForNavigationAction(
        action, [alive, this, nav, ending, page, error](NavigationActionPolicy policy) {
          // An answer that arrives after the engine is gone is ignored; the token must be tested
          // before this is used.
          if (!alive.expired()) afterActionPolicy(nav, ending, page, error, policy);
        });
  }
  // Reads only the shared outcome, since the engine may be gone by now. It is still empty when the
  // host has yet to answer a policy question, or when the engine went away before the run reached
  // an end. In the first case the run goes on from the callback once the answer comes.
  return outcome->value_or(Outcome::AwaitingDecision);
}

void ScriptedWebEngine::afterActionPolicy(const Pending& nav, Ending ending, const Page& page,
                                          const WebError& error, NavigationActionPolicy policy) {
  // A refused action ends before anything starts: the page state is untouched and the host hears
  // of neither a start nor a failure.
  if (policy == NavigationActionPolicy::Cancel) {
    *nav.outcome = Outcome::Cancelled;
    return;
  }
  const auto alive = alive_.weak();
  // Published before didStartProvisionalNavigation, so the host already has loading and the first
  // progress value when that call arrives.
  state_->page.loading = true;
  state_->page.estimatedProgress = kProgressStarted;
  publishState();
  if (alive.expired()) return;
  host_.didStartProvisionalNavigation(nav.id);
  if (alive.expired()) return;
  // A provisional failure comes before the response policy and the commit, so the page's URL and
  // the history stay as they were.
  if (ending == Ending::FailProvisional) {
    *nav.outcome = Outcome::Failed;
    state_->page.loading = false;
    state_->page.estimatedProgress = 1;
    publishState();
    if (alive.expired()) return;
    host_.didFailProvisionalNavigation(nav.id, namingFailingURL(error, nav.request.url));
    return;
  }
  NavigationResponse response;
  response.url = nav.request.url;
  // The status and MIME type are the scripted page's; a navigation due to fail after its commit
  // brings a default Page.
  response.statusCode = page.statusCode;
  response.mimeType = page.mimeType;
  response.isForMainFrame = true;
  host_.decidePolicyForNavigationResponse(
      response, [alive, this, nav, ending, page, error](NavigationResponsePolicy responsePolicy) {
        if (!alive.expired()) afterResponsePolicy(nav, ending, page, error, responsePolicy);
      });
}

void ScriptedWebEngine::afterResponsePolicy(const Pending& nav, Ending ending, const Page& page,
                                            const WebError& error,
                                            NavigationResponsePolicy policy) {
  const auto alive = alive_.weak();
  if (policy == NavigationResponsePolicy::Cancel) {
    *nav.outcome = Outcome::ResponseCancelled;
    // Unlike a refused action, a refused response stops a load that has already started, so
    // loading must be cleared and a failure reported.
    state_->page.loading = false;
    state_->page.estimatedProgress = 1;
    publishState();
    if (!alive.expired())
      host_.didFailProvisionalNavigation(nav.id, WebError::frameLoadInterrupted(nav.request.url));
    return;
  }
  commit(nav, page);
  if (alive.expired()) return;
  host_.didCommitNavigation(nav.id);
  if (alive.expired()) return;
  state_->page.loading = false;
  state_->page.estimatedProgress = 1;
  // The commit stands after this failure: the new URL and its history entry stay, without a title.
  if (ending == Ending::FailAfterCommit) {
    *nav.outcome = Outcome::Failed;
    publishState();
    if (alive.expired()) return;
    host_.didFailNavigation(nav.id, namingFailingURL(error, nav.request.url));
    return;
  }
  *nav.outcome = Outcome::Finished;
  state_->page.title = page.title;
  if (state_->historyIndex >= 0) state_->history[size_t(state_->historyIndex)].title = page.title;
  publishState();
  if (alive.expired()) return;
  host_.didFinishNavigation(nav.id);
}

void ScriptedWebEngine::commit(const Pending& nav, const Page& /*page*/) {
  auto& s = *state_;
  // A back or forward move only shifts the index and keeps the entries. If the history has shrunk
  // since the move was queued and its target is gone, the move is added like a new page instead.
  if (nav.historyIndex >= 0 && nav.historyIndex < int(s.history.size())) {
    s.historyIndex = nav.historyIndex;
  } else if (!nav.reload || s.historyIndex < 0) {
    // A new page drops the entries ahead of the current one. With three entries and index 0, the
    // resize leaves one, the push makes two and the index becomes 1: going back is possible, going
    // forward is not.
    if (s.historyIndex >= 0) s.history.resize(size_t(s.historyIndex) + 1);
    s.history.push_back({nav.request.url, {}});
    s.historyIndex = int(s.history.size()) - 1;
  }
  s.page.url = nav.request.url;
  // The previous page's title must not show under the new URL; the finishing step sets the new
  // one.
  s.page.title.clear();
  s.page.canGoBack = s.historyIndex > 0;
  s.page.canGoForward = s.historyIndex + 1 < int(s.history.size());
  s.page.estimatedProgress = kProgressCommitted;
  publishState();
}

// Asks the host as a page does for a clicked link. The result is empty while the host has not
// answered; a main-frame link joins the queue when it is allowed, which may be after this returns.
std::optional<NavigationActionPolicy> ScriptedWebEngine::clickLink(const std::string& url,
                                                                   NavigationType type,
                                                                   TargetFrame target) {
  NavigationAction action;
  action.request = URLRequest(url);
  action.navigationType = type;
  action.sourceFrame = currentMainFrame();
  if (target == TargetFrame::MainFrame)
    action.targetFrame = FrameInfo::mainFrame(url);
  else if (target == TargetFrame::SubFrame)
    action.targetFrame = FrameInfo::subFrame(url);

  auto decided = std::make_shared<std::optional<NavigationActionPolicy>>();
  const auto alive = alive_.weak();
  auto decide = [alive, this, decided, action, target](NavigationActionPolicy policy) {
    *decided = policy;
    if (alive.expired() || policy != NavigationActionPolicy::Allow ||
        target != TargetFrame::MainFrame)
      return;
    // Queued here instead of through enqueue, so the click leaves no entry in loads().
    const NavigationId id = ++state_->lastId;
    Pending nav;
    nav.id = id;
    nav.request = action.request;
    nav.type = action.navigationType;
    nav.policyDecided = true;
    state_->pending.push_back(std::move(nav));
  };
  host_.decidePolicyForNavigationAction(action, decide);
  return *decided;
}

void ScriptedWebEngine::terminateWebContent() {
  // Only tells the host; the page state, history and pending navigations stay as they are.
  host_.webContentProcessDidTerminate();
}

// ---- The page calling the host ------------------------------------------------------

bool ScriptedWebEngine::scriptsEnabled() const {
  // A legacy host counts as enabled, and its configuration is then not read.
  return host_.kind() == WebViewKind::Legacy ||
         host_.configuration().preferences().javaScriptEnabled;
}

FrameInfo ScriptedWebEngine::currentMainFrame() const {
  return FrameInfo::mainFrame(state_->page.url.empty() ? "about:blank" : state_->page.url);
}

bool ScriptedWebEngine::postMessage(const std::string& name, const std::string& text,
                                    std::optional<FrameInfo> frame) {
  return postMessageJson(name, Json(text), std::move(frame));
}

bool ScriptedWebEngine::postMessageJson(const std::string& name, const Json& body,
                                        std::optional<FrameInfo> frame) {
  // A message needs a modern host, enabled scripts and a handler under this name; otherwise the
  // answer is false and the host is not called.
  if (host_.kind() != WebViewKind::Modern || !scriptsEnabled()) return false;
  const auto& controller = host_.configuration().userContentController();
  if (!controller || !controller->hasScriptMessageHandler(name)) return false;
  host_.didReceiveScriptMessage(ScriptMessage(name, body, frame ? *frame : currentMainFrame()));
  return true;
}

std::shared_ptr<const ScriptedWebEngine::PanelAnswer> ScriptedWebEngine::runAlertPanel(
    const std::string& message, std::optional<FrameInfo> frame) {
  if (!scriptsEnabled()) return nullptr;
  // Shared with the host's callback, so the caller can hold the answer and see answered turn true
  // later, even if the engine is gone. A null result means scripts are off and no panel was
  // requested.
  auto answer = std::make_shared<PanelAnswer>();
  host_.runJavaScriptAlertPanel(message, frame ? *frame : currentMainFrame(),
                                [answer] { answer->answered = true; });
  return answer;
}

std::shared_ptr<const ScriptedWebEngine::PanelAnswer> ScriptedWebEngine::runConfirmPanel(
    const std::string& message, std::optional<FrameInfo> frame) {
  if (!scriptsEnabled()) return nullptr;
  auto answer = std::make_shared<PanelAnswer>();
  host_.runJavaScriptConfirmPanel(message, frame ? *frame : currentMainFrame(),
                                  [answer](bool confirmed) {
                                    answer->answered = true;
                                    answer->confirmed = confirmed;
                                  });
  return answer;
}

std::shared_ptr<const ScriptedWebEngine::PanelAnswer> ScriptedWebEngine::runTextInputPanel(
    const std::string& prompt, const std::string& defaultText, std::optional<FrameInfo> frame) {
  if (!scriptsEnabled()) return nullptr;
  auto answer = std::make_shared<PanelAnswer>();
  host_.runJavaScriptTextInputPanel(prompt, defaultText, frame ? *frame : currentMainFrame(),
                                    [answer](std::optional<std::string> text) {
                                      answer->answered = true;
                                      answer->text = std::move(text);
                                    });
  return answer;
}

// ---- Scripts ---------------------------------------------------------------------------

void ScriptedWebEngine::setScriptResponder(ScriptResponder responder) {
  state_->responder = std::move(responder);
}

void ScriptedWebEngine::queueScriptResult(const Json& result) {
  state_->queuedResults.emplace_back(result);
}

void ScriptedWebEngine::queueScriptError(const WebError& error) {
  // Errors share one queue with results, so scripts receive both in the order they were queued.
  state_->queuedResults.emplace_back(Unexpected<WebError>(error));
}

JavaScriptResult ScriptedWebEngine::answerFor(const std::string& script) {
  // One script uses up one queued result. With none left the responder decides, and without a
  // responder the answer is JSON null.
  if (!state_->queuedResults.empty()) {
    JavaScriptResult result = std::move(state_->queuedResults.front());
    state_->queuedResults.pop_front();
    return result;
  }
  if (state_->responder) return state_->responder(script);
  return Json();
}

void ScriptedWebEngine::evaluateJavaScript(
    const std::string& script, std::function<void(const JavaScriptResult&)> completion) {
  state_->scripts.push_back(script);
  // The answer is picked now although it is delivered later, so queued results match scripts in
  // calling order. A script without a completion uses one up too.
  auto result = answerFor(script);
  if (!completion) return;
  // Every evaluation completes once: after the view went away, with the
  // error the platform gives for an invalidated web view.
  mainQueue()->async([alive = alive_.weak(), completion = std::move(completion),
                      result = std::move(result)] {
    if (alive.expired())
      completion(
          Unexpected<WebError>(WebError{kWKErrorDomain, 3, "The web view was invalidated", {}}));
    else
      completion(result);
  });
}

std::optional<std::string> ScriptedWebEngine::evaluateJavaScriptNow(const std::string& script) {
  state_->scripts.push_back(script);
  const auto result = answerFor(script);
  // A script error gives the same empty text as null.
  if (!result.has_value()) return std::string();
  const Json& value = result.value();
  // As the page's String(value) would read, with undefined and null empty.
  if (value.is_null()) return std::string();
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return std::string(value.get<bool>() ? "true" : "false");
  if (value.is_number()) return textOf(value);
  // Arrays and objects get here and are returned as JSON text.
  return dumpJson(value);
}

// ---- Geometry and content ------------------------------------------------------------

void ScriptedWebEngine::frameChanged(const Rect& frameInWindow) {
  state_->frame = frameInWindow;
}
void ScriptedWebEngine::hiddenChanged(bool hidden) {
  state_->hidden = hidden;
}
void ScriptedWebEngine::userContentChanged(const std::vector<std::string>& handlerNames) {
  state_->handlerNames = handlerNames;
}

void ScriptedWebEngine::publishState() {
  // The host may destroy the engine during this call, so a caller must make it the last step or
  // test its token before touching members again.
  host_.pageStateChanged(state_->page);
}

}  // namespace platform
