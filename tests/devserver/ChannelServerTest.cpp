/*
 * Runs a ChannelServer over HTTP against scripted scenario answers and checks the replies and the
 * journal it leaves. A request arrives either as a scrambled, compressed body or as a plain form,
 * and a JSON answer goes back in the shape the request used. The fixture registers the common
 * answers and starts the server before each test; a test may add further routes while the server
 * runs. Scenario and journal are shared with the server, so a test reads the latest journal entry
 * right after its fetch, before another request replaces it as the last.
 */
#include "devserver/lib/ChannelServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "devserver/lib/ChannelCommentBoard.h"
#include "devserver/lib/DemoDeployment.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "platform/net/HttpFields.h"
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
    // Answers only when the decoded field z is "demo"; another value finds no route, which the 404
    // case below relies on.
    scenario_->on("channel", "POST", "/sdkapicoupon2/login/dologin")
        .when("z", "demo")
        .replyJson(login_);
    scenario_->on("channel", "POST", "/sdkapicoupon2/Index/adddllog")
        .replyJson({{"a", 1}, {"b", "ok"}});
    // The body is deliberately not JSON and the status not 200, to show that such an answer is
    // passed on unwrapped.
    scenario_->on("channel", "POST", "/sdkapicoupon2/Service/getkefu")
        .replyText("<html>502 Bad Gateway</html>", 502);
    ASSERT_TRUE(server_.start().has_value());
  }

  // Taken from the server itself, so tests scramble and unscramble with the very table the server
  // uses.
  const ChannelCodec& codec() const { return server_.codec(); }

  HttpRequest encoded(const std::string& path, const Json& parameters) const {
    // Paths are passed without a leading slash because the base URL already carries the
    // "/sdkapicoupon2/" prefix that the routes match on.
    return HttpRequest::postBody(server_.baseUrl() + path,
                                 codec().encodeRequest(parameters).value(), "text/html");
  }

  const Json login_ = {
      {"z", 1}, {"b", "demo"}, {"d", "sign-1"}, {"e", "1714528800"}, {"x", "登录成功"}};
  std::shared_ptr<Scenario> scenario_ = std::make_shared<Scenario>();
  std::shared_ptr<Journal> journal_ = std::make_shared<Journal>();
  // Must stay declared after scenario_ and journal_: members are initialised in declaration order,
  // and this initialiser passes both pointers on.
  ChannelServer server_{scenario_, journal_, ChannelCodec::create(demo::scrambleTable()).value()};
};

TEST_F(ChannelServerTest, EncodedTransportBothWays) {
  // The 80 letters alone push the Base64 text past 64 characters, so the request carries a line
  // break that the server has to accept. The "&" and the Chinese text would show any mix-up with
  // form decoding.
  const Json parameters = {
      {"z", "demo"}, {"b", "密码 a&b"}, {"c", "3"}, {"x", std::string(80, 'k')}};
  const auto reply = fetch(encoded("login/dologin", parameters));
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->status, 200);
  EXPECT_EQ(codec().decodeReply(reply->body).value(), login_);

  const auto entry = journal_->last();
  ASSERT_TRUE(entry.has_value() && entry->channelFields);
  EXPECT_EQ(*entry->channelFields, parameters);
  // bodyField finds the decoded channel field although the form list is empty, as the next check
  // shows.
  EXPECT_EQ(entry->bodyField("b"), "密码 a&b");
  EXPECT_TRUE(entry->form.empty());
}

TEST_F(ChannelServerTest, FormTransportRepliesPlainJson) {
  const auto reply = fetch(HttpRequest::postForm(server_.baseUrl() + "Index/adddllog",
                                                 {{"username", "demo"}, {"xh", "小号1"}}));
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(platform::parseJson(reply->body).value(), (Json{{"a", 1}, {"b", "ok"}}));
  const auto entry = journal_->last();
  // A null channelFields marks a request that was not decoded from the encoded transport; here the
  // values are in the form fields instead.
  EXPECT_EQ(entry->channelFields, nullptr);
  EXPECT_EQ(entry->formField("xh"), "小号1");
}

