// The game screen against the real core and the stand-in servers: what each
// bridge message makes of the core, what the page is told, the page's
// dialogs, its loading rules and what the log shows.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/dispatch/MainQueue.h"
#include "platform/log/CaptureForTesting.h"
#include "platform/testing/ViewQuery.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ScriptedWebEngine.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UserContentController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "platform/values/JsonText.h"
#include "tests/app/GameScreenFixture.h"

namespace app::testing {
namespace {

using namespace std::chrono_literals;
using platform::Json;
using platform::ScriptedWebEngine;
using platform::testing::ViewQuery;

// A pay message as the sample page sends it, every field filled.
Json payMessage() {
  // money and role_level go in as numbers on purpose of the checks below: the core must receive
  // them as the texts "6" and "10".
  return Json{{"action", "pay"},
              {"data", Json{{"good_id", "1"},
                            {"good_name", "60元宝"},
                            {"game_order_sn", "CP-1"},
                            {"money", 6},
                            {"remark", "首充"},
                            {"role_id", "9001"},
                            {"role_name", "张三"},
                            {"role_level", 10},
                            {"service_id", "1"},
                            {"service_name", "1服 仙界"}}}};
}

// Builds a complete role message and applies the changes to its data: a null removes the key, any
// other value replaces or adds it. A field that is present with a JSON null therefore cannot be
// made with this helper.
Json roleMessage(const Json& changes = Json::object()) {
  Json data = Json{{"role_id", "9001"}, {"role_name", "张三"},        {"role_level", "10"},
                   {"service_id", "1"}, {"service_name", "1服 仙界"}, {"power_value", "1200"}};
  for (const auto& [key, value] : changes.items()) {
    if (value.is_null()) {
      data.erase(key);
    } else {
      data[key] = value;
    }
  }
  return Json{{"action", "uploadGameRoleInfo"}, {"data", data}};
}

// Keeps the order in which the object yields its keys, so a test can check the order the screen
// wrote them in and not just which ones are there.
std::vector<std::string> keysOf(const Json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// Starts each test with the game page already loaded. Tests that need the first load still
// pending, such as those about failures and retries, use GameScreenTest directly.
class GameScreen : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    // finishLoad() reaches through the screen to its engine, so it must not run when the setup
    // above broke off.
    if (HasFatalFailure()) return;
    finishLoad();
  }

  // A login the page starts, answered by the channel and the SDK server.
  void logInFromPage() {
    // The page's message, the hand-over to the core and the channel's success have to come in this
    // order: the channel can answer only once the core has asked it for a login.
    ASSERT_TRUE(postJson({{"action", "login"}}));
    runPending();
    ASSERT_TRUE(channel().succeedLogin("1714528800", "demo_player", "sign-7c4a8d09ca37"));
    // The SDK server's answer comes over a loopback connection, so running the queue once is not
    // enough; the stored player id shows that the answer has arrived.
    ASSERT_TRUE(waitUntil([&] { return screen().super_user_id().has_value(); }));
    runPending();
    // The caller starts with an empty recorder and no old callbacks, while the screen keeps player
    // 10001 and the token.
    coreCalls().clear();
    forgetCallbacks();
  }
};

// ---- Start ------------------------------------------------------------------------

TEST_F(GameScreenTest, LoadsTheGamePageFullScreenBehindASpinner) {
  ASSERT_FALSE(gamePageURL().empty());
  EXPECT_EQ(engine().loadedURLs(), std::vector<std::string>{gamePageURL()});
  EXPECT_EQ(engine().scriptMessageHandlerNames(), std::vector<std::string>{"eventComplete"});
  EXPECT_EQ(screen().gamePageURL(), gamePageURL());
  // The registration has to be the first call, since the core reports its results to the listener
  // set there.
  EXPECT_EQ(coreCalls().calls().front().name, "zrjh_setStartLoginListener");
  // Asked of the real core, which shows that the recorder passed the registration on and did not
  // just note it.
  EXPECT_EQ(core().delegate(), sharedScreen());

  auto web = screen().wkWebView();
  EXPECT_EQ(web->frame(), screen().view()->bounds());
  EXPECT_FALSE(web->scrollView()->isScrollEnabled());
  EXPECT_EQ(web->configuration().defaultContentMode(), platform::WebContentMode::Mobile);
  EXPECT_EQ(screen().view()->backgroundColor(), platform::Color::black());
  EXPECT_TRUE(screen().prefersStatusBarHidden());

  auto spinner = screen().activityIndicator();
  EXPECT_TRUE(spinner->isAnimating());
  EXPECT_EQ(spinner->center(), screen().view()->center());
  EXPECT_EQ(spinner->bounds().size, (platform::Size{100, 100}));
  EXPECT_EQ(spinner->color(), platform::Color::black());

  // The spinner was still turning up to here, so it is the finished load that stops it.
  finishLoad();
  EXPECT_FALSE(spinner->isAnimating());
}

// ---- Actions ------------------------------------------------------------------------

TEST_F(GameScreen, EveryActionReachesItsCoreOperation) {
  struct Case {
    std::string action;
    std::string coreCall;
    // What the core does next: a call on the operations service or the channel.
    std::string props;
    // Empty when the row expects nothing of the channel; its count is then not checked.
    std::string channel;
  };
  // One row for each action that carries no data. logout stands last because it requests the page
  // again, and no later row has to reckon with that load.
  const std::vector<Case> cases = {
      {"login", "zrjh_lightLoginStart", "props_closeSocket", "loadLoginViewResultSuccess"},
      {"openStore", "zrjh_openGmShop", "props_openPropsShop", ""},
      {"openResourseStore", "zrjh_openResourceStore", "props_openResourceStore", ""},
      {"onOpenSuperDiscount", "zrjh_openSuperDiscount", "props_openSuperDiscount", ""},
      {"logout", "zrjh_logout", "props_logout", "LoginOut"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    coreCalls().clear();
    props().clear();
    // The channel's calls are not cleared between rows, so the check compares with the count
    // before the message. The operations service is cleared and can be held to exactly one call.
    const std::size_t channelCalls = c.channel.empty() ? 0 : channel().callCount(c.channel);
    ASSERT_TRUE(postJson({{"action", c.action}}));
    // One turn is enough for each of these, whether the screen calls the core at once or queues
    // the call.
    runPending();
    EXPECT_EQ(coreCalls().actionNames(), std::vector<std::string>{c.coreCall});
    EXPECT_EQ(props().callCount(c.props), 1u);
    if (!c.channel.empty()) {
      EXPECT_EQ(channel().callCount(c.channel), channelCalls + 1);
    }
  }
  // "pay" and "uploadGameRoleInfo" have tests of their own.
}

TEST_F(GameScreen, PayHandsElevenKeysWithThePlayerToTheCoreOnALaterTurn) {
  logInFromPage();
  // Noted before the message is posted, so that the hand-over can be shown to fall on exactly the
  // next turn.
  const int postedOnTurn = coreCalls().turn;
  ASSERT_TRUE(postJson(payMessage()));
  // The post has returned and the core has heard nothing yet: the order is waiting in the main
  // queue.
  EXPECT_TRUE(coreCalls().calls("zrjh_superOrder").empty()) << "handed over at once";
  runPending();

  const auto calls = coreCalls().calls("zrjh_superOrder");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].turn, postedOnTurn + 1);
  EXPECT_NE(calls[0].argument.find('\n'), std::string::npos) << "pretty-printed";
  const Json order = Json::parse(calls[0].argument);
  // Checks the order of the keys as well. It is the screen's own order, not the order of the
  // message, where money comes before role_level.
  EXPECT_EQ(keysOf(order),
            (std::vector<std::string>{"good_id", "good_name", "game_order_sn", "role_level",
                                      "super_user_id", "money", "service_id", "service_name",
                                      "role_id", "role_name", "remark"}));
  // Each value is a text, also where the message held a number. super_user_id is not in the
  // message; the screen adds it from the login made at the start of this test.
  EXPECT_EQ(order, (Json{{"good_id", "1"},
                         {"good_name", "60元宝"},
                         {"game_order_sn", "CP-1"},
                         {"role_level", "10"},
                         {"super_user_id", "10001"},
                         {"money", "6"},
                         {"service_id", "1"},
                         {"service_name", "1服 仙界"},
                         {"role_id", "9001"},
                         {"role_name", "张三"},
                         {"remark", "首充"}}));
}

