// The WebSocket client against the stand-in push server over loopback.
#include "devserver/lib/WebSocketStandIn.h"
#include "platform/net/WebSocketClient.h"
#include "platform/net/WebSocketError.h"
#include "tests/platform/net/WebSocketTestSupport.h"
#include "tests/support/SettleLimit.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace platform {
namespace {

using devserver::WebSocketStandIn;
using devserver::WebSocketStandInFrame;
using testing::RecordingListener;
using testing::waitOnMainQueue;
using Kind = testing::WebSocketEvent::Kind;

// A port that listens but never answers: connects succeed, upgrades hang.
class SilentPort {
 public:
  // The port is left at zero so that the system picks one, and getsockname() reads it back.
  // Nothing calls accept(): the kernel completes the TCP handshake from the listen backlog, so a
  // client connects and then waits for an upgrade reply that does not come.
  SilentPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 8);
    // getsockname() reads this as the size of the buffer, so it has to be set before the call.
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentPort() { ::close(fd_); }
  std::string url() const { return "ws://127.0.0.1:" + std::to_string(port_) + "/webSocket"; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

// A port nobody listens on: a stand-in that has been stopped.
std::string refusedUrl() {
  WebSocketStandIn server;
  EXPECT_TRUE(server.start().has_value());
  // The address is taken while the server runs, since the port is known then; stopping it
  // afterwards leaves a port that refuses connections.
  std::string url = server.url();
  server.stop();
  return url;
}

// The server's rendering of one frame, for messages in assertions.
std::string describe(const WebSocketStandInFrame& frame) {
  return std::to_string(static_cast<int>(frame.kind)) + ":" + frame.payload + ":" +
         std::to_string(frame.closeCode);
}

class WebSocketClientTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running against a server that did not start.
  void SetUp() override { ASSERT_TRUE(server.start().has_value()); }

  // Keeps both ends alive for the test. The socket holds its listener weakly, so dropping
  // `listener` silences the events, and resetting `socket` destroys the client.
  struct Opened {
    std::shared_ptr<WebSocketClient> socket;
    std::shared_ptr<RecordingListener> listener;
  };

  Opened connect(const std::string& url, WebSocketOptions options = {}) {
    Opened opened{WebSocketClient::create(url, options), std::make_shared<RecordingListener>()};
    // The listener is set before open() so that the first event already has somewhere to go.
    opened.socket->setListener(opened.listener);
    opened.socket->open();
    return opened;
  }

  // An open socket and the id the server gave its connection.
  Opened connectAndWait(WebSocketOptions options = {}) {
    // Counted before connecting, because a test may connect several times to the same server and
    // needs to wait for its own connection.
    size_t before = server.acceptedCount();
    auto opened = connect(server.url(), options);
    // An ended socket also stops this wait, so a failed connect shows up at the state check below
    // instead of running out the time limit.
    EXPECT_TRUE(waitOnMainQueue(
        [&] { return opened.listener->has(Kind::Open) || opened.listener->ended(); }));
    // The client can hear of the open before the server has counted the connection. Without this
    // second wait, newestConnection() could return 0 or an older connection.
    EXPECT_TRUE(waitOnMainQueue([&] { return server.acceptedCount() > before; }));
    EXPECT_EQ(opened.socket->readyState(), WebSocketReadyState::Open);
    return opened;
  }

  // Takes the last id in the server's list, or 0 when no connection is open.
  devserver::WebSocketConnectionId newestConnection() const {
    auto open = server.connections();
    return open.empty() ? 0 : open.back();
  }

  WebSocketStandIn server;
};

TEST_F(WebSocketClientTest, OpensAndTalksBothWaysOnTheMainQueue) {
  // With echo on, the server sends the client's text back, so one send exercises both directions.
  server.setEcho(true);
  auto opened = connectAndWait();
  auto& socket = opened.socket;
  auto& listener = opened.listener;

  const std::string text = "{\n    \"commandId\": \"10001\",\n    \"gameId\": \"101996\"\n}";
  EXPECT_TRUE(socket->sendText(text));
  ASSERT_TRUE(waitOnMainQueue([&] { return listener->has(Kind::Text); }));
  EXPECT_EQ(listener->first(Kind::Text)->text, text);
  // The line breaks and quotes arrive unchanged and in one message.
  EXPECT_EQ(server.texts(), std::vector<std::string>{text});

  ASSERT_TRUE(server.pushText(newestConnection(), "推送：消息"));
  // The echo was the first text, so the pushed one makes the count two and is the last event.
  ASSERT_TRUE(waitOnMainQueue([&] { return listener->count(Kind::Text) == 2; }));
  EXPECT_EQ(listener->events.back().text, "推送：消息");

  ASSERT_EQ(listener->events.front().kind, Kind::Open);
  for (const auto& event : listener->events) {
    EXPECT_TRUE(event.onMainThread);
    // Events carry the id of their socket, which is what lets an owner of several tell them apart.
    EXPECT_EQ(event.socket, socket->id());
  }
}

TEST_F(WebSocketClientTest, LargeMessagesArriveWholeAndOversizedOnesFail) {
  auto opened = connectAndWait(WebSocketOptions{.maxMessageSize = 2 * 1024 * 1024});
  auto& socket = opened.socket;
  auto& listener = opened.listener;
  // Exactly the limit: 2 * 1024 * 1024 is 2097152 bytes, and a message of that size is still
  // delivered.
  std::string big(2 * 1024 * 1024, 'x');
  ASSERT_TRUE(server.pushText(newestConnection(), big));
  ASSERT_TRUE(waitOnMainQueue([&] { return listener->has(Kind::Text) || listener->ended(); }));
  ASSERT_TRUE(listener->has(Kind::Text));
  EXPECT_EQ(listener->first(Kind::Text)->text.size(), big.size());

  // One byte more than the limit ends the socket with an error, and the message is not handed over
  // in part.
  ASSERT_TRUE(server.pushText(newestConnection(), big + "y"));
  ASSERT_TRUE(waitOnMainQueue([&] { return listener->ended(); }));
  ASSERT_TRUE(listener->has(Kind::Fail));
  EXPECT_EQ(listener->first(Kind::Fail)->code, static_cast<int>(WebSocketErrorCode::MessageTooBig));
  EXPECT_EQ(socket->readyState(), WebSocketReadyState::Closed);
}

TEST_F(WebSocketClientTest, ServerCloseReachesTheClientWithCodeAndReason) {
  auto opened = connectAndWait();
  auto& socket = opened.socket;
  auto& listener = opened.listener;
  // The reason is UTF-8 and takes 15 bytes, well inside the 123 that a close frame leaves for it
  // after the two-byte code.
  ASSERT_TRUE(server.closeConnection(newestConnection(), 4001, "服务器维护"));

  ASSERT_TRUE(waitOnMainQueue([&] { return listener->ended(); }));
  const auto* closed = listener->first(Kind::Close);
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(closed->code, 4001);
  EXPECT_EQ(closed->text, "服务器维护");
  EXPECT_TRUE(closed->wasClean);
  EXPECT_EQ(socket->readyState(), WebSocketReadyState::Closed);
  // Sending on a closed socket is refused through the return value, so callers have to check it.
  EXPECT_FALSE(socket->sendText("too late"));

  // Nothing follows the end.
  mainQueue()->runPending();
  // Runs whatever is still queued first, so a second ending that was waiting would be counted
  // here.
  EXPECT_EQ(listener->endings(), 1u);
}

TEST_F(WebSocketClientTest, ClientCloseSendsItsCodeAndReason) {
  auto opened = connectAndWait();
  auto& socket = opened.socket;
  auto& listener = opened.listener;
  auto connection = newestConnection();

  socket->close(4000, "role logout");
  // The state changes inside close() itself, so the send on the next line is refused even though
  // the server has not answered yet.
  EXPECT_EQ(socket->readyState(), WebSocketReadyState::Closing);
  EXPECT_FALSE(socket->sendText("after close"));

  ASSERT_TRUE(waitOnMainQueue([&] { return listener->ended(); }));
  const auto* closed = listener->first(Kind::Close);
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(closed->code, 4000);  // the server's echo
  EXPECT_TRUE(closed->wasClean);
  EXPECT_EQ(socket->readyState(), WebSocketReadyState::Closed);

  // The frames are read after the server has let the connection go, when no further ones can
  // arrive on it.
  ASSERT_TRUE(waitOnMainQueue([&] { return server.connectionCount() == 0; }));
  auto frames = server.frames(connection);
  // A single frame also shows that "after close" did not reach the wire.
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].kind, WebSocketStandInFrame::Kind::Close) << describe(frames[0]);
  EXPECT_EQ(frames[0].closeCode, 4000);
  EXPECT_EQ(frames[0].payload, "role logout");
}

