// A game page other than the sample one, loaded with gamehost --game-page as
// docs/game-page.md tells a game developer to: the guide's minimal page
// (tests/e2e/pages/minimal-game.html) logs in, reports its role and hears
// the order its scenario refuses and the one it drops.
#include "tests/e2e/GamehostFixture.h"

#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "platform/foundation/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The guide's scenario: every order refused, except one named "drop", whose
// connection closes without an answer.
constexpr const char* kRefusals = R"({"routes": [
  {"server": "sdk", "method": "POST", "path": "/order/index",
   "reply": {"json": {"code": 300, "msg": "商品已下架", "data": []}}},
  {"server": "sdk", "method": "POST", "path": "/order/index", "matchForm": {"good_id": "drop"},
   "reply": {"action": "drop"}}
]})";

using OtherGamePageTest = gamehost_e2e::GamehostFixture;

TEST_F(OtherGamePageTest, AnotherPageHearsTheLoginTheRoleReportAndTheUnpaidOrders) {
  const auto page =
      platform::readWholeFile(fs::path(GAMEHOST_SOURCE_DIR) / "tests/e2e/pages/minimal-game.html");
  ASSERT_TRUE(page.has_value()) << page.error().message;
  devServer_.scenario()
      .on("web", "GET", "/minimal-game/")
      .reply(devserver::Reply::text(*page, 200, "text/html; charset=utf-8"));
  ASSERT_TRUE(devServer_.scenario().loadText(kRefusals).has_value());
  const std::string pageUrl = devServer_.servers().web().baseUrl() + "/minimal-game/";

  // The app takes no second order within a second of the first. The HUD
  // with the refusal's text is up before the page hears of it, was shown
  // after the first order was placed and stays longer (1.5 s at least,
  // timed on the same main queue): once it has gone, the second is taken.
  const std::string script =
      R"s({"step": "waitPage", "js": "document.title === 'Minimal game' && document.readyState === 'complete'", "timeout": 60}
{"step": "eval", "js": "send('login'); 'sent'"}
)s" + gamehost_e2e::kLoginThroughWindow +
      R"s({"step": "waitPage", "js": "answer('loginNotify') !== null", "timeout": 60}
{"step": "eval", "js": "answer('loginNotify').data.super_user_id", "expect": "10001"}
{"step": "eval", "js": "answer('loginNotify').data.token.length > 5", "expect": true}
{"step": "eval", "js": "send('uploadGameRoleInfo', {role_id: '7', role_name: 'Tester', role_level: '3', service_id: '1', service_name: 'S1', power_value: '100'}); 'sent'"}
{"step": "waitPage", "js": "answer('uploadGameRoleInfo') !== null", "timeout": 30}
{"step": "eval", "js": "answer('uploadGameRoleInfo').data", "expect": ""}
{"step": "eval", "js": "send('pay', {good_id: '1', good_name: '60 gems', money: '6', game_order_sn: 'MY-1'}); 'sent'"}
{"step": "waitPage", "js": "answer('payNotify') !== null", "timeout": 30}
{"step": "eval", "js": "JSON.stringify(answer('payNotify').data)", "expect": "{\"status\":\"2\",\"order_id\":\"\",\"channel_order\":\"\",\"cp_order\":\"MY-1\"}"}
{"step": "wait", "debugName": "progress HUD", "gone": true, "timeout": 30}
{"step": "eval", "js": "send('pay', {good_id: 'drop', good_name: '60 gems', money: '6', game_order_sn: 'MY-2'}); 'sent'"}
{"step": "waitPage", "js": "answer('payNotify').data.cp_order === 'MY-2'", "timeout": 30}
{"step": "eval", "js": "answer('payNotify').data.status", "expect": "2"}
)s";
  const int code = runGamehost(script, 240, {}, {"--game-page", pageUrl});
  ASSERT_EQ(code, 0) << transcript_;
  EXPECT_NE(transcript_.find("script passed"), std::string::npos) << transcript_;
  // The sample page was never asked for: --game-page took its place.
  EXPECT_TRUE(devServer_.journal().withPath("web", "/v1/channel/index/748/101996/").empty());
  EXPECT_FALSE(devServer_.journal().withPath("web", "/minimal-game/").empty());
  const auto orders = devServer_.journal().withPath("sdk", "/order/index");
  ASSERT_EQ(orders.size(), 2u) << transcript_;
  EXPECT_EQ(orders[0].formField("game_order_sn"), std::optional<std::string>("MY-1"));
  EXPECT_EQ(orders[1].formField("good_id"), std::optional<std::string>("drop"));
}

}  // namespace