// Two kinds of absence differ here: a field missing from the message is still written, as the text
// "(null)", while the player id of a login that never happened has no key at all.
TEST_F(GameScreen, PayBeforeAnyLoginLeavesOutThePlayer) {
  Json message = payMessage();
  message["data"].erase("remark");
  ASSERT_TRUE(postJson(message));
  runPending();
  const Json order = onlyArgument("zrjh_superOrder");
  // The eleven keys of a full order less super_user_id. The erased remark still counts as one of
  // them.
  EXPECT_EQ(order.size(), 10u);
  EXPECT_FALSE(order.contains("super_user_id"));
  EXPECT_EQ(order["remark"], "(null)");
  EXPECT_EQ(order["money"], "6");
}

TEST_F(GameScreen, DataThatIsNoObjectCountsAsAbsent) {
  // A text, a number, null and an array: none can hold named fields, so each must act like a
  // message without data.
  for (const Json& data : {Json("x"), Json(5), Json(), Json::array({1, 2})}) {
    SCOPED_TRACE(data.dump());
    coreCalls().clear();
    ASSERT_TRUE(postJson({{"action", "pay"}, {"data", data}}));
    ASSERT_TRUE(postJson({{"action", "uploadGameRoleInfo"}, {"data", data}}));
    runPending();
    const Json order = onlyArgument("zrjh_superOrder");
    // The order still goes to the core, each of its fields reading "(null)". Checking and refusing
    // it is left to what lies behind the screen, unlike the role report, which the screen drops
    // itself.
    for (const auto& [key, value] : order.items()) EXPECT_EQ(value, "(null)") << key;
    EXPECT_TRUE(coreCalls().calls("zrjh_superRoleUpdate").empty())
        << "a role without fields is dropped";
    clock().advance(1s);  // the core's order guard
  }
}

// ---- Role report ---------------------------------------------------------------------

TEST_F(GameScreen, RoleReportWithoutItsFourNamesIsDroppedSilently) {
  for (const char* key : {"role_id", "service_id", "service_name", "role_name"}) {
    // The null stands for a field that is absent, because roleMessage() turns it into a removal.
    // The literal text "(null)" must count as missing too, since that is how the screen writes an
    // absent field elsewhere.
    for (const Json& value : {Json(), Json(""), Json("(null)")}) {
      SCOPED_TRACE(std::string(key) + " = " + value.dump());
      coreCalls().clear();
      ASSERT_TRUE(postJson(roleMessage({{key, value.is_null() ? Json() : value}})));
      runPending();
      EXPECT_TRUE(coreCalls().actionNames().empty());
    }
  }
  EXPECT_TRUE(callbackTexts().empty()) << "the page gets no answer";
  // Nothing reached the SDK server either, so the report was not sent by some way around the
  // recorder.
  EXPECT_TRUE(requests("/role/index").empty());
}

