// The WebKitGTK engine behind platform web views, against real pages.
#include "platform/ui/LegacyWebView.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/UserContentController.h"
#include "platform/ui/WebViewListeners.h"
#include "platform/values/JsonText.h"
#include "shell/lib/WebKitEngine.h"
#include "tests/e2e/ShellFixture.h"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace shell::testing {
namespace {

using platform::FrameInfo;
using platform::Json;
using platform::NavigationAction;
using platform::NavigationActionPolicy;
using platform::NavigationId;
using platform::NavigationResponse;
using platform::NavigationResponsePolicy;
using platform::NavigationType;
using platform::ScriptMessage;
using platform::WebError;
using platform::WebView;

// Records what the page sends and what the navigation does.
struct Recorder : platform::NavigationListener, platform::UIListener {
  std::vector<ScriptMessage> messages;
  std::vector<NavigationAction> actions;
  std::vector<NavigationResponse> responses;
  // Navigation callbacks in the order they arrived, one word for each. Tests clear it between
  // loads to look at one navigation alone.
  std::vector<std::string> events;
  std::vector<WebError> failures;
  // While unset, each navigation is allowed. The same holds for responsePolicy.
  std::function<NavigationActionPolicy(const NavigationAction&)> actionPolicy;
  std::function<NavigationResponsePolicy(const NavigationResponse&)> responsePolicy;
  // One entry for each dialog, its kind first: alert('hello') gives "alert:hello", and
  // prompt('name?', 'you') gives "prompt:name?/you".
  std::vector<std::string> panels;
  bool confirmAnswer = true;
  // An empty optional answers the prompt as if it were dismissed, which the page sees as null.
  std::optional<std::string> promptAnswer;

  void decidePolicyForNavigationAction(WebView&, const NavigationAction& action,
                                       ActionDecisionHandler decide) override {
    // Recorded before the policy is asked, so a cancelled navigation is counted too and tests can
    // wait on the number of actions.
    actions.push_back(action);
    decide(actionPolicy ? actionPolicy(action) : NavigationActionPolicy::Allow);
  }
  void decidePolicyForNavigationResponse(WebView&, const NavigationResponse& response,
                                         ResponseDecisionHandler decide) override {
    responses.push_back(response);
    decide(responsePolicy ? responsePolicy(response) : NavigationResponsePolicy::Allow);
  }
  void didStartProvisionalNavigation(WebView&, NavigationId) override { events.push_back("start"); }
  void didCommitNavigation(WebView&, NavigationId) override { events.push_back("commit"); }
  void didFinishNavigation(WebView&, NavigationId) override { events.push_back("finish"); }
  void didFailProvisionalNavigation(WebView&, NavigationId, const WebError& error) override {
    // The event and the error are pushed in the same callback, so a test that waits for failures
    // also finds the matching event in place.
    events.push_back("failProvisional");
    failures.push_back(error);
  }
  void didFailNavigation(WebView&, NavigationId, const WebError& error) override {
    events.push_back("fail");
    failures.push_back(error);
  }
  void webContentProcessDidTerminate(WebView&) override { events.push_back("terminated"); }
  void runJavaScriptAlertPanel(WebView&, const std::string& message, const FrameInfo&,
                               std::function<void()> done) override {
    panels.push_back("alert:" + message);
    // The page's script stands still until done is called, so the answer is given at once.
    done();
  }
  void runJavaScriptConfirmPanel(WebView&, const std::string& message, const FrameInfo&,
                                 std::function<void(bool)> done) override {
    panels.push_back("confirm:" + message);
    done(confirmAnswer);
  }
  void runJavaScriptTextInputPanel(WebView&, const std::string& prompt,
                                   const std::string& defaultText, const FrameInfo&,
                                   std::function<void(std::optional<std::string>)> done) override {
    panels.push_back("prompt:" + prompt + "/" + defaultText);
    done(promptAnswer);
  }
};

// Adds a recording web view to the desktop session. Tests load a page, run the loop until the
// recorder holds what they wait for, then check the recorded values.
class WebKitEngineTest : public ShellTest {
 protected:
  // The handler goes into the configuration before the view exists and the listeners are set
  // before a load, so scripts that post while the page is still being parsed are recorded too.
  std::shared_ptr<WebView> makeRecordedWebView() {
    platform::WebViewConfiguration config;
    config.userContentController()->addScriptMessageHandler(
        "eventComplete", [this](const ScriptMessage& m) { recorder_->messages.push_back(m); });
    auto web = addWebView(std::move(config));
    web->setNavigationListener(recorder_);
    web->setUIListener(recorder_);
    return web;
  }

