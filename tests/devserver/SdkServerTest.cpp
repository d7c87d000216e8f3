/*
 * Starts an SdkServer, sends it HTTP requests through the platform client and judges each by the
 * reply and the journal's newest entry. For the order and pay paths the tests build the MD5 sign
 * themselves from field values plus the server key; a matching sign lets the scenario answer, a
 * wrong one gets the server's own error reply. Paths without a sign row reach the scenario
 * unchecked. The fixture shares the scenario and journal with the server, so a route must be
 * registered before the request that needs it.
 */
#include "devserver/lib/SdkServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/lib/Journal.h"
#include "devserver/lib/ProtocolReplies.h"
#include "devserver/lib/Scenario.h"
#include "platform/crypto/Md5.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/HttpRequest.h"
#include "tests/devserver/StandInClient.h"

namespace devserver {
namespace {

using client::fetch;
using client::fetchJson;
using platform::HttpRequest;
using platform::Json;

constexpr const char* kServerKey = "00112233445566778899aabbccddeeff";

class SdkServerTest : public ::testing::Test {
 protected:
  // The routes are in place before the server starts. Their msg texts differ, so a test can tell
  // which route answered, or that the server refused the request itself.
  void SetUp() override {
    scenario_->on("sdk", "POST", "/order/index").replyJson({{"code", 200}, {"msg", "success"}});
    scenario_->on("sdk", "GET", "/pay/index").replyText("<html>pay</html>");
    scenario_->on("sdk", "POST", "/init").replyJson({{"code", 200}, {"msg", "init"}});
    ASSERT_TRUE(server_.start().has_value());
  }

  std::string url(const std::string& path) const { return server_.baseUrl() + path; }

  // An order form as the app signs it: player id, platform id, game order
  // number, game id, random, key.
  static platform::HttpFields order(const std::string& orderNumber,
                                    const std::string& signedNumber) {
    // The sign covers five of these values in a fixed order, not the order of the form.
    // order("G1", "G1") signs "10001256G174812345" plus the key. The literals are repeated by
    // hand, so a changed platform_id here needs the same change in the signed text. Passing two
    // different numbers gives a form whose sign does not match. The sign must stay the last entry,
    // because a test removes it with pop_back.
    return {{"good_id", "1"},
            {"good_name", "元宝"},
            {"game_order_sn", orderNumber},
            {"money", "6"},
            {"remark", "备注 a&b=c+d"},
            {"platform_id", "256"},
            {"game_id", "748"},
            {"super_user_id", "10001"},
            {"os_type", "2"},
            {"random", "12345"},
            {"sign", platform::md5Hex("10001256" + signedNumber + "748" + "12345" + kServerKey)}};
  }

  // Members are built in this order, so both pointers exist when server_ takes them.
  std::shared_ptr<Scenario> scenario_ = std::make_shared<Scenario>();
  std::shared_ptr<Journal> journal_ = std::make_shared<Journal>();
  SdkServer server_{scenario_, journal_, kServerKey};
};

TEST_F(SdkServerTest, AcceptsSignsOverDecodedValues) {
  // Escaped by the client and decoded by the server before the check.
  for (const std::string number : {"a&b=c+d", "订单-001", "G 1"}) {
    // An unescaped "a&b=c+d" would split into several form fields, so the sign matches only if the
    // value survives the trip whole.
    EXPECT_EQ(fetchJson(HttpRequest::postForm(url("/order/index"), order(number, number)))["msg"],
              "success")
        << number;
    const auto entry = journal_->last();
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->sign, SignCheck::Valid) << number;
    EXPECT_EQ(entry->formField("game_order_sn"), number);
  }
  // Raw UTF-8 in an unescaped body reads the same.
  std::string raw =
      "game_order_sn=订单&platform_id=256&game_id=748&super_user_id=10001&random=12345&sign=" +
      platform::md5Hex(std::string("10001256订单748") + "12345" + kServerKey);
  // postBody gets the finished text. The body starts with the order number while the signed text
  // starts with the player id, so the server must pick values by name.
  EXPECT_EQ(fetchJson(HttpRequest::postBody(url("/order/index"), raw,
                                            "application/x-www-form-urlencoded"))["msg"],
            "success");
  EXPECT_EQ(journal_->last()->sign, SignCheck::Valid);
}

TEST_F(SdkServerTest, RefusesWrongSignsWithoutTheScenario) {
  struct Case {
    const char* name;
    platform::HttpFields form;
  };
  auto unsigned_ = order("G1", "G1");
  unsigned_.pop_back();
  const Case cases[] = {
      {"other value", order("G1", "G2")},
      {"no sign", unsigned_},
  };
  for (const auto& c : cases) {
    const Json reply = fetchJson(HttpRequest::postForm(url("/order/index"), c.form));
    // The whole reply is compared, so a scenario answer slipping through would fail here too.
    EXPECT_EQ(reply,
              (Json{{"code", kSignErrorCode}, {"msg", kSignErrorText}, {"data", Json::array()}}))
        << c.name;
    const auto entry = journal_->last();
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->sign, SignCheck::Invalid) << c.name;
    EXPECT_EQ(entry->signNote.find(kServerKey), std::string::npos);
  }
}

TEST_F(SdkServerTest, ChecksTheSignedPayPageQuery) {
  // The signed text is "SDK 1254321" plus the key.
  const std::string sign = platform::md5Hex(std::string("SDK 1") + "2" + "54321" + kServerKey);
  auto good = fetch(HttpRequest::get(
      url("/pay/index"),
      {{"order_id", "SDK 1"}, {"pay_type", "2"}, {"random", "54321"}, {"sign", sign}}));
  ASSERT_TRUE(good.has_value());
  EXPECT_EQ(good->body, "<html>pay</html>");
  EXPECT_EQ(journal_->last()->sign, SignCheck::Valid);

  // Same sign, but pay_type is now 1, so the server arrives at "SDK 1154321" and refuses.
  const Json bad = fetchJson(HttpRequest::get(
      url("/pay/index"),
      {{"order_id", "SDK 1"}, {"pay_type", "1"}, {"random", "54321"}, {"sign", sign}}));
  EXPECT_EQ(bad["code"], kSignErrorCode);
}

TEST_F(SdkServerTest, UnsignedPathsGoStraightToTheScenario) {
  EXPECT_EQ(fetchJson(HttpRequest::postForm(url("/init"),
                                            {{"game_id", "748"}, {"sign", "whatever"}}))["msg"],
            "init");
  EXPECT_EQ(journal_->last()->sign, SignCheck::NotSigned);
}

TEST_F(SdkServerTest, RowsCanBeAddedWhileRunning) {
  // The row goes into the running server's table and applies from the next request. It lists no
  // random, so the signed text is just "748" plus the key.
  server_.signs().add(SignRule{"/init", {"game_id"}});
  EXPECT_EQ(
      fetchJson(HttpRequest::postForm(url("/init"), {{"game_id", "748"}, {"sign", "x"}}))["code"],
      kSignErrorCode);
  const std::string sign = platform::md5Hex(std::string("748") + kServerKey);
  EXPECT_EQ(
      fetchJson(HttpRequest::postForm(url("/init"), {{"game_id", "748"}, {"sign", sign}}))["msg"],
      "init");
}

}  // namespace
}  // namespace devserver
