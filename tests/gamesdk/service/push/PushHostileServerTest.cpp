// The push socket against a stand-in push server that breaks each socket
// after accepting it: every way of failing is retried on the doubling
// delays, a role update after giving up makes one attempt, only a socket
// whose heartbeat was answered starts the delays again, and a socket that
// answers no heartbeat fails.
#include <functional>
#include <string>

#include "devserver/lib/WebSocketStandIn.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/values/TextOf.h"
#include "tests/gamesdk/service/push/PushTest.h"

namespace gamesdk::push_testing {
namespace {

using devserver::WebSocketStandInHostility;
using Then = WebSocketStandInHostility::Then;

class PushHostileServerTest : public PushTest {
 protected:
  PushHostileServerTest() { socketOptions_.closeTimeout = 100ms; }

  // After a first attempt that failed: the retry at once, then one every 2,
  // 4, ... 64 s (none before its time), and no ninth attempt. `attempts`
  // counts them, the first included.
  void expectRetrySeries(ZRJHWebSocketUtility& transport, const std::function<size_t()>& attempts) {
    ASSERT_TRUE(waitFor([&] { return attempts() >= 2 && transport.isReconnectPending(); }));
    // Still waiting for its delay: no third attempt has begun.
    driver().settle();
    EXPECT_TRUE(transport.isReconnectPending());
    EXPECT_FALSE(transport.hasSocket());
    EXPECT_EQ(attempts(), 2u);
    EXPECT_EQ(transport.reconnectDelay(), 4);
    size_t expected = 2;
    for (const auto gap : {2s, 4s, 8s, 16s, 32s, 64s}) {
      SCOPED_TRACE(gap.count());
      advance(gap - 100ms);
      // The retry's timer has not fired: it is still pending, no socket open.
      ASSERT_TRUE(transport.isReconnectPending()) << "not before its delay";
      ASSERT_FALSE(transport.hasSocket()) << "not before its delay";
      ASSERT_EQ(attempts(), expected) << "not before its delay";
      advance(100ms);
      ++expected;
      ASSERT_TRUE(waitFor([&] { return attempts() >= expected && !transport.hasSocket(); }));
      EXPECT_EQ(attempts(), expected);
    }
    EXPECT_FALSE(transport.isReconnectPending()) << "the eighth failure gives up";
    advance(200s);
    driver().settle();
    EXPECT_FALSE(transport.isReconnectPending());
    EXPECT_FALSE(transport.hasSocket()) << "no attempt after giving up";
    EXPECT_EQ(attempts(), expected);
  }
};

TEST_F(PushHostileServerTest, EveryFailureAfterAnOpenIsRetriedOnTheDoublingDelays) {
  const struct {
    const char* name;
    WebSocketStandInHostility hostility;
  } rows[] = {
      {"accepts, then resets", {"", Then::Reset}},
      {"sends a 100 MB frame, refused at the 16 MB cap",
       {devserver::WebSocketStandIn::textFrameHeader(100 * 1000 * 1000) + "{\"commandId\":",
        Then::Serve}},
      {"drops the connection mid-frame",
       {devserver::WebSocketStandIn::textFrameHeader(1000) + "{\"comm", Then::Reset}},
      // The client's close after the broken frame gets no answer.
      {"breaks the protocol, then falls silent", {std::string("\x83\x00", 2), Then::FallSilent}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    push().setHostility(row.hostility);
    auto transport = ZRJHWebSocketUtility::create(socketOptions_);
    const size_t base = push().acceptedCount();
    const auto accepted = [&] { return push().acceptedCount() - base; };
    transport->openPushSocketWithURLString(push().url());

    // The open and the retry at once after its failure.
    ASSERT_TRUE(waitFor([&] { return accepted() >= 2 && transport->isReconnectPending(); }));
    // Still waiting for its delay: no third attempt has begun.
    driver().settle();
    EXPECT_TRUE(transport->isReconnectPending());
    EXPECT_FALSE(transport->hasSocket());
    EXPECT_EQ(accepted(), 2u);
    EXPECT_EQ(transport->reconnectDelay(), 4);

    size_t expected = 2;
    for (const auto gap : {2s, 4s, 8s, 16s, 32s, 64s}) {
      SCOPED_TRACE(gap.count());
      advance(gap - 100ms);
      // The retry's timer has not fired: it is still pending, no socket open.
      ASSERT_TRUE(transport->isReconnectPending()) << "not before its delay";
      ASSERT_FALSE(transport->hasSocket()) << "not before its delay";
      ASSERT_EQ(accepted(), expected) << "not before its delay";
      advance(100ms);
      ++expected;
      ASSERT_TRUE(waitFor([&] { return accepted() >= expected && !transport->hasSocket(); }));
      EXPECT_EQ(accepted(), expected);
    }
    EXPECT_FALSE(transport->isReconnectPending()) << "the eighth failure gives up";
    advance(200s);
    driver().settle();
    EXPECT_FALSE(transport->isReconnectPending());
    EXPECT_FALSE(transport->hasSocket()) << "no attempt after giving up";
    EXPECT_EQ(accepted(), expected);
    transport->closePushSocket();
  }
  push().setHostility({});
}

TEST_F(PushHostileServerTest, ARoleUpdateAfterGivingUpMakesOneAttempt) {
  const struct {
    const char* name;
    bool refuse;
    WebSocketStandInHostility hostility;
  } rows[] = {
      {"refused", true, {}},
      {"accepted, then reset before the first heartbeat", false, {"", Then::Reset}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    push().setRefusingConnections(row.refuse);
    push().setHostility(row.hostility);
    auto transport = ZRJHWebSocketUtility::create(socketOptions_);
    transport->setUserInfo(std::make_shared<const ZRJSuperRoleModel>(pushRole()));
    size_t seriesStart = push().requestedTargets().size();
    const auto attempts = [&] { return push().requestedTargets().size() - seriesStart; };
    transport->openPushSocketWithURLString(push().url());
    ASSERT_NO_FATAL_FAILURE(expectRetrySeries(*transport, attempts));

    // What a role update does once the client has given up: one attempt,
    // whose failure gives up again at once; twice over.
    for (int update = 0; update < 2; ++update) {
      SCOPED_TRACE(update);
      seriesStart = push().requestedTargets().size();
      transport->openPushSocketWithURLString(push().url());
      ASSERT_TRUE(waitFor([&] { return attempts() == 1 && !transport->hasSocket(); }));
      EXPECT_FALSE(transport->isReconnectPending());
      const auto nextSocket = nextSocketId();
      advance(200s);
      driver().settle();
      EXPECT_EQ(nextSocketId(), nextSocket + 1) << "no further attempt until the next role update";
      EXPECT_EQ(attempts(), 1u);
    }

    // A role update that opens a socket whose heartbeat is answered starts
    // the counting afresh: a drop is retried at once.
    push().setRefusingConnections(false);
    push().setHostility({});
    const size_t accepted = push().acceptedCount();
    transport->openPushSocketWithURLString(push().url());
    ASSERT_TRUE(waitFor([&] { return transport->isHeartbeatRunning(); }));
    advance(6s);
    ASSERT_TRUE(waitFor([&] { return transport->isProvenHealthy(); }));
    EXPECT_EQ(transport->reconnectDelay(), 0);
    ASSERT_EQ(push().connections().size(), 1u);
    push().dropConnection(push().connections().front());
    ASSERT_TRUE(waitFor([&] { return push().acceptedCount() == accepted + 2; }));
    EXPECT_EQ(transport->reconnectDelay(), 2);
    transport->closePushSocket();
  }
  push().setRefusingConnections(false);
  push().setHostility({});
}

TEST_F(PushHostileServerTest, ASocketThatAnswersNoHeartbeatFailsWithinHalfAMinute) {
  const struct {
    const char* name;
    WebSocketStandInHostility hostility;
    bool fails;
  } rows[] = {
      {"answers every heartbeat", {}, false},
      // 20 of the frame's 1,000 bytes, then nothing: no answer, no close.
      // (Last: the requests after its retry's open may still be on their
      // way when the test ends.)
      {"stalls mid-frame",
       {devserver::WebSocketStandIn::textFrameHeader(1000) + R"({"commandId":100)",
        Then::FallSilent},
       true},
  };
  int answers = 0;
  auto answerSeen = platform::NotificationCenter::defaultCenter().addObserverForName(
      kZRWebSocketdidReceiveMessageNote, [&](const platform::Notification& note) {
        const auto frame = platform::parseJson(note.userInfo.get<std::string>());
        answers += frame.has_value() && platform::textOfKey(*frame, "commandId") == "10001";
      });
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    push().setHostility(row.hostility);
    answers = 0;
    const size_t accepted = push().acceptedCount();
    reportRole();
    ASSERT_TRUE(waitFor([&] { return transport().isHeartbeatRunning(); }));

    // Three heartbeats go out, 6, 12 and 18 s after the open; each has its
    // period to be answered.
    for (int beat = 1; beat <= 3; ++beat) {
      advance(6s);
      ASSERT_TRUE(waitFor([&] { return row.fails || answers == beat; })) << beat;
      EXPECT_TRUE(transport().hasSocket()) << beat;
      EXPECT_EQ(push().acceptedCount(), accepted + 1) << beat;
    }
    advance(6s);
    if (row.fails) {
      // 24 s after the open the socket has failed, and the retry is at once.
      EXPECT_EQ(transport().reconnectDelay(), 2);
      ASSERT_TRUE(waitFor([&] { return push().acceptedCount() == accepted + 2; }));
    } else {
      ASSERT_TRUE(waitFor([&] { return answers == 4; }));
      for (int beat = 5; beat <= 10; ++beat) {
        advance(6s);
        ASSERT_TRUE(waitFor([&] { return answers == beat; })) << beat;
      }
      EXPECT_EQ(push().acceptedCount(), accepted + 1) << "a healthy socket stays";
    }
    facade().props_closeSocket();
    platform::mainQueue()->runPending();
  }
  push().setHostility({});
}

TEST_F(PushHostileServerTest, OnlyAnAnsweredHeartbeatStartsTheDelaysAgain) {
  openAndGreet();
  EXPECT_FALSE(transport().isProvenHealthy()) << "open and answering, not yet proven";
  push().dropConnection(push().connections().front());
  ASSERT_TRUE(waitFor([&] { return push().acceptedCount() == 2 && push().texts().size() >= 6; }));
  EXPECT_EQ(transport().reconnectDelay(), 2) << "the open did not start the delays again";

  // The quiet stand-in answers the heartbeat 6 s after the open.
  advance(6s);
  ASSERT_TRUE(waitFor([&] { return transport().isProvenHealthy(); }));
  EXPECT_EQ(transport().reconnectDelay(), 0);
  push().dropConnection(push().connections().front());
  ASSERT_TRUE(waitFor([&] { return push().acceptedCount() == 3; })) << "retried at once";
  EXPECT_FALSE(transport().isProvenHealthy()) << "a new socket proves itself again";
}

}  // namespace
}  // namespace gamesdk::push_testing
