// A burst of booked-game frames in one write from the stand-in push server:
// the last one is the queue's booked game, the pop-up queue is written once (queued on the next
// turn to the user defaults' background writer, on disk soon after), and the queue runs once, not
// once per frame.
#include <algorithm>
#include <chrono>
#include <string>

#include "devserver/lib/WebSocketStandIn.h"
#include "devserver/lib/WebSocketStandInCommands.h"
#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/service/ZRJHTool.h"
#include "gamesdk/service/push/PushFrameReading.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/gamesdk/service/push/PushTest.h"
#include "tests/support/SettleLimit.h"

namespace gamesdk::push_testing {
namespace {

using Commands = devserver::WebSocketStandInCommands;

constexpr int kBurstFrames = 300;

class PushBurstTest : public PushTest {};

TEST_F(PushBurstTest, BookedGamesInOneWriteQueueOnceWriteOnceAndRunTheQueueOnce) {
  openAndGreet();
  ASSERT_EQ(push().connections().size(), 1u);
  awaitServerMarker();  // the three answers to the open have been handled
  int received = 0;
  auto counting = platform::NotificationCenter::defaultCenter().addObserverForName(
      kZRWebSocketdidReceiveMessageNote, [&](const platform::Notification&) { ++received; });
  auto& tool = ZRJHTool::sharedInstance();
  auto& defaults = platform::UserDefaults::standardUserDefaults();
  gamesdk::writePopQueue({"7"});
  driver().settle();
  ASSERT_TRUE(waitFor([&] { return !defaults.hasUnsavedChanges(); }));

  std::string burst;
  for (int i = 1; i <= kBurstFrames; ++i) {
    devserver::BookedGameMessage message;
    message.messageId = std::to_string(i);
    burst += devserver::WebSocketStandIn::textFrameBytes(Commands::bookedGames({message}));
  }
  const int before = received;
  const auto writes = defaults.fileWrites();
  const auto runs = tool.popLogicRuns();
  ASSERT_TRUE(push().pushRaw(push().connections().front(), burst));
  // Booked games only refresh state: waiting frames give way to later ones,
  // and the last of the burst is the one that stays.
  const std::string last = std::to_string(kBurstFrames);
  ASSERT_TRUE(waitFor([&] { return tool.messageModel && tool.messageModel->messageId == last; }))
      << received - before;
  driver().settle();
  EXPECT_GE(received - before, 1);
  EXPECT_LE(received - before, kBurstFrames);

  EXPECT_EQ(gamesdk::popQueue(), (std::vector<std::string>{"7", "212"}));
  ASSERT_TRUE(tool.messageModel);
  EXPECT_EQ(tool.messageModel->messageId, std::to_string(kBurstFrames));
  // Off the main queue: on disk once the background writer has run.
  EXPECT_TRUE(waitFor([&] { return !defaults.hasUnsavedChanges(); }));
  EXPECT_LE(defaults.fileWrites() - writes, 2u) << "one write for the burst, not one per frame";
  EXPECT_EQ(platform::UserDefaults(defaults.filePath()).stringArrayForKey(gamesdk::kPopViewMenuKey),
            (std::vector<std::string>{"7", "212"}))
      << "on disk after the background write";

  advance(2s);
  EXPECT_GE(tool.popLogicRuns() - runs, 1u);
  EXPECT_LE(tool.popLogicRuns() - runs, 2u) << "one run pending at a time";
  advance(10s);
  EXPECT_LE(tool.popLogicRuns() - runs, 2u);
}

// A server streaming valid frames as fast as the socket takes them: the
// main queue, driven in slices as the shell drives it, finds at most a
// batch or two of frames ahead of a task queued in the middle (a page's
// bridge message); the state frames leave their latest state.
TEST_F(PushBurstTest, AStreamOfFramesLeavesLittleAheadOfOtherWork) {
  openAndGreet();
  awaitServerMarker();  // the answers to the open are not counted with the stream
  int handled = 0;
  auto counting = platform::NotificationCenter::defaultCenter().addObserverForName(
      kZRWebSocketdidReceiveMessageNote, [&](const platform::Notification&) { ++handled; });
  ASSERT_TRUE(push().startStreaming(push().connections().front(), Commands::stateRefreshBurst(40)));

  // Five whole repeats (a thousand frames), probed all along; the stream is
  // stopped then, so what the socket still holds is a repeat or so.
  int worstAhead = 0;
  const auto limit = std::chrono::steady_clock::now() + ::test_support::kSettleLimit;
  while (push().streamedRepeats() < 5) {
    ASSERT_LT(std::chrono::steady_clock::now(), limit) << "the stream stalled";
    bool ran = false;
    const int before = handled;
    platform::mainQueue()->async([&] {
      ran = true;
      worstAhead = std::max(worstAhead, handled - before);
    });
    while (!ran) platform::mainQueue()->runPendingFor(2ms);
  }
  push().stopStreaming();
  EXPECT_LE(worstAhead, 32) << "frames handled ahead of a task queued mid-stream";

  // The stream ends with a whole repeat: its last booked game is the last.
  awaitServerMarker();
  auto& tool = ZRJHTool::sharedInstance();
  ASSERT_TRUE(tool.messageModel);
  EXPECT_EQ(tool.messageModel->messageId, "40");
  const auto queue = gamesdk::popQueue();
  EXPECT_EQ(std::count(queue.begin(), queue.end(), "212"), 1);
  EXPECT_EQ(std::count(queue.begin(), queue.end(), "22"), 1);
  ASSERT_FALSE(badge().calls().empty());
  EXPECT_EQ(badge().calls().front(), "show 1");
  EXPECT_FALSE(window()->rootViewController()->presentedViewController()) << "no ban streamed";
}

TEST_F(PushBurstTest, ALaterRequestRunsTheQueueAgainOneSecondAfterIt) {
  auto& tool = ZRJHTool::sharedInstance();
  const auto runs = tool.popLogicRuns();
  auto message = std::make_shared<ZRJHSuperMessageModel>();
  tool.queueBookedGame(message);
  advance(600ms);
  tool.queueCustomerServiceGift(Json::array());
  tool.queueCustomerServiceGift(Json::array());
  advance(399ms);
  EXPECT_EQ(tool.popLogicRuns(), runs);
  advance(1ms);
  EXPECT_EQ(tool.popLogicRuns(), runs + 1) << "1 s after the first request";
  advance(599ms);
  EXPECT_EQ(tool.popLogicRuns(), runs + 1);
  advance(1ms);
  EXPECT_EQ(tool.popLogicRuns(), runs + 2) << "1 s after the latest request, once";
  advance(5s);
  EXPECT_EQ(tool.popLogicRuns(), runs + 2);
  EXPECT_EQ(gamesdk::popQueue(), (std::vector<std::string>{"212", "22"}));
}

// Which frames may give way to a later one while they wait: those whose
// effect the latest of their kind sets in full; never one that must act.
TEST(PushFrameCoalescingTest, OnlyFramesThatRefreshStateShareAKey) {
  devserver::BookedGameMessage other;
  other.messageTypeId = "1200";
  const struct {
    const char* name;
    std::string frame;
    std::string key;
  } rows[] = {
      {"remind", Commands::heartbeatAnswer(true), "10001:remind"},
      {"remind as texts",
       Commands::heartbeatAnswer(true, {200, "ok", devserver::PushNumberStyle::Texts}),
       "10001:remind"},
      {"no remind", Commands::heartbeatAnswer(false), "inert:10001"},
      {"booked game", Commands::bookedGames({devserver::BookedGameMessage{}}), "10003:booked"},
      {"no booked game of type 1100", Commands::bookedGames({other}), "inert:10003"},
      {"gift", Commands::customerServiceGift(true, {{}}), "10006:gift"},
      {"no gift", Commands::customerServiceGift(false, {}), "inert:10006"},
      {"forced logout", Commands::forcedLogout("下线"), ""},
      {"ban", Commands::loginBan(true, "封禁"), ""},
      {"no ban", Commands::loginBan(false, ""), "inert:10005"},
      {"another code", Commands::forcedLogout("下线", {500}), "inert:10000"},
      {"unknown command", Commands::frame(10042, Json::object()), "inert:10042"},
      {"not JSON", "remind me", "inert"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(readPushFrame(row.frame).key, row.key);
  }
}

}  // namespace
}  // namespace gamesdk::push_testing
