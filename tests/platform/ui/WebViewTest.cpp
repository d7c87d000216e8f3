/*
 * Drives a WebView by way of a scripted engine that plays the part of the page, and checks what
 * arrives at the message handlers, listeners and observers. The fixture builds one view with a
 * weakly held message handler and a listener that records navigation events as texts. A load waits
 * in the engine until the test completes or fails it, and the recorded texts are then compared in
 * order. Script answers and replies made for dropped handlers come on a later turn, so a test sees
 * them only after settling the driver.
 */
#include "platform/ui/WebView.h"

#include "platform/testing/UITest.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/ScriptMessageHandler.h"
#include "platform/ui/ScriptedWebEngine.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UserContentController.h"
#include "platform/ui/WebViewListeners.h"
#include "platform/values/JsonText.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

using Events = std::vector<std::string>;

// Stores a copy of each message in arrival order, so a test can inspect it after the post has
// returned.
class BridgeHandler : public ScriptMessageHandler {
 public:
  std::vector<ScriptMessage> messages;
  void userContentController(UserContentController&, const ScriptMessage& message) override {
    messages.push_back(message);
  }
};

// Records the navigation events; refuses addresses containing `refuse`; may
// keep decisions to answer later.
class RecordingNavigation : public NavigationListener {
 public:
  // One text per callback, in call order. Comparing the whole list therefore also proves that no
  // further callback came in between.
  Events events;
  std::string refuse = "blocked";
  // Has no effect while dropDecisions is set, because that flag is tested first.
  bool holdDecisions = false;
  bool dropDecisions = false;
  // Room for one unanswered question. A second held question replaces the first handler, which
  // then goes away unanswered.
  ActionDecisionHandler held;
  // The full actions, for what the event texts leave out, such as the navigation type. The tests
  // clear the events between steps but not this list, so they look at its last entry.
  std::vector<NavigationAction> actions;
  // Optional hook for a test that must react inside the failure callback. It stays empty otherwise
  // and is checked before the call, since calling an empty std::function throws.
  std::function<void(WebView&, NavigationId)> onFailProvisional;

  void decidePolicyForNavigationAction(WebView&, const NavigationAction& action,
                                       ActionDecisionHandler decisionHandler) override {
    // Recorded before the flags are looked at, so a question that is held or dropped still leaves
    // its "action" entry.
    actions.push_back(action);
    events.push_back("action " + action.request.url);
    // Returning here lets go of the handler without calling it. The web view then answers Cancel
    // for the listener on a later turn.
    if (dropDecisions) return;
    if (holdDecisions) {
      // Moving the handler into the member keeps it alive after this call returns, so the
      // navigation waits for an answer and does not count as dropped.
      held = std::move(decisionHandler);
      return;
    }
    const bool refused = action.request.url.find(refuse) != std::string::npos;
    decisionHandler(refused ? NavigationActionPolicy::Cancel : NavigationActionPolicy::Allow);
  }
  void decidePolicyForNavigationResponse(WebView&, const NavigationResponse& response,
                                         ResponseDecisionHandler decisionHandler) override {
    events.push_back("response " + std::to_string(response.statusCode));
    // Allows nothing but 200, so any other status, such as 404, ends the navigation before its
    // commit.
    decisionHandler(response.statusCode == 200 ? NavigationResponsePolicy::Allow
                                               : NavigationResponsePolicy::Cancel);
  }
  void didStartProvisionalNavigation(WebView&, NavigationId) override { events.push_back("start"); }
  void didCommitNavigation(WebView&, NavigationId) override { events.push_back("commit"); }
  void didFinishNavigation(WebView&, NavigationId) override { events.push_back("finish"); }
  void didFailProvisionalNavigation(WebView& webView, NavigationId navigation,
                                    const WebError& error) override {
    events.push_back("failProvisional " + error.domain + " " + std::to_string(error.code) + " " +
                     error.failingURL);
    // Runs after the event is recorded, so whatever a new load from the hook causes is listed
    // behind this failure.
    if (onFailProvisional) onFailProvisional(webView, navigation);
  }
  void didFailNavigation(WebView&, NavigationId, const WebError& error) override {
    events.push_back("fail " + std::to_string(error.code));
  }
};

