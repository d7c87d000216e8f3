#include "devserver/lib/ChannelServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/lib/DemoDeployment.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "platform/net/HttpRequest.h"
#include "tests/devserver/StandInClient.h"

namespace devserver {
namespace {

using client::fetch;
using platform::HttpRequest;
using platform::Json;

class ChannelServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenario_->on("channel", "POST", "/sdkapicoupon2/login/dologin")
        .when("z", "demo")
        .replyJson(login_);
    scenario_->on("channel", "POST", "/sdkapicoupon2/Index/adddllog")
        .replyJson({{"a", 1}, {"b", "ok"}});
    scenario_->on("channel", "POST", "/sdkapicoupon2/Service/getkefu")
        .replyText("<html>502 Bad Gateway</html>", 502);
    ASSERT_TRUE(server_.start().has_value());
  }

  const ChannelCodec& codec() const { return server_.codec(); }

  HttpRequest encoded(const std::string& path, const Json& parameters) const {
    return HttpRequest::postBody(server_.baseUrl() + path,
                                 codec().encodeRequest(parameters).value(), "text/html");
  }

  const Json login_ = {
      {"z", 1}, {"b", "demo"}, {"d", "sign-1"}, {"e", "1714528800"}, {"x", "登录成功"}};
  std::shared_ptr<Scenario> scenario_ = std::make_shared<Scenario>();
  std::shared_ptr<Journal> journal_ = std::make_shared<Journal>();
  ChannelServer server_{scenario_, journal_, ChannelCodec::create(demo::scrambleTable()).value()};
};

TEST_F(ChannelServerTest, EncodedTransportBothWays) {
  const Json parameters = {
      {"z", "demo"}, {"b", "密码 a&b"}, {"c", "3"}, {"x", std::string(80, 'k')}};
  const auto reply = fetch(encoded("login/dologin", parameters));
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(codec().decodeReply(reply->body).value(), login_);

  const auto entry = journal_->last();
  ASSERT_TRUE(entry.has_value() && entry->channelFields);
  EXPECT_EQ(*entry->channelFields, parameters);
  EXPECT_EQ(entry->bodyField("b"), "密码 a&b");
  EXPECT_TRUE(entry->form.empty());
}

TEST_F(ChannelServerTest, FormTransportRepliesPlainJson) {
  const auto reply = fetch(HttpRequest::postForm(server_.baseUrl() + "Index/adddllog",
                                                 {{"username", "demo"}, {"xh", "小号1"}}));
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(platform::parseJson(reply->body).value(), (Json{{"a", 1}, {"b", "ok"}}));
  const auto entry = journal_->last();
  EXPECT_EQ(entry->channelFields, nullptr);
  EXPECT_EQ(entry->formField("xh"), "小号1");
}

TEST_F(ChannelServerTest, RefusesUndecodableBodiesInTheEncodedShape) {
  for (const std::string& body : {std::string("z=demo"), std::string("\x1f\x8b garbage", 10)}) {
    const auto reply =
        fetch(HttpRequest::postBody(server_.baseUrl() + "login/dologin", body, "text/html"));
    ASSERT_TRUE(reply.has_value());
    const auto refusal = codec().decodeReply(reply->body);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ((*refusal)["z"], 0);
    EXPECT_EQ((*refusal)["b"], ChannelServer::kRefusalText);
    const auto entry = journal_->last();
    EXPECT_EQ(entry->channelFields, nullptr);
    EXPECT_TRUE(entry->signNote.starts_with(ChannelServer::kUndecodableNote));
  }
}

TEST_F(ChannelServerTest, NonJsonAndMissingRepliesStayAsTheyAre) {
  const auto page = fetch(encoded("Service/getkefu", {{"z", "app"}}));
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->status, 502);
  EXPECT_EQ(page->body, "<html>502 Bad Gateway</html>");

  const auto other = fetch(encoded("login/dologin", {{"z", "someone else"}}));
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(other->status, 404);
  EXPECT_EQ(journal_->size(), 2u);
}

}  // namespace
}  // namespace devserver
