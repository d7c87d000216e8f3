// The demo scenario carries a whole game session: launch, channel login,
// server login, role report, order, cashier page and order check, notices,
// reports.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/lib/ChannelServer.h"
#include "devserver/lib/DevServerTest.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/OperationsServer.h"
#include "devserver/lib/SdkServer.h"
#include "devserver/lib/SignRules.h"
#include "platform/net/HttpRequest.h"
#include "tests/devserver/StandInClient.h"

namespace devserver {
namespace {

using client::fetch;
using client::fetchJson;
using platform::HttpRequest;
using platform::Json;

// Both tests run against a dev server with the demo scenario loaded, so the expected ids and texts
// below come from that scenario's data. The helpers ask the running servers for their base URLs at
// each call instead of assuming fixed ports.
class DemoScenario : public DevServerTest {
 protected:
  DevServerFixtureOptions devServerOptions() const override { return {.loadDemoScenario = true}; }

  // The table comes from the SDK server itself, so the fields signed here follow the rules that
  // this server holds.
  SignTable sdkSigns() { return devServer().servers().sdk().signs().table(); }
  std::string sdk(const std::string& path) { return devServer().servers().sdk().baseUrl() + path; }
  std::string operations(const std::string& path) {
    return devServer().servers().operations().baseUrl() + path;
  }
};

// The steps depend on each other: the channel login's d is sent on as the SDK login's token, and
// the order's id goes into both the cashier page and the order check. Moving a step ahead of the
// one that feeds it breaks the chain.
TEST_F(DemoScenario, GameSessionRoad) {
  auto& channel = devServer().servers().channel();
  // Channel requests go out encoded and come back encoded, so both directions pass through the
  // server's own codec.
  const auto channelPost = [&](const std::string& path, const Json& parameters) {
    auto reply = fetch(HttpRequest::postBody(
        channel.baseUrl() + path, channel.codec().encodeRequest(parameters).value(), "text/html"));
    // A failed fetch and a body that does not decode both end as a null Json, so this helper does
    // not tell the two apart.
    return reply.has_value() ? channel.codec().decodeReply(reply->body).value_or(nullptr)
                             : Json(nullptr);
  };

  const Json init = fetchJson(HttpRequest::postForm(
      sdk("/init"), {{"platform_id", "256"}, {"game_id", "748"}, {"os_type", "2"}}));
  EXPECT_EQ(init["code"], 200);
  // get throws when the title is missing or is not a string, so an absent notice fails the test
  // just as an empty one does.
  EXPECT_FALSE(init["data"]["notice_data"]["notice_title"].get<std::string>().empty());
  EXPECT_EQ(channelPost("Service/getkefu", {{"z", "app"}})["code"], 1);

  const Json channelLogin = channelPost("login/dologin", {{"z", "demo_player"}, {"b", "123456"}});
  EXPECT_EQ(channelLogin["z"], 1);
  EXPECT_EQ(channelPost("loginxiao/xiaohao", {{"z", "demo_player"}})["data"].size(), 1u);

  const Json login = fetchJson(
      HttpRequest::postForm(sdk("/login/index"), {{"game_id", "748"},
                                                  {"token", channelLogin["d"].get<std::string>()},
                                                  {"platform_id", "256"},
                                                  {"uid", "demo_player_1"},
                                                  {"channel_code", "1714528800"},
                                                  {"os_type", "2"}}));
  // The token is read from this reply next, so a refused login has to stop the test here.
  ASSERT_EQ(login["code"], 200);
  EXPECT_GT(login["data"]["token"].get<std::string>().size(), 5u);

  // The signature is made for the path given here, so it must be the same path that the form is
  // posted to. The order and pay requests below follow the same pattern.
  const auto role = sdkSigns().signedFields("/role/index", {{"super_user_id", "10001"},
                                                            {"game_id", "748"},
                                                            {"service_id", "1"},
                                                            {"service_name", "1服"},
                                                            {"role_id", "9001"},
                                                            {"role_name", "张三"},
                                                            {"role_level", "10"},
                                                            {"os_type", "2"}});
  const Json roleReply = fetchJson(HttpRequest::postForm(sdk("/role/index"), role));
  EXPECT_EQ(roleReply["code"], 200);
  // The role was reported as 9001 and the answer says 50001, so the reply carries an id of its own
  // and not an echo of the one sent.
  EXPECT_EQ(roleReply["data"]["role_id"], "50001");

  const auto order = sdkSigns().signedFields("/order/index", {{"good_id", "1"},
                                                              {"good_name", "60元宝"},
                                                              {"game_order_sn", "CP-1"},
                                                              {"money", "6"},
                                                              {"platform_id", "256"},
                                                              {"game_id", "748"},
                                                              {"super_user_id", "10001"}});
  const Json orderReply = fetchJson(HttpRequest::postForm(sdk("/order/index"), order));
  EXPECT_EQ(orderReply["data"]["extend_status"], "1");
  // The conversion to std::string throws unless order_id is a JSON string, so a numeric id would
  // fail the test here.
  const std::string orderId = orderReply["data"]["order_id"];

  // Here the signed fields travel in the query of a GET, where the role and order requests post
  // theirs as a form.
  const auto page =
      sdkSigns().signedFields("/pay/index", {{"order_id", orderId}, {"pay_type", "2"}});
  // Only the arrival and the status of the page are checked, so it is fetched without being parsed
  // as JSON.
  const auto payPage = fetch(HttpRequest::get(sdk("/pay/index"), page));
  ASSERT_TRUE(payPage.has_value());
  EXPECT_EQ(payPage->status, 200);
  EXPECT_EQ(fetchJson(HttpRequest::get(sdk("/checkorder/index"), {{"order_id", orderId}}))["code"],
            200);

  EXPECT_EQ(
      fetchJson(HttpRequest::get(operations("/notice/index"),
                                 {{"game_id", "748"}, {"platform_id", "256"}}))["data"]["title"],
      "健康游戏忠告");
  EXPECT_EQ(
      fetchJson(HttpRequest::get(operations("/api/v1/menu/imgUrl/findMenuImg/748/1")))["code"],
      200);
  EXPECT_EQ(
      fetchJson(HttpRequest::get(operations("/report/boot"), {{"super_user_id", "10001"}}))["code"],
      200);

  // This comes last so that the journal holds all the requests made above. Only Invalid is
  // refused: a request sent without a signature may stay NotSigned.
  for (const auto& entry : devServer().journal().snapshot())
    EXPECT_NE(entry.sign, SignCheck::Invalid) << entry.path;
}

// The player's own comment lists them as the user centre shows them: the
// Mine page's nickname and avatar, not the login name.
TEST_F(DemoScenario, TheSendersCommentShowsTheirNicknameAndAvatar) {
  // These paths take a plain form and answer in plain JSON, so the codec that channelPost uses
  // above is not involved.
  const auto channelForm = [&](const std::string& path, platform::HttpFields fields) {
    return fetchJson(
        HttpRequest::postForm(devServer().servers().channel().baseUrl() + path, std::move(fields)));
  };
  // The profile gives the expected nickname and avatar, so the test does not repeat the scenario's
  // values.
  const Json mine = channelForm("sdkhomexiao/index", {{"username", "demo_player"}})["c"]["uinfo"];
  ASSERT_TRUE(mine.is_object());
  ASSERT_EQ(channelForm("Sdkcomments/commit", {{"gid", "748"},
                                               {"username", "demo_player"},
                                               {"appid", "1"},
                                               {"content", "副本很好玩"},
                                               {"cpsId", "7"}})["a"],
            1);
  // The appid, gid and cpsId repeat those of the commit, and px "0" asks for the list by time. The
  // comment just sent is the newest, so it is expected at index 0.
  const Json sent = channelForm("Sdkcomments/get", {{"appid", "1"},
                                                    {"gid", "748"},
                                                    {"username", "demo_player"},
                                                    {"cpsId", "7"},
                                                    {"px", "0"},
                                                    {"pagecode", "1"}})["c"]["lists"][0];
  // This shows that the first entry is the comment sent above; without it, the next two checks
  // could be comparing another entry.
  EXPECT_EQ(sent["content"], "副本很好玩");
  EXPECT_EQ(sent["full_name"], mine["nicename"]);
  EXPECT_EQ(sent["avatar"], mine["avatar"]);
  // Two empty avatars would pass the equality above, so the avatar must also hold something.
  EXPECT_NE(sent["avatar"], "");
}

}  // namespace
}  // namespace devserver