// Answers each kind of panel in its own way: an alert at once, a confirm panel when the test calls
// the held handler, and a text prompt not at all.
class PanelListener : public UIListener {
 public:
  Events panels;
  // Empty until a confirm panel has been shown, so a test must run the panel before it calls this.
  std::function<void(bool)> heldConfirm;
  void runJavaScriptAlertPanel(WebView&, const std::string& message, const FrameInfo&,
                               std::function<void()> completionHandler) override {
    panels.push_back("alert " + message);
    completionHandler();
  }
  void runJavaScriptConfirmPanel(WebView&, const std::string& message, const FrameInfo&,
                                 std::function<void(bool)> completionHandler) override {
    panels.push_back("confirm " + message);
    // The page's question stays open as long as the handler is kept here uncalled.
    heldConfirm = std::move(completionHandler);
  }
  void runJavaScriptTextInputPanel(WebView&, const std::string& prompt,
                                   const std::string& defaultText, const FrameInfo&,
                                   std::function<void(std::optional<std::string>)>) override {
    panels.push_back("prompt " + prompt + " " + defaultText);
    // Dropped without an answer: the web view answers for it.
  }
};

class WebViewTest : public platform::testing::UITest {
 protected:
  // This is the owning reference. The content controller holds the handler weakly, so resetting
  // the member is enough to make it go away.
  std::shared_ptr<BridgeHandler> bridge = std::make_shared<BridgeHandler>();
  std::shared_ptr<RecordingNavigation> navigation = std::make_shared<RecordingNavigation>();
  std::shared_ptr<WebView> web;
  // Borrowed from the view, which owns its engine. It must not be used once `web` has been reset.
  ScriptedWebEngine* engine = nullptr;

  // Registers the handler in the configuration before the view is made from it, so the engine
  // knows the name from the start. The engine can be looked up only when the view exists, which is
  // why it comes last.
  WebViewTest() {
    WebViewConfiguration configuration;
    configuration.userContentController()->addScriptMessageHandler(bridge, "eventComplete");
    web = std::make_shared<WebView>(Rect(0, 20, 300, 200), configuration);
    web->setNavigationListener(navigation);
    engine = ScriptedWebEngine::of(*web);
  }
};

}  // namespace

// The result of a post tells whether the page could send to that name, not whether a handler
// object was still there to hear it.
TEST_F(WebViewTest, ScriptMessagesCarryTheirBodyAndSendingFrame) {
  // Stops here if the view runs on another engine, as the lines below would follow a null pointer.
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->scriptMessageHandlerNames(), std::vector<std::string>{"eventComplete"});

  // A text body stays text even when it looks like JSON: it is handed over character for character
  // and not parsed.
  EXPECT_TRUE(engine->postMessage("eventComplete", R"({"action":"login"})"));
  EXPECT_TRUE(engine->postMessageJson("eventComplete", Json{{"action", "pay"}},
                                      FrameInfo::subFrame("https://pay.example.com:8443/cashier")));
  // Must be an assertion, since both messages are read by index right after it.
  ASSERT_EQ(bridge->messages.size(), 2u);
  const auto& text = bridge->messages[0];
  EXPECT_EQ(text.name(), "eventComplete");
  EXPECT_TRUE(text.isTextBody());
  EXPECT_EQ(text.bodyText(), R"({"action":"login"})");
  EXPECT_TRUE(text.frameInfo().isMainFrame);
  EXPECT_EQ(text.webView(), web);

  const auto& object = bridge->messages[1];
  EXPECT_FALSE(object.isTextBody());
  // The body is an object here, so it has no text form and has to be read through body().
  EXPECT_EQ(object.bodyText(), "");
  EXPECT_EQ(object.body()["action"], "pay");
  EXPECT_FALSE(object.frameInfo().isMainFrame);
  // The origin keeps scheme, host and port of the frame's address and leaves out the path
  // /cashier.
  EXPECT_EQ(object.frameInfo().securityOrigin, (SecurityOrigin{"https", "pay.example.com", 8443}));

  // A name without a handler cannot be posted to; nor can a page without scripts.
  EXPECT_FALSE(engine->postMessage("other", "x"));
  auto callbackMessages = 0;
  // Registered after the view was built: the new name still reaches the engine, listed behind the
  // earlier one.
  web->configuration().userContentController()->addScriptMessageHandler(
      "other", [&](const ScriptMessage&) { ++callbackMessages; });
  EXPECT_EQ(engine->scriptMessageHandlerNames(),
            (std::vector<std::string>{"eventComplete", "other"}));
  EXPECT_TRUE(engine->postMessage("other", "x"));
  EXPECT_EQ(callbackMessages, 1);
  // A name that is already taken is refused with false.
  EXPECT_FALSE(
      web->configuration().userContentController()->addScriptMessageHandler("other", [](auto&) {}));

  // Handlers are held weakly: a handler that went away hears nothing.
  bridge.reset();
  // The name outlives its handler, so the post still succeeds. Only removing the name makes the
  // next post fail.
  EXPECT_TRUE(engine->postMessage("eventComplete", "late"));
  web->configuration().userContentController()->removeScriptMessageHandler("eventComplete");
  EXPECT_FALSE(engine->postMessage("eventComplete", "late"));

  WebViewConfiguration noScripts;
  // Set before the view is built from this configuration. The handler below is registered
  // properly, so the failed post can only come from scripts being off.
  noScripts.preferences().javaScriptEnabled = false;
  noScripts.userContentController()->addScriptMessageHandler("eventComplete", [](auto&) {});
  auto quiet = std::make_shared<WebView>(Rect(), noScripts);
  EXPECT_FALSE(ScriptedWebEngine::of(*quiet)->postMessage("eventComplete", "x"));
}

