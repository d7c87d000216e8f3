// The push socket against a stand-in push server that breaks each socket
// after accepting it: every way of failing is retried on the doubling
// delays, and only a socket whose heartbeat was answered starts them again.
#include <functional>
#include <string>

#include "devserver/lib/WebSocketStandIn.h"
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

TEST_F(PushHostileServerTest, AnOpenRequestAfterGivingUpStartsAFreshSeries) {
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
    const size_t base = push().requestedTargets().size();
    size_t seriesStart = base;
    const auto attempts = [&] { return push().requestedTargets().size() - seriesStart; };
    transport->openPushSocketWithURLString(push().url());
    ASSERT_NO_FATAL_FAILURE(expectRetrySeries(*transport, attempts));

    // What a role update does once the client has given up.
    seriesStart = push().requestedTargets().size();
    transport->openPushSocketWithURLString(push().url());
    ASSERT_NO_FATAL_FAILURE(expectRetrySeries(*transport, attempts));
    transport->closePushSocket();
  }
  push().setRefusingConnections(false);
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