TEST_F(GameScreen, RoleReportFillsItsFixedTextsAndDefaultLevel) {
  struct Case {
    Json changes;
    std::string roleLevel;
    std::string powerValue;
  };
  // A level that is empty, "(null)" or absent becomes "1", but an absent power_value has no
  // default and becomes "(null)". Numbers turn into texts, 99.5 into "99.5". The last row shows
  // that the page cannot set money, describe or experience: the fixed texts replace what it sent.
  const std::vector<Case> cases = {
      {Json::object(), "10", "1200"},
      {{{"role_level", ""}}, "1", "1200"},
      {{{"role_level", "(null)"}}, "1", "1200"},
      {{{"role_level", nullptr}, {"power_value", nullptr}}, "1", "(null)"},
      {{{"role_level", 35}, {"power_value", 99.5}}, "35", "99.5"},
      {{{"money", "999"}, {"describe", "x"}, {"experience", "y"}}, "10", "1200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.changes.dump());
    coreCalls().clear();
    ASSERT_TRUE(postJson(roleMessage(c.changes)));
    const Json role = onlyArgument("zrjh_superRoleUpdate");  // at once, on the message's turn
    EXPECT_EQ(role, (Json{{"service_id", "1"},
                          {"service_name", "1服 仙界"},
                          {"role_id", "9001"},
                          {"role_name", "张三"},
                          {"role_level", c.roleLevel},
                          {"power_value", c.powerValue},
                          {"describe", ""},
                          {"money", "金币"},
                          {"experience", ""}}));
    clock().advance(1s);  // the core's role guard
  }
}

// ---- Roads through the core and back to the page -----------------------------------------

TEST_F(GameScreen, LoginRoleAndPayRoadsAnswerThePage) {
  // Nothing is forgotten in this test, so callbacks() holds the whole history and an index names a
  // step: 0 the login, 1 the role report, 2 the paid order, 3 the failed one.
  launch();
  ASSERT_TRUE(postJson({{"action", "login"}}));
  runPending();
  ASSERT_TRUE(channel().succeedLogin("1714528800", "demo_player", "sign-7c4a8d09ca37"));
  ASSERT_TRUE(waitUntil([&] { return !engine().evaluatedScripts().empty(); }));
  EXPECT_EQ(callbacks().at(0),
            (Json{{"action", "loginNotify"},
                  {"data", {{"super_user_id", "10001"}, {"token", "5f2b8c1d9e0a4b7c"}}}}));
  EXPECT_EQ(screen().super_user_id(), "10001");
  EXPECT_EQ(screen().serviceToken(), "5f2b8c1d9e0a4b7c");

  ASSERT_TRUE(postJson(roleMessage()));
  ASSERT_TRUE(waitUntil([&] { return engine().evaluatedScripts().size() >= 2; }));
  EXPECT_EQ(callbacks().at(1), (Json{{"action", "uploadGameRoleInfo"}, {"data", ""}}));
  const auto role = waitForRequest("/role/index");
  ASSERT_TRUE(role.has_value());
  EXPECT_EQ(role->field("role_id"), "9001");
  // The page's role message has no player id; the core adds the one from the login.
  EXPECT_EQ(role->field("super_user_id"), "10001");

  ASSERT_TRUE(postJson(payMessage()));
  ASSERT_TRUE(waitUntil([&] { return !channel().payRequests().empty(); }));
  // No wait is needed here: the core asks the channel to pay after placing the order, so a pay
  // request means the order request has already been made.
  const auto order = requests("/order/index");
  ASSERT_EQ(order.size(), 1u);
  EXPECT_EQ(order[0].field("game_order_sn"), "CP-1");
  EXPECT_EQ(order[0].field("money"), "6");
  ASSERT_TRUE(channel().succeedPay(0));
  ASSERT_TRUE(waitUntil([&] { return engine().evaluatedScripts().size() >= 3; }));
  // status "1" means paid. order_id and channel_order carry the same SDK number, and cp_order is
  // the game_order_sn the page sent.
  EXPECT_EQ(callbacks().at(2), (Json{{"action", "payNotify"},
                                     {"data",
                                      {{"status", "1"},
                                       {"order_id", "SDK-1"},
                                       {"channel_order", "SDK-1"},
                                       {"cp_order", "CP-1"}}}}));

  clock().advance(1s);  // the core's order guard
  Json second = payMessage();
  second["data"]["game_order_sn"] = "CP-2";
  ASSERT_TRUE(postJson(second));
  ASSERT_TRUE(waitUntil([&] { return channel().payRequests().size() >= 2; }));
  // Index 1 is the second pay request; the first stays in the channel's list after it has
  // succeeded.
  ASSERT_TRUE(channel().failPay(1));
  ASSERT_TRUE(waitUntil([&] { return engine().evaluatedScripts().size() >= 4; }));
  // The failure differs from the success by status "2" alone; the order numbers are filled in the
  // same way.
  EXPECT_EQ(callbacks().at(3), (Json{{"action", "payNotify"},
                                     {"data",
                                      {{"status", "2"},
                                       {"order_id", "SDK-1"},
                                       {"channel_order", "SDK-1"},
                                       {"cp_order", "CP-2"}}}}));
}

TEST_F(GameScreen, LogoutQueuesClientLogoutWithTheReloadAlreadyRequested) {
  logInFromPage();
  // Taken after the login so that the reload shows as exactly one more load.
  const std::size_t loads = engine().loads().size();
  ASSERT_TRUE(postJson({{"action", "logout"}}));
  // Before the queue turns: the reload is asked for, the callback waits.
  EXPECT_EQ(engine().loads().size(), loads + 1);
  EXPECT_EQ(engine().loadedURLs().back(), gamePageURL());
  EXPECT_TRUE(screen().activityIndicator()->isAnimating());
  EXPECT_TRUE(callbackTexts().empty());

  // The callback runs although the reload is still under way, so clientlogout is evaluated before
  // the new page has finished loading.
  runPending();
  EXPECT_EQ(callbacks(), (std::vector<Json>{{{"action", "clientlogout"}, {"data", ""}}}));
  EXPECT_EQ(channel().callCount("LoginOut"), 1u);
  // The last login's texts stay.
  EXPECT_EQ(screen().super_user_id(), "10001");
  EXPECT_EQ(screen().serviceToken(), "5f2b8c1d9e0a4b7c");
}

// Calls the screen's listener methods directly, without the core, so each answer can be given
// exact fields. Six calls go in and five callbacks come out: canEnterListenCallBack() tells the
// page nothing.
TEST_F(GameScreen, EachListenerCallGivesItsExactCallback) {
  // Only the player id and the token may reach the page. The other three fields are dropped, and
  // the numeric id 10001 becomes the text "10001".
  screen().zrjh_LightGetChannelLoginCallBack(Json{{"channel_id", "256"},
                                                  {"super_user_id", 10001},
                                                  {"token", "abcdef"},
                                                  {"auth", "1"},
                                                  {"birthday", "2005-01-14"}});
  // What the server answered about the role is not passed on; the page receives the action with an
  // empty data text.
  screen().getUpdateRoleCallBack(Json{{"code", 200}, {"data", {{"role_id", "50001"}}}});
  screen().getPaySuccessCallBack(Json{{"order_id", "SDK-9"}, {"cpOrder", "CP-9"}});
  // An empty order_id stays empty in both order_id and channel_order and is not replaced by
  // "(null)".
  screen().getPayFailCallBack(Json{{"order_id", ""}, {"cpOrder", "CP-10"}});
  screen().rechargeCallBack("openChargeView");
  screen().canEnterListenCallBack("1");
  EXPECT_TRUE(callbackTexts().empty()) << "scripts run on a later turn";
  runPending();

  const std::vector<Json> expected = {
      {{"action", "loginNotify"}, {"data", {{"super_user_id", "10001"}, {"token", "abcdef"}}}},
      {{"action", "uploadGameRoleInfo"}, {"data", ""}},
      {{"action", "payNotify"},
       {"data",
        {{"status", "1"},
         {"order_id", "SDK-9"},
         {"channel_order", "SDK-9"},
         {"cp_order", "CP-9"}}}},
      {{"action", "payNotify"},
       {"data", {{"status", "2"}, {"order_id", ""}, {"channel_order", ""}, {"cp_order", "CP-10"}}}},
      {{"action", "goPay"}},
  };
  // Also checks the order: callbacks reach the page in the order in which the listener methods
  // were called.
  EXPECT_EQ(callbacks(), expected);
  // Compact JSON, in the order written.
  EXPECT_EQ(callbackTexts().back(), R"({"action":"goPay"})");
  EXPECT_EQ(callbackTexts().at(1), R"({"action":"uploadGameRoleInfo","data":""})");
}

// The token is escaped twice on its way, first for JSON and then for the single-quoted script
// literal. The test undoes the script layer with callbackArgument() and compares the rest byte for
// byte, so a missing or doubled escape shows in either layer.
TEST_F(GameScreen, TheCallbackArgumentIsExactlyTheJsonWhateverItHolds) {
  struct Case {
    std::string token;
    std::string json;  // the token as it stands in the compact JSON text
  };
  // JSON leaves the quote in "it's" alone, so only the script layer can escape it, while a
  // backslash needs both layers. The literals with U+2028 and U+2029 are split because the "a"
  // that follows is a hex digit and would be read as part of \xA8.
  const std::vector<Case> cases = {
      {"plain-token", R"("plain-token")"},
      {"it's", R"("it's")"},
      {R"(say "hi")", R"("say \"hi\"")"},
      {R"(back\slash \' \\ end\)", R"("back\\slash \\' \\\\ end\\")"},
      {"line\nbreak\rand\ttab", R"("line\nbreak\rand\ttab")"},
      {"sep\xE2\x80\xA8"
       "ara\xE2\x80\xA9tors",
       "\"sep\xE2\x80\xA8"
       "ara\xE2\x80\xA9tors\""},
      {"中文 </script> ${x} `tick`", R"("中文 </script> ${x} `tick`")"},
  };
  for (const auto& c : cases)
    screen().zrjh_LightGetChannelLoginCallBack(Json{{"super_user_id", "1"}, {"token", c.token}});
  // One turn delivers all the answers, so text i belongs to case i; the size check guards that
  // pairing.
  runPending();
  const auto texts = callbackTexts();
  ASSERT_EQ(texts.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].token);
    ASSERT_TRUE(texts[i].has_value()) << engine().evaluatedScripts()[i];
    EXPECT_EQ(*texts[i], R"({"action":"loginNotify","data":{"super_user_id":"1","token":)" +
                             cases[i].json + "}}");
    // Parsing closes the circle: the page ends up with exactly the token the core gave.
    EXPECT_EQ(Json::parse(*texts[i])["data"]["token"], cases[i].token);
  }
  // One script is also compared raw, so that the test does not rest on callbackArgument() alone
  // for the shape of the call.
  EXPECT_EQ(
      engine().evaluatedScripts()[0],
      R"(CallbackFromIOS('{"action":"loginNotify","data":{"super_user_id":"1","token":"plain-token"}}'))");
}

TEST_F(GameScreen, TheUncalledHelpersLogInASecondLaterAndTellTheTime) {
  screen().login();
  // One millisecond short of the delay nothing may have happened; the next millisecond reaches the
  // full second and starts the login.
  clock().advance(999ms);
  EXPECT_TRUE(coreCalls().actionNames().empty());
  clock().advance(1ms);
  EXPECT_EQ(coreCalls().actionNames(), std::vector<std::string>{"zrjh_lightLoginStart"});

  // The fraction is cut off and not rounded: 1714528800.75 seconds would round up to 1714528801.
  clock().setWallTime(platform::WallTime(std::chrono::seconds(1714528800) + 750ms));
  EXPECT_EQ(screen().getCurrentTimes(), "1714528800");
}

// ---- Messages that do nothing -----------------------------------------------------------

TEST_F(GameScreen, AFloodOfPayRequestsWaitsBoundedAndTheOtherAnswersGoFirst) {
  // A page posting pay requests without pause, faster than the main queue
  // turns: a bounded few wait for the core, the rest are dropped with a
  // note a second at most, and an answer to the page does not wait behind
  // the flood.
  platform::log::CaptureForTesting capture(platform::log::Level::Warn);
  // Counts log lines, not occurrences: each comparison adds 0 or 1.
  const auto dropNotes = [&] {
    std::size_t notes = 0;
    for (const auto& text : capture.texts()) notes += text.find("dropped") != std::string::npos;
    return notes;
  };
  std::optional<std::size_t> ordersWhenAnswered;
  // The responder runs at the moment a script is evaluated, so it catches how many orders the core
  // had received when the page got its first answer. Later scripts leave that number alone.
  engine().setScriptResponder([&](const std::string&) -> platform::JavaScriptResult {
    if (!ordersWhenAnswered) ordersWhenAnswered = coreCalls().calls("zrjh_superOrder").size();
    return Json();
  });
  constexpr std::size_t kFlood = 10000;
  const std::string pay = payMessage().dump();
  // post() is true for the dropped messages as well: the handler takes each one, and the limit
  // applies behind it.
  for (std::size_t i = 0; i < kFlood; ++i) ASSERT_TRUE(post(pay));
  // The manual clock stands still during the loop, so the whole burst falls within the one second
  // that allows a single note.
  EXPECT_EQ(dropNotes(), 1u) << "one note for the burst";
  // The core answers a login that came before: the page hears it at once.
  screen().zrjh_LightGetChannelLoginCallBack(Json{{"super_user_id", "10001"}, {"token", "t-1"}});
  runPending();
  ASSERT_TRUE(ordersWhenAnswered.has_value());
  // Fewer orders than the waiting room holds had gone out when the answer ran, although all of
  // them were queued before it.
  EXPECT_LT(*ordersWhenAnswered, BridgeInbox::kMaxWaiting) << "the answer waited for the flood";
  // Exactly the limit reaches the core, not one of the remaining messages; the order guard inside
  // the core does not matter here, since the recorder notes a call before forwarding it.
  EXPECT_EQ(coreCalls().calls("zrjh_superOrder").size(), BridgeInbox::kMaxWaiting);

  // Room again once they are through; a second later a new flood gets a
  // new note.
  clock().advance(1s);
  // The recorder was not cleared, so the second flood brings the total to twice the limit: the
  // places had been freed by the first run.
  for (std::size_t i = 0; i < kFlood; ++i) ASSERT_TRUE(post(pay));
  runPending();
  EXPECT_EQ(coreCalls().calls("zrjh_superOrder").size(), 2 * BridgeInbox::kMaxWaiting);
  EXPECT_EQ(dropNotes(), 2u);
}

TEST_F(GameScreen, MessagesWithoutAKnownActionDoNothing) {
  // Each body must be one JSON object, whole and with nothing after it, whose action is a text
  // that matches a known one exactly: "Login" and " login" differ by case and by a space. The last
  // two give their length because the object is 18 bytes long, 19 with the NUL and 23 with junk;
  // built as plain C strings they would end at the NUL and be valid logins.
  const std::vector<std::string> bodies = {
      "",
      "login",
      "{\"action\":\"login\"",
      R"(["login"])",
      R"([{"action":"login"}])",
      R"("login")",
      "42",
      "null",
      R"({"data":{"role_id":"1"}})",
      R"({"action":"Login"})",
      R"({"action":" login"})",
      R"({"action":"dance"})",
      R"({"action":5})",
      R"({"action":null})",
      R"({"action":{"name":"login"}})",
      // Bytes after the JSON value, a NUL first (which a parser may take for the end).
      std::string("{\"action\":\"login\"}\0junk", 23),
      std::string("{\"action\":\"login\"}\0", 19),
  };
  for (const auto& body : bodies) {
    SCOPED_TRACE(body);
    // The engine hands each body to the handler; it is the screen that leaves it without effect,
    // and without an answer to the page.
    ASSERT_TRUE(post(body));
    runPending();
  }
  // A body posted as an object, not as a text.
  ASSERT_TRUE(engine().postMessageJson("eventComplete", Json{{"action", "login"}}));
  runPending();
  EXPECT_TRUE(coreCalls().actionNames().empty());
  EXPECT_EQ(channel().callCount("loadLoginViewResultSuccess"), 0u);
  EXPECT_TRUE(callbackTexts().empty());
}

TEST_F(GameScreen, AnOversizedBodyIsRefusedUnread) {
  platform::log::CaptureForTesting capture;
  const std::string login = R"({"action":"login"})";
  // Valid JSON either way: only its size tells them apart.
  ASSERT_TRUE(post(login + std::string(ViewController::kMaxMessageBytes + 1 - login.size(), ' ')));
  runPending();
  EXPECT_TRUE(coreCalls().actionNames().empty());
  EXPECT_TRUE(capture.contains("refused"));

  // The 18 bytes of JSON are padded with spaces to exactly kMaxMessageBytes, which is still read:
  // the limit is inclusive, and one byte more was refused above.
  ASSERT_TRUE(post(login + std::string(ViewController::kMaxMessageBytes - login.size(), ' ')));
  runPending();
  EXPECT_EQ(coreCalls().actionNames(), std::vector<std::string>{"zrjh_lightLoginStart"});
}

TEST_F(GameScreen, MalformedUnicodeInABodyIsReplacedNotRefused) {
  // Two faults of different kinds: raw bytes that are not UTF-8, and a JSON escape naming half of
  // a surrogate pair. Neither may cost the player the order.
  ASSERT_TRUE(post(
      "{\"action\":\"pay\",\"data\":{\"good_name\":\"bad\xff\xfe\",\"remark\":\"\\ud800x\"}}"));
  runPending();
  const Json order = onlyArgument("zrjh_superOrder");
  EXPECT_EQ(order["good_name"], "bad\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(order["remark"], "\xEF\xBF\xBDx");
}

// A message counts only from the main frame and only when scheme, host and port all equal those of
// the game page.
TEST_F(GameScreen, MessagesFromOtherFramesAreIgnored) {
  const platform::SecurityOrigin page = platform::SecurityOrigin::of(gamePageURL());
  const std::string otherPort = "http://" + page.host + ":" + std::to_string(page.port + 1) + "/";
  // Each row breaks one part of the rule: another host, another port, another scheme, a page
  // without an origin of its own, and the right address in a sub-frame.
  const std::vector<platform::FrameInfo> foreign = {
      platform::FrameInfo::mainFrame("http://evil.example/v1/channel/index/748/101996/"),
      platform::FrameInfo::mainFrame(otherPort),
      platform::FrameInfo::mainFrame("https://" + page.host + ":" + std::to_string(page.port) +
                                     "/"),
      platform::FrameInfo::mainFrame("about:blank"),
      platform::FrameInfo::subFrame(gamePageURL()),
  };
  for (const auto& frame : foreign) {
    SCOPED_TRACE(frame.request.url + (frame.isMainFrame ? " (main)" : " (sub)"));
    // The handler takes the message, so post() is true; being ignored shows only in the core
    // hearing nothing.
    ASSERT_TRUE(post(R"({"action":"login"})", frame));
    runPending();
    EXPECT_TRUE(coreCalls().actionNames().empty());
  }
  // Another address of the game page's own origin is heard.
  ASSERT_TRUE(
      post(R"({"action":"openStore"})",
           platform::FrameInfo::mainFrame("http://" + page.host + ":" + std::to_string(page.port) +
                                          "/v1/other.html?x=1")));
  // The path and query may differ within the origin. No turn is run here: openStore reaches the
  // core while the message is being handled.
  EXPECT_EQ(coreCalls().actionNames(), std::vector<std::string>{"zrjh_openGmShop"});
}

TEST_F(GameScreen, IgnoredMessagesAreCountedAndToldOnceASecondByTheirAddressSize) {
  // A frame of the page's own origin posting without pause, its address 60 KiB long.
  platform::log::CaptureForTesting capture(platform::log::Level::Warn);
  // The run of 60 * 1024 letters makes the address easy to recognise in a log line, even if only a
  // part of it were written there.
  const std::string address = gamePageURL() + "?" + std::string(60 * 1024, 'a');
  const auto ignoredNotes = [&] {
    std::vector<std::string> notes;
    for (const auto& text : capture.texts())
      if (text.find("ignored") != std::string::npos) notes.push_back(text);
    return notes;
  };
  // Both reasons for ignoring a message, a sub-frame and a foreign origin, must keep to the same
  // limit on log lines.
  const struct {
    const char* name;
    platform::FrameInfo frame;
  } rows[] = {
      {"a sub-frame", platform::FrameInfo::subFrame(address)},
      {"another page's main frame",
       platform::FrameInfo::mainFrame("http://evil.example/?" + address)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Lets the interval since the previous row's last note run out; otherwise the first message of
    // this row would be counted silently and no note would come.
    clock().advance(ViewController::kIgnoredNoteInterval);
    capture.clear();
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(post(R"({"action":"login"})", row.frame));
    runPending();
    const auto notes = ignoredNotes();
    ASSERT_EQ(notes.size(), 1u) << "one line for the burst";
    // 64 letters in a row would show that the address was copied in, even shortened. Its length as
    // a number must be there instead.
    EXPECT_EQ(notes[0].find(std::string(64, 'a')), std::string::npos) << "the address by size only";
    EXPECT_NE(notes[0].find(std::to_string(row.frame.request.url.size())), std::string::npos)
        << notes[0];
    clock().advance(ViewController::kIgnoredNoteInterval);
    ASSERT_TRUE(post(R"({"action":"login"})", row.frame));
    ASSERT_EQ(ignoredNotes().size(), 2u) << "a second later, the count since";
    // The first of the 1000 messages wrote the first note at once and 999 were counted silently.
    // This message adds one, so the second note speaks of 1000.
    EXPECT_NE(ignoredNotes()[1].find("ignored 1000 message"), std::string::npos)
        << ignoredNotes()[1];
  }
  EXPECT_TRUE(coreCalls().actionNames().empty());
}

// ---- Page dialogs ---------------------------------------------------------------------------

TEST_F(GameScreen, AlertReturnsAtOnceWithoutADialog) {
  // An answer without a dialog lets the page's script go on; an alert left unanswered would hold
  // it up.
  auto answer = engine().runAlertPanel("hello");
  ASSERT_NE(answer, nullptr);
  EXPECT_TRUE(answer->answered);
  EXPECT_EQ(screen().presentedViewController(), nullptr);
}

TEST_F(GameScreen, ConfirmAsksWithCancelAndConfirm) {
  for (const bool confirm : {true, false}) {
    SCOPED_TRACE(confirm);
    // The first load has already stopped the spinner, so it is started again to show that asking
    // the question stops it.
    screen().activityIndicator()->startAnimating();
    // The second pass uses an empty question, which must still bring up a dialog with an empty
    // message.
    auto answer = engine().runConfirmPanel(confirm ? "确定购买？" : "");
    EXPECT_FALSE(screen().activityIndicator()->isAnimating());
    auto alert =
        std::dynamic_pointer_cast<platform::AlertController>(screen().presentedViewController());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), confirm ? "确定购买？" : "");
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[0]->title(), "取消");
    EXPECT_EQ(alert->actions()[0]->style(), platform::AlertActionStyle::Cancel);
    EXPECT_EQ(alert->actions()[1]->title(), "确认");
    EXPECT_EQ(alert->actions()[1]->style(), platform::AlertActionStyle::Default);
    ui().advance(1s);
    // Time alone settles nothing: the page waits until one of the two buttons is tapped.
    EXPECT_FALSE(answer->answered);

    ASSERT_TRUE(
        ui().driver().tap(ViewQuery::text(confirm ? "确认" : "取消").onlyVisible()).has_value());
    ui().advance(1s);
    EXPECT_TRUE(answer->answered);
    EXPECT_EQ(answer->confirmed, confirm);
    // The dialog must be gone before the loop comes round, because the next pass looks for the
    // newly presented one.
    EXPECT_EQ(screen().presentedViewController(), nullptr);
  }
}