// Answers come in the order of the calls, each from the next queued outcome. With nothing queued
// the answer is JSON null.
TEST_F(WebViewTest, EvaluationsAreRecordedAndAnsweredOnALaterTurn) {
  std::vector<std::string> answers;
  // Turns each result into one text: a value as its JSON, so the text ok appears with quotes, and
  // an error as domain and code.
  auto record = [&](const JavaScriptResult& result) {
    answers.push_back(result.has_value()
                          ? dumpJson(result.value())
                          : result.error().domain + " " + std::to_string(result.error().code));
  };
  // Two outcomes for four scripts: the first gets "ok", the second the exception with code 4, and
  // document.title finds the queue empty and gets null.
  engine->queueScriptResult(Json("ok"));
  engine->queueScriptError(WebError::javaScriptException("ReferenceError"));
  web->evaluateJavaScript("CallbackFromIOS('{\"action\":\"loginNotify\"}')", record);
  web->evaluateJavaScript("missing()", record);
  web->evaluateJavaScript("document.title", record);
  // Without a completion the script is still recorded, but settling adds no fourth answer.
  web->evaluateJavaScript("noCompletion()");
  EXPECT_EQ(engine->evaluatedScripts(),
            (std::vector<std::string>{"CallbackFromIOS('{\"action\":\"loginNotify\"}')",
                                      "missing()", "document.title", "noCompletion()"}));
  // The completions must not run inside evaluateJavaScript itself, so nothing has been answered
  // yet.
  EXPECT_TRUE(answers.empty());
  driver().settle();
  EXPECT_EQ(answers, (std::vector<std::string>{"\"ok\"", "WKErrorDomain 4", "null"}));

  // A responder answers by script.
  engine->setScriptResponder(
      [](const std::string& script) -> JavaScriptResult { return Json(script.size()); });
  // The script is not really evaluated. The responder returns its length, so "1+1" gives 3.
  web->evaluateJavaScript("1+1", record);
  driver().settle();
  EXPECT_EQ(answers.back(), "3");

  // An evaluation still pending when the view goes completes with an error.
  web->evaluateJavaScript("late()", record);
  // Drops the view with the answer still open. The completion is not lost but gets code 3 on the
  // next turn; `answers` is a local that outlives the settle, so the callback may still write to
  // it.
  web.reset();
  driver().settle();
  EXPECT_EQ(answers.back(), "WKErrorDomain 3");
}