TEST_F(WebSocketClientTest, ClosingThenDroppingStillSendsTheCloseFrame) {
  auto opened = connectAndWait();
  auto& socket = opened.socket;
  auto& listener = opened.listener;
  auto connection = newestConnection();
  socket->close(4002, "closed by app");
  // `socket` refers to the member of `opened`, which is the one owner here, so this destroys the
  // client while its close is still under way. The close frame has to go out all the same.
  socket.reset();

  ASSERT_TRUE(waitOnMainQueue([&] { return server.connectionCount() == 0; }));
  auto frames = server.frames(connection);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].closeCode, 4002);
  // The listener heard nothing after its socket was destroyed.
  mainQueue()->runPending();
  EXPECT_FALSE(listener->ended());
}

TEST_F(WebSocketClientTest, DestroyingAnOpenSocketSaysGoingAway) {
  auto opened = connectAndWait();
  auto& socket = opened.socket;
  auto connection = newestConnection();
  // No close() comes first: destroying an open socket sends a close frame by itself, with the code
  // for going away.
  socket.reset();

  ASSERT_TRUE(waitOnMainQueue([&] { return server.connectionCount() == 0; }));
  auto frames = server.frames(connection);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].closeCode, WebSocketCloseCode::GoingAway);
}

TEST_F(WebSocketClientTest, DestroyingDropsEventsNotYetDelivered) {
  auto opened = connectAndWait();
  auto& socket = opened.socket;
  auto& listener = opened.listener;
  ASSERT_TRUE(server.pushText(newestConnection(), "queued"));
  // Text and close are sent back to back, so both are waiting for the main queue when the socket
  // is destroyed.
  ASSERT_TRUE(server.closeConnection(newestConnection(), 4003, "bye"));

  // The I/O thread has queued the text and the close for the main queue
  // once the state reads closed; the main queue has not run since.
  auto deadline = std::chrono::steady_clock::now() + test_support::kSettleLimit;
  // The state is polled directly because waitOnMainQueue() would deliver the very events that have
  // to stay queued.
  while (socket->readyState() != WebSocketReadyState::Closed &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  ASSERT_EQ(socket->readyState(), WebSocketReadyState::Closed);

  // Counted before the socket goes; the queue then runs, and an equal count shows that the waiting
  // text and close were dropped.
  size_t heard = listener->events.size();
  socket.reset();
  mainQueue()->runPending();
  EXPECT_EQ(listener->events.size(), heard);
}

TEST_F(WebSocketClientTest, PingIsAnsweredWithPong) {
  auto opened = connectAndWait();
  auto& socket = opened.socket;
  auto& listener = opened.listener;
  EXPECT_TRUE(socket->sendPing("beat"));
  ASSERT_TRUE(waitOnMainQueue([&] { return listener->has(Kind::Pong); }));
  // A pong carries the payload of the ping it answers, so the text shows which ping this one
  // belongs to.
  EXPECT_EQ(listener->first(Kind::Pong)->text, "beat");
  auto frames = server.frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].kind, WebSocketStandInFrame::Kind::Ping);
  EXPECT_EQ(frames[0].payload, "beat");
}

