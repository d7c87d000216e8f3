// Each server frame is read once, on the socket's thread, into the record
// the client applies (the main queue and the client's reader parse nothing
// of it), and a frame past the push socket's bound fails the socket and is
// retried as any failure is.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "devserver/lib/WebSocketStandIn.h"
#include "devserver/lib/WebSocketStandInCommands.h"
#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/service/ZRJHTool.h"
#include "gamesdk/service/push/PushFrameReading.h"
#include "gamesdk/service/records/ZRJHSuperMessageModel.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/gamesdk/service/push/PushTest.h"

namespace gamesdk::push_testing {
namespace {

using devserver::BookedGameMessage;
using Commands = devserver::WebSocketStandInCommands;

// What the socket's thread read: how often, whether off the main queue.
struct Reads {
  std::atomic<int> count{0};
  std::atomic<int> onMainQueue{0};
};

class PushFrameReadOnceTest : public PushTest {
 protected:
  PushFrameReadOnceTest() {
    // The push client's own reading, its booked game marked: a client that
    // read the text again would keep the unmarked one.
    socketOptions_.readText = [reads = reads_](const std::string& text) {
      ++reads->count;
      if (platform::isMainThread()) ++reads->onMainQueue;
      auto record = std::make_shared<PushFrameRecord>(readPushFrame(text));
      if (record->effect && record->effect->bookedGame)
        record->effect->bookedGame->messageId =
            "read once: " + record->effect->bookedGame->messageId;
      std::string key = record->key;
      return platform::WebSocketOptions::TextReading{std::move(key), std::move(record)};
    };
  }

  void SetUp() override {
    PushTest::SetUp();
    if (HasFatalFailure()) return;
    received_ = platform::NotificationCenter::defaultCenter().addObserverForName(
        kZRWebSocketdidReceiveMessageNote, [this](const platform::Notification&) { ++frames_; });
    openAndGreet();
    ASSERT_TRUE(waitFor([&] { return frames_ >= 3; }));
    driver().settle();
  }

  std::shared_ptr<Reads> reads_ = std::make_shared<Reads>();
  int frames_ = 0;
  platform::ObserverHandle received_;
};

TEST_F(PushFrameReadOnceTest, EachFrameIsReadOnceOffTheMainQueueIntoWhatTheClientApplies) {
  BookedGameMessage first, second;
  first.messageId = "1";
  second.messageId = "2";
  const struct {
    const char* name;
    std::string frame;
    std::optional<std::string> bookedGame;  // the queue's, once applied
    std::vector<std::string> queue;
  } rows[] = {
      {"booked games", Commands::bookedGames({first, second}), "read once: 2", {"212"}},
      {"no unread messages", Commands::heartbeatAnswer(false), {}, {}},
      {"not JSON", "<html>", {}, {}},
      {"an unknown command", Commands::frame(10002, platform::Json::object()), {}, {}},
  };
  auto& tool = ZRJHTool::sharedInstance();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    tool.messageModel.reset();
    gamesdk::writePopQueue({});
    const int readsBefore = reads_->count;
    const int framesBefore = frames_;
    ASSERT_EQ(push().pushTextToAll(row.frame), 1u);
    ASSERT_TRUE(waitFor([&] { return frames_ > framesBefore && client().framesInFlight() == 0; }));
    driver().settle();
    EXPECT_EQ(reads_->count - readsBefore, 1) << "read once";
    EXPECT_EQ(tool.messageModel ? std::optional(tool.messageModel->messageId) : std::nullopt,
              row.bookedGame);
    EXPECT_EQ(gamesdk::popQueue(), row.queue);
  }
  EXPECT_EQ(reads_->onMainQueue, 0) << "every frame is read on the socket's thread";
}

class PushFrameBoundTest : public PushTest {
 protected:
  PushFrameBoundTest() { socketOptions_.closeTimeout = 100ms; }
};

// The bound holds whatever the caller asks of the socket, and a frame past
// it is retried as any failure: at once, then after the doubling delays.
TEST_F(PushFrameBoundTest, AFramePastTheBoundFailsTheSocketAndIsRetried) {
  constexpr size_t kBound = ZRJHWebSocketUtility::kMaxFrameBytes;
  const struct {
    const char* name;
    size_t askedMaxMessageSize;
  } rows[] = {
      {"the socket's own limit", platform::WebSocketOptions{}.maxMessageSize},
      {"a caller asking for more", 64 * 1024 * 1024},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    push().setHostility(
        {devserver::WebSocketStandIn::textFrameHeader(kBound + 1) + "{\"commandId\":",
         devserver::WebSocketStandInHostility::Then::Serve});
    auto options = socketOptions_;
    options.maxMessageSize = row.askedMaxMessageSize;
    auto transport = ZRJHWebSocketUtility::create(options);
    const size_t base = push().acceptedCount();
    const auto accepted = [&] { return push().acceptedCount() - base; };
    transport->openPushSocketWithURLString(push().url());
    ASSERT_TRUE(waitFor([&] { return accepted() >= 2 && transport->isReconnectPending(); }));
    EXPECT_FALSE(transport->hasSocket());
    EXPECT_EQ(transport->reconnectDelay(), 4) << "retried at once, the next one after 2 s";
    advance(2s);
    ASSERT_TRUE(waitFor([&] { return accepted() >= 3; })) << "retried after its delay";
    transport->closePushSocket();
  }
  push().setHostility({});
}

// A frame as long as the bound is read and handed on.
TEST_F(PushFrameBoundTest, AFrameAsLongAsTheBoundIsDelivered) {
  std::string frame = Commands::heartbeatAnswer(false);
  frame.insert(1, R"("padding":")" +
                      std::string(ZRJHWebSocketUtility::kMaxFrameBytes - frame.size() - 13, 'x') +
                      R"(",)");
  ASSERT_EQ(frame.size(), ZRJHWebSocketUtility::kMaxFrameBytes);
  size_t delivered = 0;
  auto received = platform::NotificationCenter::defaultCenter().addObserverForName(
      kZRWebSocketdidReceiveMessageNote, [&](const platform::Notification& note) {
        if (note.userInfo.is_string() && note.userInfo.get_ref<const std::string&>().size() ==
                                             ZRJHWebSocketUtility::kMaxFrameBytes)
          ++delivered;
      });
  openAndGreet();
  ASSERT_EQ(push().pushTextToAll(frame), 1u);
  // Reading 16 MiB takes a while under the sanitizers on a busy machine:
  // the wait ends when it arrives, the limit only stops a test that hangs.
  ASSERT_TRUE(waitFor([&] { return delivered == 1; }, std::chrono::minutes(3)));
  EXPECT_TRUE(transport().hasSocket());
  EXPECT_EQ(push().connectionCount(), 1u);
}

}  // namespace
}  // namespace gamesdk::push_testing