// Walks one view through a finished load, a cancelled load, followed links and a refused response.
// Each part clears the events first, so its list holds that part alone.
TEST_F(WebViewTest, PolicyDecidesEachNavigationBeforeItsEvents) {
  URLRequest request("https://game.example.com/v1/channel/index/748/101996/");
  request.setValueForHTTPHeaderField("Referer", "https://sdk.example.com");
  web->load(request);
  ASSERT_EQ(engine->loads().size(), 1u);
  // Compares the whole request, which here includes the Referer header set above.
  EXPECT_EQ(engine->loads()[0].request, request);
  EXPECT_TRUE(navigation->events.empty());  // nothing happens until the page answers

  // Plays the whole navigation in one call: policy question, start, response, commit and finish.
  // The response has status 200 unless the test gives another.
  EXPECT_EQ(engine->completeNavigation({.title = "game"}), ScriptedWebEngine::Outcome::Finished);
  EXPECT_EQ(navigation->events,
            (Events{"action " + request.url, "start", "response 200", "commit", "finish"}));
  EXPECT_TRUE(navigation->actions[0].targetsMainFrame());
  EXPECT_EQ(web->url(), request.url);
  EXPECT_EQ(web->title(), "game");
  EXPECT_FALSE(web->isLoading());

  // A cancelled navigation has no events after the question.
  navigation->events.clear();
  web->load(URLRequest("https://game.example.com/blocked"));
  EXPECT_EQ(engine->completeNavigation(), ScriptedWebEngine::Outcome::Cancelled);
  EXPECT_EQ(navigation->events, Events{"action https://game.example.com/blocked"});
  // The cancelled load never committed, so the view keeps the address of the page before it.
  EXPECT_EQ(web->url(), request.url);

  // A link the page follows asks the policy at once.
  navigation->events.clear();
  // Unlike load(), which asks when the navigation is completed, a link gets its decision inside
  // this call and returns it.
  EXPECT_EQ(engine->clickLink("weixin://blocked/pay"), NavigationActionPolicy::Cancel);
  EXPECT_EQ(navigation->actions.back().navigationType, NavigationType::LinkActivated);
  // A refused link leaves nothing to complete, while the allowed one below waits as a pending
  // navigation.
  EXPECT_EQ(engine->pendingNavigationCount(), 0u);
  EXPECT_EQ(engine->clickLink("https://game.example.com/next"), NavigationActionPolicy::Allow);
  EXPECT_EQ(engine->pendingNavigationCount(), 1u);
  EXPECT_EQ(engine->completeNavigation(), ScriptedWebEngine::Outcome::Finished);
  // Already decided: the completion does not ask again.
  EXPECT_EQ(navigation->events,
            (Events{"action weixin://blocked/pay", "action https://game.example.com/next", "start",
                    "response 200", "commit", "finish"}));
  EXPECT_TRUE(web->canGoBack());

  // A refused response fails the navigation provisionally.
  navigation->events.clear();
  web->load(URLRequest("https://game.example.com/missing"));
  // The address passes the policy, so the navigation starts. The 404 is then cancelled by the
  // listener, which gives a provisional failure with code 102 in place of a commit.
  EXPECT_EQ(engine->completeNavigation({.statusCode = 404}),
            ScriptedWebEngine::Outcome::ResponseCancelled);
  EXPECT_EQ(navigation->events,
            (Events{"action https://game.example.com/missing", "start", "response 404",
                    "failProvisional WebKitErrorDomain 102 https://game.example.com/missing"}));
}