TEST_F(WebSocketClientTest, NothingIsSentBeforeTheSocketOpens) {
  SilentPort silent;
  auto socket = WebSocketClient::create(silent.url());
  // create() does not connect, yet the state already reads connecting; open() starts the attempt.
  EXPECT_EQ(socket->readyState(), WebSocketReadyState::Connecting);
  EXPECT_FALSE(socket->sendText("early"));
  EXPECT_FALSE(socket->sendPing());
  socket->open();
  // The silent port withholds the upgrade, so the socket cannot open between the two calls and let
  // this text through.
  EXPECT_FALSE(socket->sendText("still early"));
}

TEST_F(WebSocketClientTest, SocketIdsAreUniqueAndIncreasing) {
  auto first = WebSocketClient::create(server.url());
  auto second = WebSocketClient::create(server.url());
  // Increasing ids mean that a replacement socket can be told from the one before it by comparison
  // alone.
  EXPECT_LT(first->id(), second->id());
}

// `url` is a function so that a row can prepare the server, such as making it refuse, just before
// its own connect. `inDescription` is a piece of text that must occur in the reported message.
struct FailureCase {
  const char* name;
  std::function<std::string(WebSocketStandIn&)> url;
  WebSocketErrorCode expected;
  const char* inDescription;
};

TEST_F(WebSocketClientTest, FailuresReportTheirCause) {
  const FailureCase cases[] = {
      {"nobody listening", [](WebSocketStandIn&) { return refusedUrl(); },
       WebSocketErrorCode::CannotConnectToHost, ""},
      {"refusing",
       [](WebSocketStandIn& s) {
         s.setRefusingConnections(true);
         return s.url();
       },
       WebSocketErrorCode::BadServerResponse, "503"},
      {"wrong path",
       [](WebSocketStandIn& s) { return "ws://127.0.0.1:" + std::to_string(s.port()) + "/socket"; },
       WebSocketErrorCode::BadServerResponse, "404"},
      {"tls to a plain server",
       [](WebSocketStandIn& s) {
         return "wss://127.0.0.1:" + std::to_string(s.port()) + "/webSocket";
       },
       WebSocketErrorCode::SecureConnectionFailed, ""},
      {"not a URL", [](WebSocketStandIn&) { return std::string("not a url"); },
       WebSocketErrorCode::BadURL, ""},
      {"no host", [](WebSocketStandIn&) { return std::string("ws:///webSocket"); },
       WebSocketErrorCode::BadURL, ""},
      {"bad port", [](WebSocketStandIn&) { return std::string("ws://127.0.0.1:99999/"); },
       WebSocketErrorCode::BadURL, ""},
      {"http scheme", [](WebSocketStandIn&) { return std::string("http://127.0.0.1/webSocket"); },
       WebSocketErrorCode::UnsupportedURL, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Uses connect() and not connectAndWait(), because these sockets are expected to end without
    // opening.
    auto opened = connect(c.url(server));
    auto& socket = opened.socket;
    auto& listener = opened.listener;
    // Never reported inside open(): the owner is still setting up.
    EXPECT_TRUE(listener->events.empty());
    ASSERT_TRUE(waitOnMainQueue([&] { return listener->ended(); }));
    // One event in all: a failed attempt reports neither an open before the failure nor a close
    // after it.
    ASSERT_EQ(listener->events.size(), 1u);
    const auto& failed = listener->events[0];
    EXPECT_EQ(failed.kind, Kind::Fail);
    EXPECT_EQ(failed.code, static_cast<int>(c.expected)) << failed.text;
    EXPECT_NE(failed.text.find(c.inDescription), std::string::npos) << failed.text;
    EXPECT_EQ(socket->readyState(), WebSocketReadyState::Closed);
    // The server is shared by the rows, so the refusing row must not carry over into the next one.
    server.setRefusingConnections(false);
  }
}

TEST_F(WebSocketClientTest, BrokenFramesFailTheSocket) {
  struct Case {
    const char* name;
    std::string raw;  // sent straight onto the connection
    WebSocketErrorCode expected;
  };
  // The byte strings are built with an explicit length because two of them contain zero bytes,
  // where a plain C string would end.
  const Case cases[] = {
      {"text that is not UTF-8", std::string("\x81\x02\xff\xfe", 4),
       WebSocketErrorCode::InvalidPayload},
      {"reserved opcode", std::string("\x83\x00", 2), WebSocketErrorCode::ProtocolError},
      {"masked server frame", std::string("\x81\x81\x00\x00\x00\x00\x61", 7),
       WebSocketErrorCode::ProtocolError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A protocol error closes the socket for good, so each row opens a fresh one and pushes onto
    // the newest connection.
    auto opened = connectAndWait();
    auto& listener = opened.listener;
    ASSERT_TRUE(server.pushRaw(newestConnection(), c.raw));
    ASSERT_TRUE(waitOnMainQueue([&] { return listener->ended(); }));
    const auto* failed = listener->first(Kind::Fail);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->code, static_cast<int>(c.expected)) << failed->text;
    // The broken frame must not reach the listener as text before the failure is reported.
    EXPECT_FALSE(listener->has(Kind::Text));
  }
}

// After a frame that breaks the protocol the client sends its close frame
// and waits for the server to end the connection; a server that falls
// silent gets the close timeout, then the socket fails with the cause.
TEST_F(WebSocketClientTest, ABrokenFrameFromASilentServerFailsWithinTheCloseTimeout) {
  // These rows differ from the test above in what the server does next: it leaves the connection
  // standing, so the client's own timer has to end it.
  const struct {
    const char* name;
    std::string greeting;
    WebSocketErrorCode expected;
  } rows[] = {
      {"reserved opcode", std::string("\x83\x00", 2), WebSocketErrorCode::ProtocolError},
      // The header announces 100 MB: refused at the cap before any payload.
      {"oversized frame", std::string("\x81\x7f\x00\x00\x00\x00\x05\xf5\xe1\x00", 10),
       WebSocketErrorCode::MessageTooBig},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Set before connecting, because the server applies it to the connection about to be made.
    server.setHostility({row.greeting, devserver::WebSocketStandInHostility::Then::FallSilent});
    const WebSocketOptions options{.closeTimeout = std::chrono::milliseconds(100)};
    // connectAndWait() would not do here: the bad frame can follow the upgrade so closely that its
    // check for an open state no longer holds.
    auto opened = connect(server.url(), options);
    auto& listener = opened.listener;
    // Ends well within the 10 s the wait allows: the watch and the close
    // timeout take a few tenths of a second here.
    ASSERT_TRUE(waitOnMainQueue([&] { return listener->ended(); }));
    // The upgrade itself succeeds, so the listener hears an open first and the failure after it.
    ASSERT_TRUE(listener->has(Kind::Open));
    const auto* failed = listener->first(Kind::Fail);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->code, static_cast<int>(row.expected)) << failed->text;
    EXPECT_EQ(opened.socket->readyState(), WebSocketReadyState::Closed);
    EXPECT_EQ(listener->endings(), 1u);
  }
  server.setHostility({});
}