TEST_F(GameScreen, PromptAnswersTheFieldsText) {
  // The page's prompt becomes the title, with the message left empty, and its default text is put
  // into the field.
  auto answer = engine().runTextInputPanel("角色名", "张三");
  auto alert =
      std::dynamic_pointer_cast<platform::AlertController>(screen().presentedViewController());
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "角色名");
  EXPECT_EQ(alert->message(), "");
  ASSERT_EQ(alert->textFields().size(), 1u);
  EXPECT_EQ(alert->textFields()[0]->text(), "张三");
  // There is one button and no way to cancel, so the page receives a text in any case.
  ASSERT_EQ(alert->actions().size(), 1u);
  ui().advance(1s);

  // Changed after the dialog came up, which shows that the answer is read from the field at the
  // tap and is not the default text kept from the start.
  alert->textFields()[0]->setText("李四");
  ASSERT_TRUE(ui().driver().tap(ViewQuery::text("完成").onlyVisible()).has_value());
  ui().advance(1s);
  EXPECT_TRUE(answer->answered);
  EXPECT_EQ(answer->text, "李四");

  // An emptied field answers the empty text.
  auto second = engine().runTextInputPanel("?", "");
  ui().advance(1s);
  ASSERT_TRUE(ui().driver().tap(ViewQuery::text("完成").onlyVisible()).has_value());
  ui().advance(1s);
  EXPECT_EQ(second->text, "");
}