TEST_F(WebViewTest, DecisionsMayComeLaterAndADroppedOneCancels) {
  navigation->holdDecisions = true;
  web->load(URLRequest("https://a.example.com/"));
  // The completion stops at the open question. No start event may come before the answer.
  EXPECT_EQ(engine->completeNavigation(), ScriptedWebEngine::Outcome::AwaitingDecision);
  EXPECT_EQ(navigation->events, Events{"action https://a.example.com/"});
  auto decision = std::move(navigation->held);
  // The answer itself plays the rest of the navigation: all events are there right after this
  // call, without settling the driver.
  decision(NavigationActionPolicy::Allow);
  decision(NavigationActionPolicy::Cancel);  // a second answer is ignored
  EXPECT_EQ(navigation->events,
            (Events{"action https://a.example.com/", "start", "response 200", "commit", "finish"}));

  navigation->events.clear();
  navigation->holdDecisions = false;
  navigation->dropDecisions = true;
  web->load(URLRequest("https://b.example.com/"));
  // Looks the same as a held decision at this point; the difference shows only after the settle
  // below.
  EXPECT_EQ(engine->completeNavigation(), ScriptedWebEngine::Outcome::AwaitingDecision);
  driver().settle();  // the dropped handler answers Cancel on a later turn
  EXPECT_EQ(navigation->events, Events{"action https://b.example.com/"});
  // Nothing was committed for the second address, so the first page is still the current one.
  EXPECT_EQ(web->url(), "https://a.example.com/");
}

TEST_F(WebViewTest, AFailedProvisionalNavigationReportsItsError) {
  // The game page's rule: load again after every provisional failure.
  navigation->onFailProvisional = [](WebView& webView, NavigationId) {
    webView.load(URLRequest("https://game.example.com/"));
  };
  web->load(URLRequest("https://game.example.com/"));
  EXPECT_EQ(engine->failProvisionalNavigation(WebError::notConnectedToInternet("")),
            ScriptedWebEngine::Outcome::Failed);
  EXPECT_EQ(navigation->events,
            (Events{"action https://game.example.com/", "start",
                    "failProvisional NSURLErrorDomain -1009 https://game.example.com/"}));
  // A queued retry does not count as loading until it is played, although one navigation is
  // pending and two addresses have been loaded in all.
  EXPECT_FALSE(web->isLoading());
  EXPECT_EQ(engine->pendingNavigationCount(), 1u);
  EXPECT_EQ(engine->loadedURLs().size(), 2u);

  // A failure after the commit is told apart.
  navigation->events.clear();
  // Plays the waiting retry up to its commit and fails it there. This reaches didFailNavigation
  // and not the provisional callback, so the hook does not load a third time.
  EXPECT_EQ(engine->failNavigation(WebError::cannotConnectToHost("")),
            ScriptedWebEngine::Outcome::Failed);
  EXPECT_EQ(navigation->events, (Events{"action https://game.example.com/", "start", "response 200",
                                        "commit", "fail -1004"}));
  // Proves that the later failure queued no retry.
  EXPECT_EQ(engine->completeNavigation(), ScriptedWebEngine::Outcome::NothingPending);
}

TEST_F(WebViewTest, PanelsCompleteThroughTheUIListener) {
  // Without a UI listener a page's panels answer at once as dismissed.
  auto alert = engine->runAlertPanel("hi");
  // Dismissed means answered but not confirmed for this panel, and answered without a text for the
  // prompt.
  auto confirm = engine->runConfirmPanel("sure?");
  auto prompt = engine->runTextInputPanel("name", "guest");
  EXPECT_TRUE(alert->answered);
  EXPECT_TRUE(confirm->answered);
  EXPECT_FALSE(confirm->confirmed);
  EXPECT_TRUE(prompt->answered);
  EXPECT_EQ(prompt->text, std::nullopt);

  auto panels = std::make_shared<PanelListener>();
  web->setUIListener(panels);
  alert = engine->runAlertPanel("hi");
  // The listener calls its completion within the callback, so the answer is there as soon as the
  // panel call returns.
  EXPECT_TRUE(alert->answered);
  confirm = engine->runConfirmPanel("sure?");
  EXPECT_FALSE(confirm->answered);  // the player has not answered yet
  panels->heldConfirm(true);
  EXPECT_TRUE(confirm->answered);
  EXPECT_TRUE(confirm->confirmed);
  prompt = engine->runTextInputPanel("name", "guest");
  // The listener has already let go of the handler, but the answer made on its behalf waits for a
  // later turn.
  EXPECT_FALSE(prompt->answered);
  driver().settle();
  EXPECT_TRUE(prompt->answered);  // dropped, so answered for the listener
  EXPECT_EQ(prompt->text, std::nullopt);
  EXPECT_EQ(panels->panels, (Events{"alert hi", "confirm sure?", "prompt name guest"}));
}