TEST_F(WebSocketClientTest, ADroppedConnectionFailsAsLost) {
  auto opened = connectAndWait();
  auto& listener = opened.listener;
  // The connection ends without a close frame, so this is reported as a failure and not as a
  // close.
  ASSERT_TRUE(server.dropConnection(newestConnection()));
  ASSERT_TRUE(waitOnMainQueue([&] { return listener->ended(); }));
  const auto* failed = listener->first(Kind::Fail);
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(failed->code, static_cast<int>(WebSocketErrorCode::NetworkConnectionLost));
}

TEST_F(WebSocketClientTest, AnUpgradeThatNeverComesTimesOut) {
  SilentPort silent;
  auto opened =
      connect(silent.url(), WebSocketOptions{.openTimeout = std::chrono::milliseconds(100)});
  auto& listener = opened.listener;
  ASSERT_TRUE(waitOnMainQueue([&] { return listener->ended(); }));
  ASSERT_TRUE(listener->has(Kind::Fail));
  EXPECT_EQ(listener->first(Kind::Fail)->code, static_cast<int>(WebSocketErrorCode::TimedOut));
}

TEST_F(WebSocketClientTest, ClosingWhileConnectingAbandonsTheAttempt) {
  SilentPort silent;
  auto opened = connect(silent.url());
  auto& socket = opened.socket;
  auto& listener = opened.listener;
  // No connection is open yet, so there is no server echo: the listener gets back the code given
  // here, and the close counts as not clean.
  socket->close(4005, "changed my mind");
  EXPECT_EQ(socket->readyState(), WebSocketReadyState::Closing);
  ASSERT_TRUE(waitOnMainQueue([&] { return listener->ended(); }));
  // Neither an open nor a failure is reported for an attempt that its owner gave up.
  ASSERT_EQ(listener->events.size(), 1u);
  EXPECT_EQ(listener->events[0].kind, Kind::Close);
  EXPECT_EQ(listener->events[0].code, 4005);
  EXPECT_FALSE(listener->events[0].wasClean);

  // Destroying one that is still connecting returns at once and is silent.
  auto pendingOpened = connect(silent.url());
  auto& pending = pendingOpened.socket;
  auto& pendingListener = pendingOpened.listener;
  // Drops the one reference to a client that is still connecting. The queue then runs, so an event
  // left behind would be heard.
  pending.reset();
  mainQueue()->runPending();
  EXPECT_TRUE(pendingListener->events.empty());
}

