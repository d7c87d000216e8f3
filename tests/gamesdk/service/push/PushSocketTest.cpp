// The push socket against the stand-in push server: the requests after an
// open, the heartbeat, the reconnect delays, what a logout or a login start
// cancels, a close by the server, and a send while connecting.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

#include "gamesdk/service/push/PushFrames.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/gamesdk/service/push/PushTest.h"

namespace gamesdk::push_testing {
namespace {

class PushSocketTest : public PushTest {};

constexpr const char* kStalePushText = R"({"commandId":"10000","code":200,"msg":"stale"})";

// The reported role reaches the server in each frame: the ids compared below are those of
// `pushRole()`, and the three commands must arrive in this order, since the whole vector is
// compared.
TEST_F(PushSocketTest, AnOpenAsksForBookedGamesBanAndGiftForTheReportedRole) {
  openAndGreet();
  EXPECT_EQ(receivedCommands(), (std::vector<std::string>{"10003", "10005", "10006"}));
  for (const auto& text : push().texts()) {
    SCOPED_TRACE(text);
    // Matches only if "uid" starts a line of its own behind a two-space indent, so a compact frame
    // with the same values would fail here.
    EXPECT_NE(text.find("\n  \"uid\""), std::string::npos) << "pretty-printed";
    auto frame = platform::parseJson(text);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ((*frame)["superUserId"], "10001");
    EXPECT_EQ((*frame)["uid"], "S-77");
    EXPECT_EQ((*frame)["gameId"], "555");
    EXPECT_EQ((*frame)["serviceId"], "12");
    EXPECT_FALSE(frame->contains("messageId"));
  }
  // The stand-in keeps a frame before its handler journals it.
  ASSERT_TRUE(waitFor([&] { return journal().withPath("push", "/webSocket").size() == 3; }));
  const auto entries = journal().withPath("push", "/webSocket");
  EXPECT_EQ(entries[0].formField("commandId"), "10003");
  EXPECT_EQ(entries[0].formField("uid"), "S-77");

  // The booked-game pop-up's acknowledgement carries its message id.
  facade().sendWebSocketDataWithCommandId("10004", std::string("9001"));
  facade().sendWebSocketDataWithCommandId("10007");
  // Three requests from the open and the two sends above make five, so `frames[3]` and `frames[4]`
  // below are the sends, in the order they were made.
  ASSERT_TRUE(waitFor([&] { return push().texts().size() == 5; }));
  const auto frames = receivedFrames();
  EXPECT_EQ(frames[3]["commandId"], "10004");
  EXPECT_EQ(frames[3]["messageId"], "9001");
  EXPECT_EQ(frames[4]["commandId"], "10007");
  EXPECT_FALSE(frames[4].contains("messageId"));
}

TEST_F(PushSocketTest, HeartbeatEverySixSecondsForTheClientsRoleUntilClosed) {
  openAndGreet();
  // This role goes to the transport alone and differs from the reported one just in its uid, S-99
  // instead of S-77, so the uid in a heartbeat tells which role it was built from.
  auto other = pushRole();
  other.superrole_id = "S-99";
  transport().setUserInfo(std::make_shared<const ZRJSuperRoleModel>(other));

  advance(5900ms);
  // A frame sent now goes out behind any heartbeat already due.
  sendMarker();
  // At 5.9 s the first heartbeat is still 100 ms away. The marker having arrived without one shows
  // that none was merely late on the wire.
  EXPECT_EQ(countOf("10001"), 0u);
  advance(100ms);
  ASSERT_TRUE(waitFor([&] { return countOf("10001") == 1; }));
  advance(6s);
  ASSERT_TRUE(waitFor([&] { return countOf("10001") == 2; }));
  const auto frames = receivedFrames();
  EXPECT_EQ(frames.back()["uid"], "S-99") << "the heartbeat takes the client's role";

  facade().props_closeSocket();
  // Runs what the call left on the main queue, so that the checks below see the state after the
  // close.
  platform::mainQueue()->runPending();
  EXPECT_FALSE(transport().isHeartbeatRunning());
  // Long enough for five more heartbeats, at 6 s each; the count of 2 at the end shows that none
  // went out.
  advance(30s);
  driver().settle();
  EXPECT_FALSE(transport().hasSocket()) << "nothing left to send a heartbeat on";
  EXPECT_FALSE(transport().isHeartbeatRunning());
  EXPECT_EQ(countOf("10001"), 2u);
}

TEST_F(PushSocketTest, FailuresRetryAfterDoublingDelaysThenGiveUpUntilARoleUpdate) {
  // A refused connection still shows up in `requestedTargets()` though not in `acceptedCount()`,
  // so attempts are counted by the former while the server refuses.
  push().setRefusingConnections(true);
  reportRole();
  // The open and the immediate retry.
  ASSERT_TRUE(waitFor([&] { return push().requestedTargets().size() == 2; }));
  ASSERT_TRUE(waitFor([&] { return transport().isReconnectPending(); }));
  // This is the delay after the pending one. The first failure retries with 0 and leaves 2, the
  // second arms its timer with 2 and leaves 4.
  EXPECT_EQ(transport().reconnectDelay(), 4);

  // Seconds from one retry to the next: 2, 6, 14, 30, 62 and 126 s after the
  // first failure.
  const struct { platform::Duration wait; } gaps[] = {{2s}, {4s}, {8s}, {16s}, {32s}, {64s}};
  size_t expected = 2;
  for (const auto& gap : gaps) {
    SCOPED_TRACE(std::chrono::duration_cast<std::chrono::seconds>(gap.wait).count());
    // Stops 100 ms short of the due time and goes the rest in a second step, so a retry that comes
    // early and one that comes late both fail. The two steps add up to exactly the gap, which
    // keeps the rounds in line with the timers.
    advance(gap.wait - 100ms);
    // The retry's timer has not fired: it is still pending, no socket open.
    ASSERT_TRUE(transport().isReconnectPending()) << "not before its delay";
    ASSERT_FALSE(transport().hasSocket()) << "not before its delay";
    EXPECT_EQ(push().requestedTargets().size(), expected) << "not before its delay";
    advance(100ms);
    ++expected;
    ASSERT_TRUE(waitFor([&] { return push().requestedTargets().size() == expected; }));
    // The server sees a request before the client sees the refusal. Moving the clock on before the
    // client has dropped its socket would arm the next timer late, and the next round would miss
    // it.
    ASSERT_TRUE(waitFor([&] { return !transport().hasSocket(); }));
  }
  // The open, the retry at once and the six delayed ones make eight attempts, all failed.
  EXPECT_FALSE(transport().isReconnectPending()) << "the eighth failure gives up";
  // Two calls with no socket made in between differ by exactly one, say 41 and then 42. An attempt
  // would take an id of its own and widen the gap, even if it never reached the server.
  const auto afterGivingUp = nextSocketId();
  // Well past the 64 s of the last delay and the 128 s that another doubling would give.
  advance(400s);
  driver().settle();
  EXPECT_FALSE(transport().isReconnectPending());
  EXPECT_FALSE(transport().hasSocket()) << "no attempt after giving up";
  EXPECT_EQ(nextSocketId(), afterGivingUp + 1) << "no attempt after giving up";
  EXPECT_EQ(push().requestedTargets().size(), expected);
  for (const auto& target : push().requestedTargets()) EXPECT_EQ(target, "/webSocket");

  // A role update makes one attempt; its failure gives up again at once.
  reportRole();
  // Both halves are needed: the request alone may be seen while its failure is still on the way,
  // and a reconnect not yet pending would then prove nothing.
  ASSERT_TRUE(waitFor([&] {
    return push().requestedTargets().size() == expected + 1 && !transport().hasSocket();
  }));
  // The role update did not start the count of failures again; if it had, this first failure would
  // have been followed by a retry.
  EXPECT_FALSE(transport().isReconnectPending());
  const auto nextSocket = nextSocketId();
  advance(400s);
  driver().settle();
  EXPECT_EQ(nextSocketId(), nextSocket + 1) << "no attempt after giving up";
  EXPECT_EQ(push().requestedTargets().size(), expected + 1);

  // A socket whose heartbeat was answered resets the delay: a drop
  // reconnects at once.
  push().setRefusingConnections(false);
  reportRole();
  ASSERT_TRUE(waitFor([&] { return push().acceptedCount() == 1 && push().texts().size() >= 3; }));
  advance(6s);
  ASSERT_TRUE(waitFor([&] { return transport().isProvenHealthy(); }));
  EXPECT_EQ(transport().reconnectDelay(), 0);
  ASSERT_EQ(push().connections().size(), 1u);
  push().dropConnection(push().connections().front());
  // The clock is not moved after the drop, so the second accept can come only from a retry without
  // delay.
  ASSERT_TRUE(waitFor([&] { return push().acceptedCount() == 2; }));
}

TEST_F(PushSocketTest, LogoutAndLoginStartCancelAPendingReconnect) {
  const struct {
    const char* name;
    std::function<void(ZRPropsSDK&)> stop;
  } rows[] = {
      {"logout", [](ZRPropsSDK& facade) { facade.props_logout(); }},
      {"login start", [](ZRPropsSDK& facade) { facade.props_closeSocket(); }},
  };
  push().setRefusingConnections(true);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The list of targets keeps growing over the rows, so each row compares with its own starting
    // size.
    const size_t before = push().requestedTargets().size();
    reportRole();
    ASSERT_TRUE(waitFor([&] { return push().requestedTargets().size() > before; }));
    ASSERT_TRUE(waitFor([&] { return transport().isReconnectPending(); }));
    const size_t attempts = push().requestedTargets().size();
    row.stop(facade());
    platform::mainQueue()->runPending();
    EXPECT_FALSE(transport().isReconnectPending());
    // Longer than any delay of the series, so a timer that survived the stop would have fired by
    // now.
    advance(200s);
    driver().settle();
    EXPECT_FALSE(transport().isReconnectPending());
    EXPECT_FALSE(transport().hasSocket()) << "no attempt after the stop";
    EXPECT_EQ(push().requestedTargets().size(), attempts);
  }
}

TEST_F(PushSocketTest, EventsOfASocketThatIsNotCurrentChangeNothing) {
  openAndGreet();
  // Counted from here on, after the real open, so any open seen is one that a stale event let
  // through.
  int opens = 0;
  int messages = 0;
  auto& center = platform::NotificationCenter::defaultCenter();
  auto openSeen = center.addObserverForName(kZRWebSocketDidOpenNote,
                                            [&](const platform::Notification&) { ++opens; });
  auto messageSeen = center.addObserverForName(
      kZRWebSocketdidReceiveMessageNote, [&](const platform::Notification& notification) {
        // Counts just the stale text, so that a genuine frame from the server cannot upset the
        // total.
        messages += notification.userInfo == kStalePushText;
      });
  // Ids only grow: this one is never the current socket's (1 would be, in a
  // process of its own).
  const platform::WebSocketId stale = std::numeric_limits<platform::WebSocketId>::max();
  const size_t accepted = push().acceptedCount();
  advance(3s);  // half way to the next heartbeat

  // The events are handed straight to the transport, as its socket would report them, but under
  // the stale id. All rows share one live socket, so damage done by one row also shows in the
  // next.
  const struct {
    const char* name;
    std::function<void(ZRJHWebSocketUtility&)> event;
  } rows[] = {
      {"open", [&](ZRJHWebSocketUtility& t) { t.webSocketDidOpen(stale); }},
      {"failure",
       [&](ZRJHWebSocketUtility& t) {
         t.webSocketDidFail(stale, {1, "gone"});
       }},
      {"close", [&](ZRJHWebSocketUtility& t) { t.webSocketDidClose(stale, 1000, "", true); }},
      {"text", [&](ZRJHWebSocketUtility& t) { t.webSocketDidReceiveText(stale, kStalePushText); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    row.event(transport());
    driver().settle();
    EXPECT_TRUE(transport().hasSocket());
    // 1 is the WebSocket ready state for open; 0, as in the connecting test below, is connecting.
    EXPECT_EQ(transport().socketReadyState(), 1);
    EXPECT_FALSE(transport().isReconnectPending());
  }
  EXPECT_EQ(opens, 0);
  EXPECT_EQ(messages, 0);
  EXPECT_FALSE(window()->rootViewController()->presentedViewController());
  // The heartbeat was not restarted by the stale open: it beats at 6 s.
  advance(3s);
  // With the 3 s before the rows this makes 6 s since the open. A heartbeat restarted halfway
  // would not be due until 9 s, and this wait would run out.
  ASSERT_TRUE(waitFor([&] { return countOf("10001") == 1; }));
  EXPECT_EQ(push().acceptedCount(), accepted);
}

TEST_F(PushSocketTest, AServerCloseDoesNotReconnectButTheNextRoleReportDoes) {
  openAndGreet();
  EXPECT_EQ(push().acceptedCount(), 1u);
  reportRole();
  // A second socket opened by the update would carry this frame.
  sendMarker();
  EXPECT_EQ(push().acceptedCount(), 1u) << "a role update while open opens no second socket";

  push().closeAll(1000, "bye");
  // The close has to reach the client first; until then the checks below would look at a socket
  // that is still open.
  ASSERT_TRUE(waitFor([&] { return !transport().hasSocket(); }));
  EXPECT_FALSE(transport().isHeartbeatRunning());
  EXPECT_FALSE(transport().isReconnectPending());
  advance(200s);
  driver().settle();
  EXPECT_FALSE(transport().isReconnectPending());
  EXPECT_FALSE(transport().hasSocket()) << "no reconnect after the server's close";
  EXPECT_EQ(push().acceptedCount(), 1u);

  reportRole();
  // Two opens with three requests each give at least six texts, so the new socket has sent its
  // requests too.
  ASSERT_TRUE(waitFor([&] { return push().acceptedCount() == 2 && push().texts().size() >= 6; }));
}

// A loopback listener that accepts connections and never answers, so a
// socket stays connecting.
class SilentPushListener {
 public:
  SilentPushListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the system pick a free one at the bind; `getsockname` then
    // reads back which, for `url()`.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 8);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, in the body: the thread uses the listening descriptor and members declared
    // after `thread_`, and all of them are ready by now.
    thread_ = std::thread([this] {
      while (true) {
        int client = ::accept(fd_, nullptr, nullptr);
        // Leaves the loop when the accept fails or the destructor has begun. A connection accepted
        // that late is not in `clients_`, so it is closed here.
        if (client < 0 || stopping_) {
          if (client >= 0) ::close(client);
          return;
        }
        // `hangUp()` walks the list from the test's thread. The count goes up only after the
        // descriptor is stored, so once `accepted()` returns 2, a `hangUp()` reaches both
        // connections.
        std::lock_guard lock(mutex_);
        clients_.push_back(client);
        accepted_++;
        platform::mainQueue()->async([] {});  // wakes a test waiting on the main queue
      }
    });
  }
  ~SilentPushListener() {
    // The order matters: the flag is set before the shutdown that wakes the thread, and the
    // descriptor is closed only after the join, so the thread never accepts on a closed or reused
    // number. After the join the list needs no lock.
    stopping_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    thread_.join();
    ::close(fd_);
    for (int client : clients_) ::close(client);
  }
  // Ends the connections accepted so far.
  void hangUp() {
    std::lock_guard lock(mutex_);
    // Shut down but not closed: the descriptors stay in the list, and the destructor closes each
    // of them once.
    for (int client : clients_) ::shutdown(client, SHUT_RDWR);
  }
  std::string url() const { return "ws://127.0.0.1:" + std::to_string(port_) + "/webSocket"; }
  int accepted() const { return accepted_; }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;
  std::atomic<int> accepted_{0};
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<int> clients_;
};

TEST_F(PushSocketTest, ASendWhileConnectingIsDroppedAndTheConnectionRestarts) {
  SilentPushListener silent;
  transport().openPushSocketWithURLString(silent.url());
  ASSERT_TRUE(waitFor([&] { return silent.accepted() == 1; }));
  EXPECT_EQ(transport().socketReadyState(), 0);

  // The frame cannot go out before the handshake is done. The send shows instead as a second
  // connection to the same URL, again left connecting.
  transport().sendData(pushClientFrame(pushRole(), "10004", std::string("9001")));
  ASSERT_TRUE(waitFor([&] { return silent.accepted() == 2; }));
  EXPECT_EQ(transport().socketReadyState(), 0);
  EXPECT_EQ(transport().urlString(), silent.url());
  silent.hangUp();
  transport().closePushSocket();
}

TEST(PushFramesTest, MessageIdOnlyWhenGiven) {
  const auto role = pushRole();
  const struct {
    const char* command;
    std::optional<std::string> messageId;
    const char* expected;
  } rows[] = {
      {"10004", std::string("9001"),
       R"({"superUserId":"10001","uid":"S-77","gameId":"555","serviceId":"12","commandId":"10004","messageId":"9001"})"},
      {"10007", std::nullopt,
       R"({"superUserId":"10001","uid":"S-77","gameId":"555","serviceId":"12","commandId":"10007"})"},
  };
  for (const auto& row : rows) {
    auto parsed = platform::parseJson(pushClientFrame(role, row.command, row.messageId));
    ASSERT_TRUE(parsed.has_value());
    // Parsing and dumping strips the pretty-printing but keeps the order of the keys, so the order
    // is compared as well as the values.
    EXPECT_EQ(parsed->dump(), row.expected);
  }
}

}  // namespace
}  // namespace gamesdk::push_testing