// Checks the progress callback first, then a step back in history, then the geometry the engine is
// told.
TEST_F(WebViewTest, ProgressHistoryAndGeometryReachTheirObservers) {
  std::vector<double> progress;
  // The observation lasts as long as this object, so it must be kept in a variable; resetting it
  // below ends the reports.
  auto observation =
      web->observeEstimatedProgress([&](double value) { progress.push_back(value); });
  web->load(URLRequest("https://a.example.com/"));
  engine->completeNavigation();
  // A finished navigation reports three values. The second load adds three more, which makes the
  // six counted further down.
  EXPECT_EQ(progress, (std::vector<double>{0.1, 0.5, 1.0}));
  web->load(URLRequest("https://b.example.com/"));
  engine->completeNavigation();
  EXPECT_TRUE(web->canGoBack());
  // Ended before the step back. Were it still listening, that third navigation would bring the
  // count to nine.
  observation.reset();

  navigation->events.clear();
  // A nonzero id means that a navigation was queued. As with load(), the address changes only once
  // it is completed.
  EXPECT_NE(web->goBack(), 0u);
  engine->completeNavigation();
  EXPECT_EQ(navigation->actions.back().navigationType, NavigationType::BackForward);
  EXPECT_EQ(web->url(), "https://a.example.com/");
  EXPECT_FALSE(web->canGoBack());
  EXPECT_TRUE(web->canGoForward());
  EXPECT_EQ(web->goBack(), 0u);    // nothing further back
  EXPECT_EQ(progress.size(), 6u);  // the dropped observation heard no more

  // The engine follows the view's place and visibility.
  web->scrollView()->setScrollEnabled(false);
  EXPECT_FALSE(web->scrollView()->isScrollEnabled());
  show(web);
  EXPECT_EQ(engine->frame(), Rect(0, 20, 300, 200));
  EXPECT_FALSE(engine->isHidden());
  // The engine hears of the change within the call, with no turn of the driver needed.
  web->setHidden(true);
  EXPECT_TRUE(engine->isHidden());
}

// The factory is global and applies to views made while it is installed. A view keeps the engine
// it was built with.
TEST_F(WebViewTest, AnInstalledFactoryChoosesTheEngine) {
  // Does nothing, except that loading a request returns 7. Seeing that number come back from the
  // view proves the call went through this engine.
  class NullEngine final : public WebViewBackend {
   public:
    NavigationId loadRequest(const URLRequest&) override { return 7; }
    NavigationId loadHTMLString(const std::string&, const std::string&) override { return 0; }
    NavigationId reload() override { return 0; }
    NavigationId goBack() override { return 0; }
    NavigationId goForward() override { return 0; }
    void stopLoading() override {}
    // Drops the completion without calling it, so no script answer can be expected from this
    // engine.
    void evaluateJavaScript(const std::string&,
                            std::function<void(const JavaScriptResult&)>) override {}
    std::optional<std::string> evaluateJavaScriptNow(const std::string&) override {
      return std::nullopt;
    }
    void frameChanged(const Rect&) override {}
    void hiddenChanged(bool) override {}
    void userContentChanged(const std::vector<std::string>&) override {}
  };
  std::vector<WebViewKind> made;
  // The lambda refers to the local `made`, so it must not stay installed after this test.
  setWebViewBackendFactory(
      [&](WebViewBackendHost&, WebViewKind kind) -> std::unique_ptr<WebViewBackend> {
        made.push_back(kind);
        return std::make_unique<NullEngine>();
      });
  // Asks the factory once, with the kind Modern, as no configuration is given.
  auto other = std::make_shared<WebView>();
  // An empty factory brings the scripted engine back, which the last check confirms with a new
  // view.
  setWebViewBackendFactory({});
  EXPECT_EQ(made, std::vector<WebViewKind>{WebViewKind::Modern});
  // The lookup gives null for a foreign engine, so a caller can test for it.
  EXPECT_EQ(ScriptedWebEngine::of(*other), nullptr);
  EXPECT_EQ(other->load(URLRequest("https://x.example.com/")), 7u);
  EXPECT_NE(ScriptedWebEngine::of(*std::make_shared<WebView>()), nullptr);
}