// The owner pattern the push service uses: one current socket, replaced at
// will; events name their socket, and those of a replaced one are ignored.
class PushOwner : public WebSocketListener, public std::enable_shared_from_this<PushOwner> {
 public:
  explicit PushOwner(std::string url) : url_(std::move(url)) {}

  void openSocket() {
    // Does nothing while a socket is current, so a caller has to use closeSocket() before it can
    // get a new one.
    if (socket_) return;
    socket_ = WebSocketClient::create(url_);
    // weak_from_this() gives a usable pointer once a shared_ptr owns this object, so this cannot
    // move into the constructor. The weak link also avoids a cycle, since the owner holds the
    // socket.
    socket_->setListener(weak_from_this());
    socket_->open();
  }
  // Retires the current socket without waiting for its close. The move leaves `socket_` null, so
  // from here on isCurrent() rejects the old id and openSocket() may create a successor.
  void closeSocket() {
    if (!socket_) return;
    socket_->close();
    // Dropping the socket here would destroy it, and a destroyed socket delivers no more events,
    // so its close would go unheard.
    closing_.push_back(std::move(socket_));  // kept so its close completes
  }
  // 0 stands for having no current socket.
  WebSocketId currentId() const { return socket_ ? socket_->id() : 0; }

  // Events that arrive late are counted apart, so a test can show that they came and were ignored.
  void webSocketDidOpen(WebSocketId id) override { isCurrent(id) ? ++opens : ++ignoredOpens; }
  void webSocketDidClose(WebSocketId id, int, const std::string&, bool) override {
    isCurrent(id) ? ++closes : ++ignoredCloses;
  }
  void webSocketDidReceiveText(WebSocketId id, const std::string& text) override {
    if (isCurrent(id))
      texts.push_back(text);
    else
      ++ignoredTexts;
  }

