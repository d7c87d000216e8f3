/*
 * Runs a started operations server and talks to it as a client would, over HTTP and over its push
 * socket. The scenario and the journal are shared with the server: a test adds routes to the
 * first, sends a request, then checks the reply it got and the entry the server left in the
 * second. Routes have to be in place before the request they answer. Encrypted JSON bodies, signed
 * forms and push frames all pass through the same two objects.
 */
#include "devserver/lib/OperationsServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/lib/DemoDeployment.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/ProtocolReplies.h"
#include "devserver/lib/Scenario.h"
#include "devserver/lib/SignRules.h"
#include "devserver/lib/WebSocketStandInCommands.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/WebSocketClient.h"
#include "tests/devserver/StandInClient.h"

namespace devserver {
namespace {

using client::fetch;
using client::fetchJson;
using platform::HttpRequest;
using platform::Json;

// gtest builds a new fixture for each test, so routes and journal entries do not carry over from
// one test to the next.
class OperationsServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server gets the same demo keys that the tests sign and encrypt with. A fatal failure in
    // SetUp makes gtest skip the test body, so tests use server_ without checking it.
    auto created =
        OperationsServer::create(scenario_, journal_,
                                 {std::string(demo::kOperationsSigningKey),
                                  std::string(demo::kCryptKey), std::string(demo::kCryptIV)});
    ASSERT_TRUE(created.has_value());
    server_ = std::move(created).value();
    ASSERT_TRUE(server_->start().has_value());
  }

  std::string url(const std::string& path) const { return server_->baseUrl() + path; }

  // Encrypts with the server's own body cipher, so both sides agree on key and IV by construction.
  HttpRequest encryptedPost(const std::string& path, const Json& parameters) const {
    return HttpRequest::postBody(url(path), server_->encryptedBody().encrypt(parameters).value(),
                                 "application/json");
  }

  // Held here as well as by the server, so a test can add routes while the server runs and read
  // what it recorded. server_ is declared last and is therefore destroyed first.
  std::shared_ptr<Scenario> scenario_ = std::make_shared<Scenario>();
  std::shared_ptr<Journal> journal_ = std::make_shared<Journal>();
  std::unique_ptr<OperationsServer> server_;
};

TEST_F(OperationsServerTest, DecryptsBodiesAndMatchesTheirFields) {
  // The route without a condition is the fallback; the one that asks for gameId 748 wins when the
  // decrypted body holds that value.
  scenario_->on("operations", "POST", "/api/v1/question/list")
      .replyJson({{"code", 200}, {"msg", "any game"}});
  scenario_->on("operations", "POST", "/api/v1/question/list")
      .whenBody("gameId", "748")
      .replyJson({{"code", 200}, {"msg", "game 748"}});

  const Json parameters = {{"superUserId", "10001"}, {"gameId", "748"}, {"roleName", "张三"}};
  EXPECT_EQ(fetchJson(encryptedPost("/api/v1/question/list", parameters))["msg"], "game 748");
  const auto entry = journal_->last();
  ASSERT_TRUE(entry.has_value() && entry->decryptedJson);
  // The journal keeps the decrypted fields, so the whole round trip is compared, non-ASCII text
  // included.
  EXPECT_EQ(*entry->decryptedJson, parameters);
  EXPECT_EQ(entry->bodyField("roleName"), "张三");

  EXPECT_EQ(fetchJson(encryptedPost("/api/v1/question/list", {{"gameId", "1"}}))["msg"],
            "any game");
}

TEST_F(OperationsServerTest, RefusesUndecryptableBodies) {
  scenario_->on("operations", "POST", "/api/v1/question/list").replyJson({{"code", 200}});
  // Text that is not Base64, Base64 whose eight bytes are no ciphertext of this server, and an
  // empty body all end in the same refusal.
  for (const std::string& body :
       {std::string("gameId=748"), platform::base64Encode("12345678"), std::string()}) {
    const Json reply =
        fetchJson(HttpRequest::postBody(url("/api/v1/question/list"), body, "application/json"));
    // The route above would answer 200, so this reply shows that the body is refused before the
    // scenario's answer is used.
    EXPECT_EQ(reply,
              (Json{{"code", kBodyErrorCode}, {"msg", kBodyErrorText}, {"data", Json::array()}}))
        << body;
    const auto entry = journal_->last();
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->decryptedJson, nullptr);
    EXPECT_TRUE(entry->signNote.starts_with(OperationsServer::kUndecryptableNote))
        << entry->signNote;
  }
}