// ---- Loading ---------------------------------------------------------------------------------

TEST_F(GameScreenTest, AFailedLoadIsRetriedAfterAGrowingPause) {
  // Fails the load that is pending at that moment, before its commit. The ASSERT inside ends only
  // the lambda, not the test.
  const auto failOnce = [&] {
    ASSERT_EQ(engine().failProvisionalNavigation(
                  platform::WebError::notConnectedToInternet(gamePageURL())),
              ScriptedWebEngine::Outcome::Failed);
  };
  // Starts at one for the load the screen makes when its view loads.
  std::size_t loads = 1;
  // The pause doubles from one second up to 16 and is then held at 30, where doubling would give
  // 32. The second 30 shows that it stays there.
  for (const auto pause : {1s, 2s, 4s, 8s, 16s, 30s, 30s}) {
    SCOPED_TRACE(pause.count());
    failOnce();
    EXPECT_TRUE(screen().activityIndicator()->isAnimating());
    // Both sides of the moment are checked: nothing one millisecond early, exactly one new load on
    // time.
    clock().advance(pause - 1ms);
    EXPECT_EQ(engine().loads().size(), loads) << "too early";
    clock().advance(1ms);
    ASSERT_EQ(engine().loads().size(), ++loads);
    EXPECT_EQ(engine().loadedURLs().back(), gamePageURL());
  }
  // A finished load starts the pauses over.
  finishLoad();
  // A link starts a navigation of the page's own, which loads() does not count, so the expected
  // number stays unchanged until the retry.
  ASSERT_TRUE(engine().clickLink(gamePageURL()).has_value());
  failOnce();
  // After a 30-second pause the next one is a single second again, since the finished load in
  // between has reset the series.
  clock().advance(999ms);
  EXPECT_EQ(engine().loads().size(), loads);
  clock().advance(1ms);
  EXPECT_EQ(engine().loads().size(), loads + 1);
}