  // Written by the listener callbacks on the main queue and read by the test between runs of it,
  // so they need no lock.
  int opens = 0;
  int closes = 0;
  int ignoredOpens = 0;
  int ignoredCloses = 0;
  int ignoredTexts = 0;
  std::vector<std::string> texts;

 private:
  // Compares ids rather than pointers, because an event brings just the id of the socket it
  // belongs to.
  bool isCurrent(WebSocketId id) const { return socket_ && socket_->id() == id; }

  std::string url_;
  std::shared_ptr<WebSocketClient> socket_;
  std::vector<std::shared_ptr<WebSocketClient>> closing_;
};

TEST_F(WebSocketClientTest, AnOwnerIgnoresTheEventsOfAReplacedSocket) {
  // Has to be made as a shared_ptr for weak_from_this() to work in openSocket().
  auto owner = std::make_shared<PushOwner>(server.url());
  owner->openSocket();
  WebSocketId first = owner->currentId();
  ASSERT_TRUE(waitOnMainQueue([&] { return owner->opens == 1 && server.connectionCount() == 1; }));
  auto firstConnection = newestConnection();
  // Sent but not awaited, so the text may still be on its way or queued when the socket is
  // replaced.
  ASSERT_TRUE(server.pushText(firstConnection, "to the first"));

  // Replaced before the pushed text and the close are heard.
  owner->closeSocket();
  owner->openSocket();
  EXPECT_GT(owner->currentId(), first);

  // The old socket's close does arrive, since `closing_` keeps it alive, but it lands in the
  // ignored count.
  ASSERT_TRUE(waitOnMainQueue([&] { return owner->opens == 2 && owner->ignoredCloses == 1; }));
  EXPECT_EQ(owner->closes, 0);
  EXPECT_EQ(owner->ignoredOpens, 0);
  // The first socket's text, if it came before its close, was ignored too.
  EXPECT_TRUE(owner->texts.empty());

  // The server counts the second connection just after its upgrade.
  ASSERT_TRUE(waitOnMainQueue([&] { return server.acceptedCount() == 2; }));
  ASSERT_TRUE(server.pushText(newestConnection(), "to the second"));
  // Just the text for the second socket is stored, so the count is one even though two texts were
  // pushed.
  ASSERT_TRUE(waitOnMainQueue([&] { return owner->texts.size() == 1; }));
  EXPECT_EQ(owner->texts[0], "to the second");
}