TEST_F(OperationsServerTest, ChecksTheActivityForm) {
  scenario_->on("operations", "POST", "/getprop/welfare")
      .replyJson({{"code", 200}, {"msg", "drawn"}});
  const platform::HttpFields form = {
      {"game_id", "748"},     {"role_id", "50001"},       {"role_name", "张三"},
      {"server_id", "1"},     {"menu_id", "12"},          {"good_id", "1"},
      {"platform_id", "256"}, {"super_user_id", "10001"}, {"player_id", "9001"},
      {"remarks", "5"},       {"random", "12345"}};
  auto signedForm = form;
  // The adjacent literals join into one string before the key is appended. The values have no
  // separator and follow their own order, not the form's: menu_id 12 comes first, random 12345
  // last before the key. role_name is sent but not signed.
  signedForm.emplace_back("sign", platform::md5Hex("12"
                                                   "1"
                                                   "256"
                                                   "10001"
                                                   "50001"
                                                   "9001"
                                                   "1"
                                                   "748"
                                                   "5"
                                                   "12345" +
                                                   std::string(demo::kOperationsSigningKey)));
  EXPECT_EQ(fetchJson(HttpRequest::postForm(url("/getprop/welfare"), signedForm))["msg"], "drawn");
  EXPECT_EQ(journal_->last()->sign, SignCheck::Valid);

  // The same fields with another digest, so the signature alone decides the refusal.
  auto wrong = form;
  wrong.emplace_back("sign", platform::md5Hex("wrong"));
  EXPECT_EQ(fetchJson(HttpRequest::postForm(url("/getprop/welfare"), wrong))["code"],
            kSignErrorCode);
  EXPECT_EQ(journal_->last()->sign, SignCheck::Invalid);
}

// Collects what a socket hears, on the main queue.
class Frames : public platform::WebSocketListener {
 public:
  void webSocketDidOpen(platform::WebSocketId) override { open = true; }
  void webSocketDidReceiveText(platform::WebSocketId, const std::string& text) override {
    texts.push_back(text);
  }
  bool open = false;
  std::vector<std::string> texts;
};

TEST_F(OperationsServerTest, PushServerAnswersFromTheScenarioElseQuietly) {
  const std::string remind = WebSocketStandInCommands::heartbeatAnswer(true);
  // A push frame is matched like a request, with server "push", method "FRAME" and the frame's
  // fields as form fields.
  scenario_->on("push", "FRAME", "/webSocket").when("commandId", "10001").replyText(remind);

  auto listener = std::make_shared<Frames>();
  auto socket = platform::WebSocketClient::create(server_->pushUrl());
  // The listener is set before opening, so the open event cannot be missed.
  socket->setListener(listener);
  socket->open();
  auto main = platform::mainQueue();
  // Socket events arrive while the main queue runs; the time limit turns a lost event into a
  // failure instead of a hang.
  ASSERT_TRUE(main->runUntil([&] { return listener->open; }, std::chrono::seconds(10)));

  PushClientFrame heartbeat{.commandId = "10001",
                            .superUserId = "10001",
                            .uid = "50001",
                            .gameId = "748",
                            .serviceId = "1"};
  ASSERT_TRUE(socket->sendText(WebSocketStandInCommands::clientFrame(heartbeat)));
  // Only commandId differs. No route asks for 10005, so the server falls back to its quiet answer.
  PushClientFrame ban = heartbeat;
  ban.commandId = "10005";
  ASSERT_TRUE(socket->sendText(WebSocketStandInCommands::clientFrame(ban)));
  // Both frames are already sent, so the indexes below also check that answers come back in
  // sending order.
  ASSERT_TRUE(
      main->runUntil([&] { return listener->texts.size() >= 2; }, std::chrono::seconds(10)));

  EXPECT_EQ(listener->texts[0], remind);
  EXPECT_EQ(listener->texts[1], *WebSocketStandInCommands::quietAnswer(ban));
  const auto frames = journal_->withPath("push", "/webSocket");
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].method, "FRAME");
  EXPECT_EQ(frames[0].formField("commandId"), "10001");
  EXPECT_EQ(frames[1].formField("uid"), "50001");
  socket->close();
}

}  // namespace
}  // namespace devserver