TEST_F(ChannelServerTest, RefusesUndecodableBodiesInTheEncodedShape) {
  // The first body is not gzip at all; the second begins with the two gzip signature bytes and
  // then breaks off into text, so it fails later, while decompressing.
  for (const std::string& body : {std::string("z=demo"), std::string("\x1f\x8b garbage", 10)}) {
    const auto reply =
        fetch(HttpRequest::postBody(server_.baseUrl() + "login/dologin", body, "text/html"));
    ASSERT_TRUE(reply.has_value());
    // The refusal must itself decode, since a client that sent this transport reads its replies
    // only that way.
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
  // The unanswered request is journaled as well, hence two entries.
  EXPECT_EQ(journal_->size(), 2u);
}

// Comments the scenario accepts join the first page of their game's list,
// in either transport; refused comments, replies, other games and later
// pages are left alone.
TEST_F(ChannelServerTest, AcceptedCommentsJoinTheFirstPageOfTheirGame) {
  const Json row = {{"id", 1}, {"content", "旧评论"}};
  const Json page = {{"a", 1}, {"b", "ok"}, {"c", {{"lists", {row}}, {"now_page", 1}}}};
  scenario_->on("channel", "POST", "/sdkapicoupon2/Sdkcomments/get").replyJson(page);
  scenario_->on("channel", "POST", "/sdkapicoupon2/Sdkcomments/commit")
      .replyJson({{"a", 1}, {"b", "评论成功"}});
  // This user also matches the unconditional route above, so the a=0 expected below depends on the
  // conditional route winning.
  scenario_->on("channel", "POST", "/sdkapicoupon2/Sdkcomments/commit")
      .when("username", "refused")
      .replyJson({{"a", 0}, {"b", "不能评论"}});
  const auto form = [&](const std::string& path, platform::HttpFields fields) {
    auto reply = fetch(HttpRequest::postForm(server_.baseUrl() + path, std::move(fields)));
    // A failed fetch or a non-JSON body becomes a null value, so the check on "a" fails instead of
    // reading a missing reply.
    return reply.has_value() ? platform::parseJson(reply->body).value_or(Json()) : Json();
  };
  const auto commit = [&](const std::string& user, const std::string& text, const std::string& gid,
                          const char* pid = nullptr) {
    platform::HttpFields fields = {
        {"gid", gid}, {"username", user}, {"appid", "1"}, {"content", text}, {"cpsId", "7"}};
    // Only a reply to another comment carries pid; without it the comment stands on its own and
    // may join the list.
    if (pid) fields.emplace_back("pid", pid);
    return form("Sdkcomments/commit", fields);
  };
  EXPECT_EQ(commit("demo", "第一条", "101")["a"], 1);
  EXPECT_EQ(commit("refused", "不留", "101")["a"], 0);
  EXPECT_EQ(commit("demo", "回复", "101", "1")["a"], 1);
  EXPECT_EQ(commit("demo", "别的游戏", "202")["a"], 1);
  EXPECT_EQ(codec()
                .decodeReply(fetch(encoded("Sdkcomments/commit", {{"gid", "101"},
                                                                  {"username", "demo"},
                                                                  {"appid", "1"},
                                                                  {"content", "第二条"},
                                                                  {"cpsId", "7"}}))
                                 ->body)
                .value()["a"],
            1);

  const auto contents = [](const Json& reply) {
    std::vector<std::string> out;
    for (const auto& entry : reply["c"]["lists"]) out.push_back(entry.value("content", ""));
    return out;
  };
  const auto list = [&](const std::string& px, const std::string& pagecode) {
    return form("Sdkcomments/get", {{"appid", "1"},
                                    {"gid", "101"},
                                    {"username", "demo"},
                                    {"cpsId", "7"},
                                    {"px", px},
                                    {"pagecode", pagecode}});
  };
  using Texts = std::vector<std::string>;
  // With px "0" the kept comments come newest first, ahead of the scenario's row; with px "1" they
  // follow that row, still newest first. Page 2 shows the scenario's row alone, because its route
  // answers the same page whatever the pagecode.
  EXPECT_EQ(contents(list("0", "1")), (Texts{"第二条", "第一条", "旧评论"}));
  EXPECT_EQ(contents(list("1", "1")), (Texts{"旧评论", "第二条", "第一条"}));
  EXPECT_EQ(contents(list("0", "2")), (Texts{"旧评论"}));
  const auto kept = list("0", "1")["c"]["lists"][0];
  // The offset 2 fits one count shared by all games: the first comment +0, the other game's +1,
  // this one +2, with the refused comment and the reply using no id.
  EXPECT_EQ(kept["id"], ChannelCommentBoard::kFirstId + 2);
  EXPECT_EQ(kept["full_name"], "demo");
  EXPECT_EQ(kept["createtime"], ChannelCommentBoard::kJustNow);
  EXPECT_EQ(kept["good"], 0);
  // Here px and pagecode are JSON numbers, whereas the form sends them as text; both must select
  // the same order and page.
  const auto encodedList =
      codec().decodeReply(fetch(encoded("Sdkcomments/get", {{"appid", "1"},
                                                            {"gid", "101"},
                                                            {"username", "demo"},
                                                            {"cpsId", "7"},
                                                            {"px", 0},
                                                            {"pagecode", 1}}))
                              ->body);
  ASSERT_TRUE(encodedList.has_value());
  EXPECT_EQ(contents(*encodedList), (Texts{"第二条", "第一条", "旧评论"}));
}

}  // namespace
}  // namespace devserver
