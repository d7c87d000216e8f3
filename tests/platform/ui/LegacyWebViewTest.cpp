/*
 * Exercises a web view that asks its delegate before each load, with a scripted engine standing in
 * for the network and the page. The delegate logs its answers and the load callbacks in order, and
 * the tests compare that log. A load takes two steps: loadRequest, goBack or a clicked link puts
 * it forward, then the engine is told to complete or fail it. Script results are queued on the
 * engine before the view evaluates anything.
 */
#include "platform/ui/LegacyWebView.h"

#include "platform/testing/UITest.h"
#include "platform/ui/ScriptedWebEngine.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// The user centre's link rule: a box link never loads in the page.
class LinkRule : public LegacyWebViewDelegate {
 public:
  std::vector<std::string> events;
  std::vector<LegacyNavigationType> types;
  bool shouldStartLoadWithRequest(LegacyWebView&, const URLRequest& request,
                                  LegacyNavigationType type) override {
    types.push_back(type);
    const bool refused = request.url.find("vorlin://rw") != std::string::npos;
    events.push_back((refused ? "refuse " : "allow ") + request.url);
    return !refused;
  }
  void didStartLoad(LegacyWebView&) override { events.push_back("start"); }
  void didFinishLoad(LegacyWebView&) override { events.push_back("finish"); }
  void didFailLoad(LegacyWebView&, const WebError& error) override {
    events.push_back("fail " + std::to_string(error.code));
  }
};

class LegacyWebViewTest : public platform::testing::UITest {
 protected:
  std::shared_ptr<LinkRule> rule = std::make_shared<LinkRule>();
  std::shared_ptr<LegacyWebView> web = std::make_shared<LegacyWebView>(Rect(0, 0, 320, 480));
  // Taken from the web view, so it must stay declared after it: members are initialised in order
  // of declaration.
  ScriptedWebEngine* engine = ScriptedWebEngine::of(*web);

  LegacyWebViewTest() { web->setDelegate(rule); }
};

}  // namespace

TEST_F(LegacyWebViewTest, TheDelegateMayRefuseALoadBeforeItStarts) {
  ASSERT_NE(engine, nullptr);
  web->loadRequest(URLRequest("https://channel.example.com/Agreement/rw?username=a"));
  EXPECT_EQ(engine->completeNavigation(), ScriptedWebEngine::Outcome::Finished);
  EXPECT_EQ(rule->events,
            (std::vector<std::string>{"allow https://channel.example.com/Agreement/rw?username=a",
                                      "start", "finish"}));
  EXPECT_EQ(web->url(), "https://channel.example.com/Agreement/rw?username=a");

  // Empties the events but not the types, which is why the type checks look at the last entry.
  rule->events.clear();
  EXPECT_EQ(engine->clickLink("https://channel.example.com/jump?to=vorlin://rw/box"),
            NavigationActionPolicy::Cancel);
  EXPECT_EQ(rule->events,
            std::vector<std::string>{"refuse https://channel.example.com/jump?to=vorlin://rw/box"});
  EXPECT_EQ(rule->types.back(), LegacyNavigationType::LinkClicked);
  // The refused click leaves nothing behind to complete, and no "start" was logged for it.
  EXPECT_EQ(engine->pendingNavigationCount(), 0u);
  EXPECT_FALSE(web->isLoading());

  // Sub-frame loads are asked too.
  EXPECT_EQ(engine->clickLink("https://ads.example.com/frame", NavigationType::Other,
                              ScriptedWebEngine::TargetFrame::SubFrame),
            NavigationActionPolicy::Allow);
  EXPECT_EQ(rule->types.back(), LegacyNavigationType::Other);
}

TEST_F(LegacyWebViewTest, FailuresHistoryAndSynchronousScripts) {
  web->loadRequest(URLRequest("https://a.example.com/"));
  engine->completeNavigation();
  web->loadRequest(URLRequest("https://b.example.com/"));
  // The page fails before it replaces the first one, so it adds no history and there is still
  // nothing to go back to.
  engine->failProvisionalNavigation(WebError::timedOut(""));
  EXPECT_EQ(rule->events.back(), "fail -1001");
  EXPECT_FALSE(web->canGoBack());

  web->loadRequest(URLRequest("https://b.example.com/"));
  engine->completeNavigation();
  EXPECT_TRUE(web->canGoBack());
  web->goBack();
  // Going back is a navigation like the others: the URL is checked after the engine has completed
  // it.
  engine->completeNavigation();
  EXPECT_EQ(rule->types.back(), LegacyNavigationType::BackForward);
  EXPECT_EQ(web->url(), "https://a.example.com/");

  // Queued results are used up in order: the string comes back as it is, the number 5 as "5", and
  // the script error as an empty string. The fourth call finds the queue empty and gives an empty
  // string too, yet its script is still counted among the four evaluated.
  engine->queueScriptResult(Json("用户中心"));
  engine->queueScriptResult(Json(5));
  engine->queueScriptError(WebError::javaScriptException("boom"));
  EXPECT_EQ(web->stringByEvaluatingJavaScript("document.title"), "用户中心");
  EXPECT_EQ(web->stringByEvaluatingJavaScript("2+3"), "5");
  EXPECT_EQ(web->stringByEvaluatingJavaScript("boom()"), "");
  EXPECT_EQ(web->stringByEvaluatingJavaScript("undefined"), "");
  EXPECT_EQ(engine->evaluatedScripts().size(), 4u);

  // This kind has no script-message handlers.
  EXPECT_FALSE(engine->postMessage("eventComplete", "x"));
}