  // Held by the fixture so that the recorder lives through the whole test, however the web view
  // keeps its listeners.
  std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
};

// A null result would mean the view is not backed by this engine. The process termination test
// below uses the same lookup without a check.
TEST_F(WebKitEngineTest, WebViewsRunOnWebKit) {
  auto web = addWebView();
  EXPECT_NE(WebKitEngine::of(*web), nullptr);
}

// The page posts one string and one object while it loads, so both body kinds are covered, and the
// host then calls back into the page.
TEST_F(WebKitEngineTest, PageMessageArrivesWithTheMainFrameOriginAndTheAnswerReachesThePage) {
  addPage("/game.html", R"(<!DOCTYPE html><html><body><script>
        window.received = [];
        window.nativeNotify = function (text) { window.received.push(text); };
        window.webkit.messageHandlers.eventComplete.postMessage('{"action":"login"}');
        window.webkit.messageHandlers.eventComplete.postMessage({action: 'pay', amount: 6});
        </script></body></html>)");
  auto web = makeRecordedWebView();
  ASSERT_TRUE(loadAndWait(*web, url("/game.html")));
  // Messages and the end of loading are reported separately, so a finished page does not prove
  // that both messages have arrived.
  ASSERT_TRUE(runUntil([&] { return recorder_->messages.size() >= 2; }));

  const auto& text = recorder_->messages[0];
  EXPECT_EQ(text.name(), "eventComplete");
  EXPECT_TRUE(text.isTextBody());
  EXPECT_EQ(text.bodyText(), R"({"action":"login"})");
  EXPECT_TRUE(text.frameInfo().isMainFrame);
  EXPECT_EQ(text.frameInfo().securityOrigin,
            (platform::SecurityOrigin{"http", "127.0.0.1", int(server_->port())}));
  EXPECT_EQ(text.frameInfo().request.url, url("/game.html"));
  EXPECT_EQ(text.webView(), web);

  const auto& object = recorder_->messages[1];
  // The posted object arrives as a JSON value and not as its text, unlike the first message, whose
  // body is a string that happens to contain JSON.
  EXPECT_FALSE(object.isTextBody());
  EXPECT_EQ(object.body(), Json::parse(R"({"action":"pay","amount":6})"));

  // The host answers by calling into the page, as the bridge does.
  evaluate(*web, R"(window.nativeNotify('loginNotify'))");
  // The list starts empty and posting adds nothing to it, so exactly one entry shows that the
  // host's call reached the page once.
  auto received = evaluate(*web, "window.received");
  ASSERT_TRUE(received.has_value()) << received.error().localizedDescription;
  EXPECT_EQ(received.value(), Json::parse(R"(["loginNotify"])"));
}

TEST_F(WebKitEngineTest, ForeignFrameMessageCarriesItsOwnOrigin) {
  addPage("/frame.html", R"(<!DOCTYPE html><html><body><script>
        window.webkit.messageHandlers.eventComplete.postMessage('from-frame');
        </script></body></html>)");
  addPage("/outer.html", "<!DOCTYPE html><html><body><iframe src=\"" +
                             otherOriginUrl("/frame.html") + "\"></iframe></body></html>");
  auto web = makeRecordedWebView();
  ASSERT_TRUE(loadAndWait(*web, url("/outer.html")));
  ASSERT_TRUE(runUntil([&] { return !recorder_->messages.empty(); }));

  const auto& message = recorder_->messages[0];
  EXPECT_EQ(message.bodyText(), "from-frame");
  // The frame's origin must be reported here, not that of the page around it.
  EXPECT_FALSE(message.frameInfo().isMainFrame);
  EXPECT_EQ(message.frameInfo().securityOrigin,
            (platform::SecurityOrigin{"http", "localhost", int(server_->port())}));
}

// The page overwrites postMessage and then dispatches the custom event by hand. Its detail holds a
// handler name and a body but no origin, so the origin in the message has to come from elsewhere.
TEST_F(WebKitEngineTest, PagesSeeOnlyRegisteredHandlersAndCannotForgeTheFrame) {
  addPage("/probe.html", R"(<!DOCTYPE html><html><body><script>
        window.hasUnknown = !!window.webkit.messageHandlers.unknown;
        // A page rewriting what it can reach still cannot claim another origin.
        try { window.webkit.messageHandlers.eventComplete.postMessage = null; } catch (e) {}
        window.dispatchEvent(new CustomEvent('gamehost-script-message',
            { detail: JSON.stringify(['eventComplete', 'sforged']) }));
        </script></body></html>)");
  auto web = makeRecordedWebView();
  ASSERT_TRUE(loadAndWait(*web, url("/probe.html")));
  ASSERT_TRUE(runUntil([&] { return !recorder_->messages.empty(); }));

  // The double negation in the page turns a missing handler into false, which can be compared as
  // plain JSON.
  EXPECT_EQ(evaluate(*web, "window.hasUnknown").value(), Json(false));
  // The page sent 'sforged' and the body arrives as "forged": the first letter is not part of the
  // text.
  EXPECT_EQ(recorder_->messages[0].bodyText(), "forged");
  EXPECT_EQ(recorder_->messages[0].frameInfo().securityOrigin.host, "127.0.0.1");
}

TEST_F(WebKitEngineTest, EvaluateAnswersJsonOrTheScriptError) {
  addPage("/blank.html",
          "<!DOCTYPE html><html><head><title>blank</title></head><body></body></html>");
  auto web = addWebView();
  ASSERT_TRUE(loadAndWait(*web, url("/blank.html")));

  struct Case {
    const char* script;
    Json expected;
  };
  // The object literal stands in parentheses because a leading brace would be parsed as a block. A
  // script that yields undefined is expected as JSON null, which is what a default Json holds.
  const Case cases[] = {
      {"1 + 1", Json(2)},
      {"document.title", Json("blank")},
      {"({a: [1, 'b'], c: null})", Json::parse(R"({"a":[1,"b"],"c":null})")},
      {"undefined", Json()},
      {"true", Json(true)},
  };
  for (const auto& c : cases) {
    auto result = evaluate(*web, c.script);
    ASSERT_TRUE(result.has_value()) << c.script << ": " << result.error().localizedDescription;
    // Compared without key order.
    EXPECT_EQ(nlohmann::json::parse(platform::dumpJson(result.value())),
              nlohmann::json::parse(platform::dumpJson(c.expected)))
        << c.script;
  }
  auto thrown = evaluate(*web, "throw new Error('boom')");
  ASSERT_FALSE(thrown.has_value());
  // The domain matters here: evaluate() reports its own timeout as an error in the domain "test"
  // with code -1, so checking only for an error would let a missing answer pass.
  EXPECT_EQ(thrown.error().domain, platform::kWKErrorDomain);
  EXPECT_EQ(thrown.error().code, platform::kWKErrorJavaScriptExceptionOccurred);
}

// Follows one plain load through the listener: the order of events, the two policy questions and
// the state of the view afterwards.
TEST_F(WebKitEngineTest, NavigationEventsAndPageState) {
  addPage("/a.html",
          "<!DOCTYPE html><html><head><title>Page A</title></head><body>a</body></html>");
  auto web = makeRecordedWebView();
  const NavigationId id = web->load(platform::URLRequest(url("/a.html")));
  EXPECT_NE(id, 0u);
  // Waits for the finish event itself, not for the view's URL and loading flag, because the
  // recorded sequence is what gets checked next.
  ASSERT_TRUE(
      runUntil([&] { return !recorder_->events.empty() && recorder_->events.back() == "finish"; }));

  EXPECT_THAT(recorder_->events, ::testing::ElementsAre("start", "commit", "finish"));
  ASSERT_FALSE(recorder_->actions.empty());
  // The first action must be the requested load. Later entries are not restricted.
  EXPECT_EQ(recorder_->actions[0].request.url, url("/a.html"));
  EXPECT_TRUE(recorder_->actions[0].targetsMainFrame());
  ASSERT_FALSE(recorder_->responses.empty());
  EXPECT_EQ(recorder_->responses[0].statusCode, 200);
  EXPECT_TRUE(recorder_->responses[0].isForMainFrame);
  // WebKit may tell the title just after the finish.
  EXPECT_TRUE(runUntil([&] { return web->title() == "Page A"; })) << web->title();
  EXPECT_EQ(web->estimatedProgress(), 1.0);
  // The first page of a fresh view has no earlier history entry.
  EXPECT_FALSE(web->canGoBack());
}

// A fresh page asked for twice a few milliseconds apart (a content cell
// bound twice as its window opens): WebKitGTK at times drops the second
// load after starting it, leaving the page empty and idle without a word.
// Each round must end with the page shown.
TEST_F(WebKitEngineTest, AFreshPageAskedForTwiceInARowShowsThePage) {
  addPage("/kefu.html", R"(<!DOCTYPE html><html><body><p id="status">ready</p></body></html>)");
  const std::string address = url("/kefu.html");
  // A gap of 0 issues the second load before the loop has run at all. The others let the first
  // load get a little further, up to 100 ms. Five repeats of five gaps make 25 rounds.
  const double gapsSeconds[] = {0, 0.002, 0.005, 0.01, 0.1};
  int round = 0;
  for (int repeat = 0; repeat < 5; ++repeat) {
    for (const double gap : gapsSeconds) {
      SCOPED_TRACE("round " + std::to_string(round++) + ", gap " + std::to_string(gap) + " s");
      auto web = addWebView();
      web->load(platform::URLRequest(address));
      if (gap > 0) session_->runFor(gap);
      web->load(platform::URLRequest(address));
      // The ASSERT ends the whole test at the first stuck round, and the trace names its round and
      // gap.
      ASSERT_TRUE(runUntil([&] { return web->url() == address && !web->isLoading(); }, 15))
          << "the page at \"" << web->url() << "\"";
      // An empty, idle page could also satisfy the wait above, so the text of the page is read to
      // prove that it was really shown.
      EXPECT_EQ(evaluate(*web, "document.getElementById('status').textContent").value(),
                Json("ready"));
      // Takes the view out of the root so that the next round starts with a new view and the old
      // ones do not pile up.
      web->removeFromSuperview();
    }
  }
}

TEST_F(WebKitEngineTest, AnEndedWebProcessIsToldAndALoadBringsThePageBack) {
  addPage("/a.html", "<!DOCTYPE html><html><body>a</body></html>");
  auto web = makeRecordedWebView();
  ASSERT_TRUE(loadAndWait(*web, url("/a.html")));
  // The mark lives only in the running page's global object, so its absence later shows that the
  // page was built anew.
  ASSERT_TRUE(evaluate(*web, "window.marked = 'yes'").has_value());
  // Drops the first load's events so that the count below covers only what the termination causes.
  recorder_->events.clear();

  WebKitEngine::of(*web)->terminateWebProcess();
  ASSERT_TRUE(runUntil([&] {
    return std::count(recorder_->events.begin(), recorder_->events.end(), "terminated") > 0;
  })) << ::testing::PrintToString(recorder_->events);
  // The wait ends at one or more reports, and this then requires exactly one.
  EXPECT_EQ(std::count(recorder_->events.begin(), recorder_->events.end(), "terminated"), 1);

  // A new process runs the page loaded again; the old page's state is gone.
  recorder_->events.clear();
  web->load(platform::URLRequest(url("/a.html")));
  ASSERT_TRUE(runUntil([&] {
    return !recorder_->events.empty() && recorder_->events.back() == "finish";
  })) << ::testing::PrintToString(recorder_->events);
  // typeof gives the string "undefined" for a missing property, which keeps it apart from a JSON
  // null result.
  auto marked = evaluate(*web, "typeof window.marked");
  ASSERT_TRUE(marked.has_value()) << marked.error().localizedDescription;
  EXPECT_EQ(marked.value(), Json("undefined"));
}

// Covers both points where a load can be stopped: a cancelled action leaves the current page with
// no events, while a cancelled response ends a load that has already started.
TEST_F(WebKitEngineTest, CancelledLinkLeavesThePageAndRefusedResponseFailsProvisionally) {
  addPage("/start.html", R"(<!DOCTYPE html><html><body><a id="go" href="/blocked.html">go</a>
        <a id="again" href="/blocked.html?again">again</a></body></html>)");
  addPage("/blocked.html", "<html><body>blocked</body></html>");
  addPage("/refused.html", "<html><body>refused</body></html>");
  auto web = makeRecordedWebView();
  // The substring test matches both links, /blocked.html and /blocked.html?again, but neither the
  // start page nor /refused.html. The refused load therefore passes this step and is stopped at
  // its response.
  recorder_->actionPolicy = [](const NavigationAction& a) {
    return a.request.url.find("blocked") != std::string::npos ? NavigationActionPolicy::Cancel
                                                              : NavigationActionPolicy::Allow;
  };
  recorder_->responsePolicy = [](const NavigationResponse& r) {
    return r.url.find("refused") != std::string::npos ? NavigationResponsePolicy::Cancel
                                                      : NavigationResponsePolicy::Allow;
  };
  ASSERT_TRUE(loadAndWait(*web, url("/start.html")));

  recorder_->events.clear();
  evaluate(*web, "document.getElementById('go').click()");
  // Entry 0 is the load of the start page, so the first link is entry 1 and the second link is
  // entry 2.
  ASSERT_TRUE(runUntil([&] { return recorder_->actions.size() >= 2; }));
  EXPECT_EQ(recorder_->actions[1].navigationType, NavigationType::LinkActivated);
  EXPECT_EQ(recorder_->actions[1].request.url, url("/blocked.html"));
  // A later link of the page asks after the answer to the first reached
  // the page: had that answer let the load go, it would have started by
  // the time this one is asked about.
  evaluate(*web, "document.getElementById('again').click()");
  ASSERT_TRUE(runUntil([&] { return recorder_->actions.size() >= 3; }));
  EXPECT_EQ(recorder_->actions[2].request.url, url("/blocked.html?again"));
  EXPECT_THAT(recorder_->events, ::testing::IsEmpty()) << "no load started";
  EXPECT_EQ(web->url(), url("/start.html"));

  recorder_->events.clear();
  web->load(platform::URLRequest(url("/refused.html")));
  // The failures list has not been cleared, but the empty event list checked above means the
  // cancelled links added nothing to it. The first entry therefore belongs to this load.
  ASSERT_TRUE(runUntil([&] { return !recorder_->failures.empty(); }));
  EXPECT_EQ(recorder_->events.front(), "start");
  // The refusal comes before the commit, so it is reported as a provisional failure and not as a
  // plain one.
  EXPECT_EQ(recorder_->events.back(), "failProvisional");
  EXPECT_EQ(recorder_->failures[0].domain, platform::kWebKitErrorDomain);
  EXPECT_EQ(recorder_->failures[0].code, platform::kWebKitErrorFrameLoadInterruptedByPolicyChange);
  // The refused load reports nothing more: a later load's events follow
  // its failure directly.
  const size_t failedAt = recorder_->events.size();
  web->load(platform::URLRequest(url("/start.html")));
  ASSERT_TRUE(runUntil([&] {
    return recorder_->events.size() > failedAt && recorder_->events.back() == "finish";
  })) << ::testing::PrintToString(recorder_->events);
  EXPECT_EQ(std::vector<std::string>(recorder_->events.begin() + failedAt, recorder_->events.end()),
            (std::vector<std::string>{"start", "commit", "finish"}));
  // Counted over both loads: the single finish belongs to the start page, so the refused load
  // reported none.
  EXPECT_EQ(std::count(recorder_->events.begin(), recorder_->events.end(), "finish"), 1);
}

TEST_F(WebKitEngineTest, UnreachableServerFailsProvisionallyInTheUrlDomain) {
  // A port nothing listens on any more.
  devserver::HttpStandIn gone("gone", std::make_shared<devserver::Scenario>(),
                              std::make_shared<devserver::Journal>());
  // Started only to be given a real port. The address is read while the server runs, and stopping
  // it leaves that port closed.
  ASSERT_TRUE(gone.start().has_value());
  // The slash gives the URL an explicit path. Without it WebKit would add one, and failingURL
  // would differ from the address compared below.
  const std::string address = gone.baseUrl() + "/";
  gone.stop();

  auto web = makeRecordedWebView();
  web->load(platform::URLRequest(address));
  ASSERT_TRUE(runUntil([&] { return !recorder_->failures.empty(); }))
      << ::testing::PrintToString(recorder_->events) << " " << web->url();
  EXPECT_EQ(recorder_->events.back(), "failProvisional");
  // A refused connection belongs to the URL domain, unlike a load stopped by policy, which reports
  // the WebKit domain.
  EXPECT_EQ(recorder_->failures[0].domain, platform::kURLErrorDomain);
  EXPECT_EQ(recorder_->failures[0].code, platform::kURLErrorCannotConnectToHost);
  EXPECT_EQ(recorder_->failures[0].failingURL, address);
}

TEST_F(WebKitEngineTest, PageDialogsAreAnsweredByTheUIListener) {
  addPage("/dialogs.html", "<!DOCTYPE html><html><body></body></html>");
  auto web = makeRecordedWebView();
  ASSERT_TRUE(loadAndWait(*web, url("/dialogs.html")));
  // The answers are set before the script runs, because the recorder replies from inside the panel
  // callbacks while evaluate waits.
  recorder_->confirmAnswer = true;
  recorder_->promptAnswer = "Lin";

  // The value of a script is that of its last expression, here the array. Its elements are
  // evaluated from left to right after the alert, which fixes the order of the panels.
  auto answers = evaluate(*web, "alert('hello'); [confirm('sure?'), prompt('name?', 'you')]");
  ASSERT_TRUE(answers.has_value()) << answers.error().localizedDescription;
  EXPECT_EQ(answers.value(), Json::parse(R"([true, "Lin"])"));
  EXPECT_THAT(recorder_->panels,
              ::testing::ElementsAre("alert:hello", "confirm:sure?", "prompt:name?/you"));

  recorder_->confirmAnswer = false;
  recorder_->promptAnswer.reset();
  auto refused = evaluate(*web, "[confirm('again?'), prompt('name?', 'you')]");
  ASSERT_TRUE(refused.has_value());
  // A declined confirm gives false and a dismissed prompt gives null, not the default text 'you'.
  EXPECT_EQ(refused.value(), Json::parse(R"([false, null])"));
}

TEST_F(WebKitEngineTest, HandlersAddedLaterReachTheShownPage) {
  addPage("/late.html", "<!DOCTYPE html><html><body></body></html>");
  platform::WebViewConfiguration config;
  // The controller is kept because the view receives a copy of the configuration. The handler
  // added later reaches the view only if both copies refer to this same controller.
  auto controller = config.userContentController();
  auto web = addWebView(config);
  ASSERT_TRUE(loadAndWait(*web, url("/late.html")));
  // Testing window.webkit first gives false instead of a script error when the page has no such
  // object yet.
  EXPECT_EQ(evaluate(*web, "!!(window.webkit && window.webkit.messageHandlers.late)").value(),
            Json(false));

  std::vector<std::string> bodies;
  controller->addScriptMessageHandler(
      "late", [&](const ScriptMessage& m) { bodies.push_back(m.bodyText()); });
  // The handler reaches the page through the web process.
  ASSERT_TRUE(pollUntil([&] {
    // evaluate runs the loop itself, hence pollUntil. An evaluation that fails counts as not
    // present yet and is tried again.
    auto present = evaluate(*web, "!!(window.webkit && window.webkit.messageHandlers.late)");
    return present.has_value() && present.value() == Json(true);
  }));
  evaluate(*web, "window.webkit.messageHandlers.late.postMessage('now')");
  // The answer to the evaluation and the posted message travel separately, so the message may
  // still be on its way.
  ASSERT_TRUE(runUntil([&] { return !bodies.empty(); }));
  EXPECT_EQ(bodies[0], "now");
}

// The legacy view returns the result straight from the call, as text, so no callback or wait
// follows the evaluations.
TEST_F(WebKitEngineTest, LegacyViewEvaluatesSynchronouslyAsText) {
  addPage("/legacy.html",
          "<!DOCTYPE html><html><head><title>Old page</title></head><body></body></html>");
  auto legacy = std::make_shared<platform::LegacyWebView>(controller_->view()->bounds());
  controller_->view()->addSubview(legacy);
  legacy->loadRequest(platform::URLRequest(url("/legacy.html")));
  // The loading helper takes a WebView, so the same condition on URL and loading state is written
  // out for this type.
  ASSERT_TRUE(
      runUntil([&] { return legacy->url() == url("/legacy.html") && !legacy->isLoading(); }));

  EXPECT_EQ(legacy->stringByEvaluatingJavaScript("document.title"), "Old page");
  // The number comes back as the text "42".
  EXPECT_EQ(legacy->stringByEvaluatingJavaScript("6 * 7"), "42");
  EXPECT_EQ(legacy->stringByEvaluatingJavaScript("undefined"), "");
  // An exception gives the same empty text as undefined, so a caller cannot tell the two apart
  // from the result.
  EXPECT_EQ(legacy->stringByEvaluatingJavaScript("throw new Error('x')"), "");
  // The legacy kind has no message handlers.
  EXPECT_EQ(legacy->stringByEvaluatingJavaScript("typeof window.webkit"), "undefined");
}

}  // namespace
}  // namespace shell::testing
