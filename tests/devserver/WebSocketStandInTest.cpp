// The stand-in push server, driven by the platform's WebSocket client and by
// plain HTTP requests over loopback.
#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/WebSocketStandIn.h"
#include "devserver/lib/WebSocketStandInCommands.h"
#include "platform/net/WebSocketError.h"
#include "platform/values/JsonText.h"
#include "platform/values/TextOf.h"
#include "tests/platform/net/WebSocketTestSupport.h"

#include <gtest/gtest.h>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

namespace devserver {
namespace {

using platform::WebSocketClient;
using platform::WebSocketReadyState;
using platform::testing::RecordingListener;
using platform::testing::waitOnMainQueue;
using Kind = platform::testing::WebSocketEvent::Kind;
using namespace std::chrono_literals;

// Tests a push server that runs inside the test process. The fixture starts a fresh server,
// clients connect through the helpers, and the server's own records (accepted count, frames,
// targets) are compared with the events each client's listener has collected. The two sides learn
// of the same event at different moments, so a test waits on the side it is about to check. Flags
// and handlers are set before the connection they should affect.
struct Client {
  std::shared_ptr<WebSocketClient> socket;
  std::shared_ptr<RecordingListener> listener;
};

// Returns without waiting for the outcome. The listener is attached before open() so that no event
// of the connection can be missed.
Client connect(const std::string& url) {
  Client client{WebSocketClient::create(url), std::make_shared<RecordingListener>()};
  client.socket->setListener(client.listener);
  client.socket->open();
  return client;
}

Client connectAndWait(const WebSocketStandIn& server) {
  // Taken before connecting, because earlier clients count too: for a second client this is 1, and
  // the wait below needs 2.
  size_t before = server.acceptedCount();
  auto client = connect(server.url());
  // A connection that ends also stops this wait, so a refused client fails quickly instead of
  // using up the timeout. These checks are EXPECT because ASSERT cannot be used in a function that
  // returns a value.
  EXPECT_TRUE(waitOnMainQueue(
      [&] { return client.listener->has(Kind::Open) || client.listener->ended(); }));
  // The client can see the connection open before the server has counted it, so both are awaited.
  EXPECT_TRUE(waitOnMainQueue([&] { return server.acceptedCount() > before; }));
  return client;
}

// One plain HTTP/1.1 GET; answers the status.
unsigned plainGet(uint16_t port, const std::string& target, bool upgrade) {
  namespace beast = boost::beast;
  namespace http = beast::http;
  boost::asio::io_context io;
  boost::asio::ip::tcp::resolver resolver(io);
  beast::tcp_stream stream(io);
  stream.expires_after(5s);
  stream.connect(resolver.resolve("127.0.0.1", std::to_string(port)));
  // Beast writes the HTTP version as major times ten plus minor, so 11 means HTTP/1.1.
  http::request<http::empty_body> request(http::verb::get, target, 11);
  request.set(http::field::host, "127.0.0.1");
  // Without these headers the request is an ordinary GET, which the right path answers with 426.
  if (upgrade) {
    request.set(http::field::connection, "Upgrade");
    request.set(http::field::upgrade, "websocket");
    request.set(http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
    request.set(http::field::sec_websocket_version, "13");
  }
  http::write(stream, request);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  // A 101 response has no body, so the read ends after its headers although the connection stays
  // open.
  http::read(stream, buffer, response);
  return response.result_int();
}

class WebSocketStandInTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running. GoogleTest builds a new fixture for
  // each test, so no server state carries over.
  void SetUp() override { ASSERT_TRUE(server.start().has_value()); }
  WebSocketStandIn server;
};

TEST_F(WebSocketStandInTest, ReportsItsAddress) {
  EXPECT_TRUE(server.isRunning());
  EXPECT_NE(server.port(), 0);
  EXPECT_EQ(server.url(), "ws://127.0.0.1:" + std::to_string(server.port()) + "/webSocket");
}

TEST_F(WebSocketStandInTest, AnswersRequestsItWillNotUpgrade) {
  struct Case {
    const char* name;
    std::string target;
    bool upgrade;
    bool refusing;
    unsigned status;
  };
  // The rows also fix the order of the checks: "/" gets 404 even while refusing, so the path is
  // judged before the refusal. The query takes no part in matching the path.
  const Case cases[] = {
      {"other path", "/socket?role=1", true, false, 404},
      {"other path while refusing", "/", true, true, 404},
      {"not an upgrade", "/webSocket", false, false, 426},
      {"refusing", "/webSocket?x=1", true, true, 503},
      {"upgrade", "/webSocket?x=1", true, false, 101},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set for every row, so one row's refusal does not last into the next.
    server.setRefusingConnections(c.refusing);
    EXPECT_EQ(plainGet(server.port(), c.target, c.upgrade), c.status);
    // Targets are recorded with their query, for refused requests as well.
    EXPECT_EQ(server.requestedTargets().back(), c.target);
  }
  // The count moves just after the 101 goes out.
  EXPECT_TRUE(waitOnMainQueue([&] { return server.acceptedCount() == 1; }));
}

TEST_F(WebSocketStandInTest, RecordsFramesPerConnectionAndPushesToAll) {
  auto first = connectAndWait(server);
  auto second = connectAndWait(server);
  // The ids are expected in order of acceptance. That holds because connectAndWait lets the first
  // client be counted before the second connects.
  auto ids = server.connections();
  ASSERT_EQ(ids.size(), 2u);

  EXPECT_TRUE(first.socket->sendText("from the first"));
  EXPECT_TRUE(second.socket->sendText("from the second"));
  // A blocking wait: the client sends from its own thread.
  ASSERT_TRUE(server.waitForFrames(2, 5s));
  ASSERT_EQ(server.frames(ids[0]).size(), 1u);
  EXPECT_EQ(server.frames(ids[0])[0].payload, "from the first");
  EXPECT_EQ(server.frames(ids[1])[0].payload, "from the second");

  EXPECT_EQ(server.pushTextToAll("to everyone"), 2u);
  ASSERT_TRUE(waitOnMainQueue(
      [&] { return first.listener->has(Kind::Text) && second.listener->has(Kind::Text); }));
  EXPECT_EQ(first.listener->first(Kind::Text)->text, "to everyone");
  EXPECT_EQ(second.listener->first(Kind::Text)->text, "to everyone");

  server.clearFrames();
  EXPECT_TRUE(server.frames().empty());
  // No connection has this id, so the push reports false.
  EXPECT_FALSE(server.pushText(9999, "nobody"));
}

TEST_F(WebSocketStandInTest, AFrameHandlerAnswersClientFrames) {
  // An empty list means no reply, which is what a payload that does not parse gets.
  server.setFrameHandler([](const WebSocketStandInFrame& frame) {
    std::vector<std::string> replies;
    auto request = WebSocketStandInCommands::parseClientFrame(frame.payload);
    if (request.has_value())
      if (auto answer = WebSocketStandInCommands::quietAnswer(*request)) replies.push_back(*answer);
    return replies;
  });
  auto client = connectAndWait(server);
  client.socket->sendText(
      WebSocketStandInCommands::clientFrame({"10001", "10001", "5", "101996", "1", std::nullopt}));
  client.socket->sendText("not json");

  ASSERT_TRUE(waitOnMainQueue([&] { return client.listener->has(Kind::Text); }));
  auto answer = platform::parseJson(client.listener->first(Kind::Text)->text);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(platform::textOfKey(*answer, "commandId"), "10001");
  EXPECT_EQ(platform::textOfKey((*answer)["data"], "haveMessageRemind"), "0");
  // Both frames must have arrived before the answers are counted; otherwise 1 could just mean that
  // "not json" was still on its way.
  ASSERT_TRUE(waitOnMainQueue([&] { return server.texts().size() == 2; }));
  EXPECT_EQ(client.listener->count(Kind::Text), 1u);
}

TEST_F(WebSocketStandInTest, EchoesWhenAskedTo) {
  server.setEcho(true);
  auto client = connectAndWait(server);
  client.socket->sendText("again");
  ASSERT_TRUE(waitOnMainQueue([&] { return client.listener->has(Kind::Text); }));
  EXPECT_EQ(client.listener->first(Kind::Text)->text, "again");
}

TEST_F(WebSocketStandInTest, StopCutsConnectionsAndRestartsOnTheSamePort) {
  auto client = connectAndWait(server);
  uint16_t port = server.port();

  server.stop();
  // Stopping a server that is already stopped must do no harm.
  server.stop();
  EXPECT_FALSE(server.isRunning());
  EXPECT_EQ(server.connectionCount(), 0u);
  ASSERT_TRUE(waitOnMainQueue([&] { return client.listener->ended(); }));
  // stop() drops the connection without a closing handshake, so the client reports a failure, not
  // a close.
  ASSERT_TRUE(client.listener->has(Kind::Fail));
  EXPECT_EQ(client.listener->first(Kind::Fail)->code,
            static_cast<int>(platform::WebSocketErrorCode::NetworkConnectionLost));
  EXPECT_EQ(server.pushTextToAll("after stop"), 0u);

  ASSERT_TRUE(server.start().has_value());
  EXPECT_EQ(server.port(), port);
  auto again = connectAndWait(server);
  EXPECT_EQ(again.socket->readyState(), WebSocketReadyState::Open);

  auto twice = server.start();
  ASSERT_FALSE(twice.has_value());
  EXPECT_EQ(twice.error().code, kStandInAlreadyRunning);

  // The fixture's server still holds this port, so the rival fails to listen, an error distinct
  // from starting twice.
  WebSocketStandIn rival(WebSocketStandInOptions{.port = port});
  auto taken = rival.start();
  ASSERT_FALSE(taken.has_value());
  EXPECT_EQ(taken.error().code, kStandInCannotListen);
}

TEST_F(WebSocketStandInTest, ClosesOneConnectionOrAll) {
  auto first = connectAndWait(server);
  auto second = connectAndWait(server);
  auto ids = server.connections();
  ASSERT_EQ(ids.size(), 2u);

  EXPECT_TRUE(server.closeConnection(ids[0], 4100, "only you"));
  ASSERT_TRUE(waitOnMainQueue([&] { return first.listener->ended(); }));
  EXPECT_EQ(first.listener->first(Kind::Close)->code, 4100);
  // The client may see the close before the server forgets the connection. Without this wait,
  // closeAll could still count 2 instead of 1.
  ASSERT_TRUE(waitOnMainQueue([&] { return server.connectionCount() == 1; }));
  EXPECT_FALSE(second.listener->ended());

  EXPECT_EQ(server.closeAll(1001, "going down"), 1u);
  ASSERT_TRUE(waitOnMainQueue([&] { return second.listener->ended(); }));
  EXPECT_EQ(second.listener->first(Kind::Close)->text, "going down");
}

}  // namespace
}  // namespace devserver