TEST_F(WebSocketClientTest, AListenerThatIsGoneHearsNothing) {
  auto opened = connectAndWait();
  // This was the one strong reference, so the listener is destroyed while its socket stays open.
  opened.listener.reset();  // the socket held it weakly
  ASSERT_TRUE(server.closeConnection(newestConnection(), 4000));
  ASSERT_TRUE(
      waitOnMainQueue([&] { return opened.socket->readyState() == WebSocketReadyState::Closed; }));
  // Gives a close event that is still queued its turn with the listener gone; the test passes when
  // this runs through without trouble.
  mainQueue()->runPending();
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// Waits in real time, without running the main queue, for the socket's
// thread to reach `done`.
bool waitOffMainQueue(const std::function<bool()>& done) {
  // Uses the steady clock, so a change of the system time cannot shorten or stretch the wait.
  const auto until = std::chrono::steady_clock::now() + test_support::kSettleLimit;
  // The condition is tested before the deadline, so one that already holds succeeds without
  // sleeping. On a timeout the answer is false and the caller decides what that means.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST_F(WebSocketClientTest, AServerFasterThanTheMainQueueIsReadOnlyAsTheMainQueueTakes) {
  WebSocketOptions options;
  // A small cap makes the limit quick to reach. The open event was already taken by
  // connectAndWait(), so all eight places are free for texts.
  options.maxWaitingMessages = 8;
  auto opened = connectAndWait(options);
  ASSERT_TRUE(server.startStreaming(newestConnection(), {"m1", "m2", "m3"}));
  // The socket's thread stops reading at the limit; until the main queue
  // takes messages it reads no more, so what waits stays as it stopped.
  ASSERT_TRUE(waitOffMainQueue([&] { return opened.socket->isReadingHeldBack(); }))
      << opened.socket->waitingEvents();
  // Reading stops exactly at the cap and not one message beyond it, even though the server goes on
  // streaming.
  EXPECT_EQ(opened.socket->waitingEvents(), 8u);

  size_t worst = 0;
  // Passing 3000 texts through eight places means that reading has to stop and resume many times
  // over.
  while (opened.listener->count(Kind::Text) < 3000) {
    // The queue runs in slices of a millisecond, so the number waiting can be sampled while the
    // stream is still going.
    mainQueue()->runPendingFor(std::chrono::milliseconds(1));
    worst = std::max(worst, opened.socket->waitingEvents());
  }
  server.stopStreaming();
  EXPECT_LE(worst, 8u);
  const auto& events = opened.listener->events;
  // The event at index 0 is the open, so texts start at index 1. The server repeats three texts: i
  // = 0 gives "m1", i = 2 gives "m3" and i = 3 gives "m1" again, so a lost or swapped message
  // breaks the pattern.
  for (size_t i = 0; i < 3000; ++i)
    ASSERT_EQ(events[1 + i].text, "m" + std::to_string(1 + i % 3)) << "in order, none lost";
}

TEST_F(WebSocketClientTest, AKeyedMessageTakesThePlaceOfTheWaitingOneOfItsKey) {
  WebSocketOptions options;
  // Texts that begin with "k" share one key; "a", "b" and "c" are not keyed and each keep a place
  // of their own.
  options.coalescingKey = [](const std::string& text) {
    return text.rfind("k", 0) == 0 ? std::string("k") : std::string();
  };
  auto opened = connectAndWait(options);
  std::string burst;
  // All six frames go out in one write, in this order.
  for (const char* text : {"a", "k1", "b", "k2", "k3", "c"})
    burst += WebSocketStandIn::textFrameBytes(text);
  ASSERT_TRUE(server.pushRaw(newestConnection(), burst));
  // The main queue must not run yet, or "k1" could be delivered before "k2" arrives to replace it.
  // "a", "k1" and "b" make three, "k2" and "k3" take the place of the one before them, and "c"
  // makes four, so a count of four means that the whole burst is in.
  ASSERT_TRUE(waitOffMainQueue([&] { return opened.socket->waitingEvents() == 4; }));
  ASSERT_TRUE(waitOnMainQueue([&] { return opened.listener->count(Kind::Text) == 4; }));
  std::vector<std::string> texts;
  for (const auto& event : opened.listener->events)
    if (event.kind == Kind::Text) texts.push_back(event.text);
  // "k3" stands second, where "k1" was waiting: a replacement takes over the place and does not go
  // to the end of the line.
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "k3", "b", "c"}));

  // Once delivered, the key waits for nothing: the next one comes too.
  ASSERT_TRUE(server.pushRaw(newestConnection(), WebSocketStandIn::textFrameBytes("k4")));
  // "k3" has left the queue, so "k4" finds nothing to replace and is delivered as a fifth text.
  ASSERT_TRUE(waitOnMainQueue([&] { return opened.listener->count(Kind::Text) == 5; }));
  EXPECT_EQ(opened.listener->events.back().text, "k4");
}

}  // namespace
}  // namespace platform