TEST_F(GameScreenTest, ACancelledLoadIsNotRetried) {
  ASSERT_EQ(engine().failProvisionalNavigation(platform::WebError::cancelled(gamePageURL())),
            ScriptedWebEngine::Outcome::Failed);
  // Twice the longest pause, so a retry that was merely waiting would have shown by now.
  clock().advance(60s);
  EXPECT_EQ(engine().loads().size(), 1u);
}

TEST_F(GameScreen, ALogoutReloadReplacesAPendingRetry) {
  ASSERT_TRUE(engine().clickLink(gamePageURL()).has_value());
  ASSERT_EQ(engine().failProvisionalNavigation(platform::WebError::timedOut(gamePageURL())),
            ScriptedWebEngine::Outcome::Failed);
  const std::size_t loads = engine().loads().size();
  // The failure above has left a retry due in one second. The logout reloads at once and must also
  // cancel it, or the page would be loaded a second time.
  screen().logOutCallBack("success");
  EXPECT_EQ(engine().loads().size(), loads + 1);
  clock().advance(60s);
  EXPECT_EQ(engine().loads().size(), loads + 1) << "the retry was dropped";
}

// A page lost after it began: the load failed after its commit, or its web
// process ended (crashed, or killed for memory) with the page shown.
TEST_F(GameScreenTest, ALostPageIsLoadedAgainWithTheSamePauses) {
  struct Case {
    const char* name;
    std::function<void()> lose;
  };
  // The third case reports two losses for one page, a failed load and then the end of its web
  // process. Only one retry may follow, and the pause may grow by one step only.
  const std::vector<Case> cases = {
      {"failed after commit",
       [&] {
         ASSERT_EQ(engine().failNavigation(platform::WebError::timedOut(gamePageURL())),
                   ScriptedWebEngine::Outcome::Failed);
       }},
      {"web process ended", [&] { engine().terminateWebContent(); }},
      {"web process ended during a load",
       [&] {
         ASSERT_EQ(engine().failProvisionalNavigation(
                       platform::WebError::cannotConnectToHost(gamePageURL())),
                   ScriptedWebEngine::Outcome::Failed);
         engine().terminateWebContent();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Loaded once, then lost twice in a row: the pauses grow as for a
    // page that never loaded, and a finished load starts them over.
    if (engine().pendingNavigationCount() == 0) {
      // The first case finds the screen's initial load still pending; the later ones start from a
      // finished page and need a navigation that can be lost.
      ASSERT_TRUE(engine().clickLink(gamePageURL()).has_value());
    }
    // Read afresh for each case, because the reloads of earlier cases stay in the engine's list.
    std::size_t loads = engine().loads().size();
    for (const auto pause : {1s, 2s}) {
      // In the second round it is the reload itself that gets lost, so the pause rises from one
      // second to two.
      c.lose();
      EXPECT_TRUE(screen().activityIndicator()->isAnimating());
      clock().advance(pause - 1ms);
      EXPECT_EQ(engine().loads().size(), loads) << "too early";
      clock().advance(1ms);
      ASSERT_EQ(engine().loads().size(), ++loads) << "one reload for one loss";
      EXPECT_EQ(engine().loadedURLs().back(), gamePageURL());
    }
    // Besides stopping the spinner, this resets the pauses, which is why the next case can expect
    // one second again.
    finishLoad();
    EXPECT_FALSE(screen().activityIndicator()->isAnimating());
    clock().advance(60s);
    EXPECT_EQ(engine().loads().size(), loads) << "nothing more once loaded";
  }
}

TEST_F(GameScreen, ALoadCancelledAfterItsCommitIsNotRetried) {
  // The link gives the engine a navigation to cancel without adding to loads(), so the count
  // checked at the end is still the 1 of the initial load.
  ASSERT_TRUE(engine().clickLink(gamePageURL()).has_value());
  ASSERT_EQ(engine().failNavigation(platform::WebError::cancelled(gamePageURL())),
            ScriptedWebEngine::Outcome::Failed);
  clock().advance(60s);
  EXPECT_EQ(engine().loads().size(), 1u);
}

// ---- Log -------------------------------------------------------------------------------------

TEST_F(GameScreen, TheLogMasksTokensSignsAndPayData) {
  platform::log::CaptureForTesting capture;
  Json pay = payMessage();
  // Values that are distinctive enough to search for: the usual amount "6" could turn up by chance
  // in other log text.
  pay["data"]["money"] = "648";
  pay["data"]["game_order_sn"] = "CP-SECRET-77";
  // The sign is not among the keys handed to the core, but it stands in the page's message and
  // would show if the body were logged as it came.
  pay["data"]["sign"] = "f00dfeedf00dfeed";
  ASSERT_TRUE(postJson(pay));
  screen().zrjh_LightGetChannelLoginCallBack(
      Json{{"super_user_id", "1"}, {"token", "tok-very-secret"}});
  // The same order number returns with the payment result, so the log of answers to the page is
  // tested along with that of messages from it.
  screen().getPaySuccessCallBack(Json{{"order_id", "SDK-SECRET-5"}, {"cpOrder", "CP-SECRET-77"}});
  runPending();

  // With no lines captured the loop below would pass without having checked anything.
  ASSERT_FALSE(capture.texts().empty());
  for (const auto& line : capture.texts()) {
    for (const char* secret :
         {"648", "CP-SECRET-77", "f00dfeedf00dfeed", "tok-very-secret", "SDK-SECRET-5"})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
  // The log must stay useful: the action's name is readable, and the mask shows that values were
  // replaced and not that the line was left out.
  EXPECT_TRUE(capture.contains("loginNotify"));
  EXPECT_TRUE(capture.contains("***"));
}

}  // namespace
}  // namespace app::testing
