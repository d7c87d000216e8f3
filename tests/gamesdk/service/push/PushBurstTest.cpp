// A burst of booked-game frames in one write from the stand-in push server:
// the pop-up queue is written once (queued on the next turn to the user
// defaults' background writer, on disk soon after), and the queue runs
// once, not once per frame.
#include <string>

#include "devserver/lib/WebSocketStandIn.h"
#include "devserver/lib/WebSocketStandInCommands.h"
#include "gamesdk/service/ZRJHTool.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/gamesdk/service/push/PushTest.h"

namespace gamesdk::push_testing {
namespace {

using Commands = devserver::WebSocketStandInCommands;

constexpr int kBurstFrames = 300;

class PushBurstTest : public PushTest {};

TEST_F(PushBurstTest, BookedGamesInOneWriteQueueOnceWriteOnceAndRunTheQueueOnce) {
  openAndGreet();
  int received = 0;
  auto counting = platform::NotificationCenter::defaultCenter().addObserverForName(
      kZRWebSocketdidReceiveMessageNote, [&](const platform::Notification&) { ++received; });
  letSocketsRun();  // the three answers to the open
  ASSERT_EQ(push().connections().size(), 1u);
  auto& tool = ZRJHTool::sharedInstance();
  auto& defaults = platform::UserDefaults::standardUserDefaults();
  ZRJHTool::writePopQueue({"7"});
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
  ASSERT_TRUE(waitFor([&] { return received == before + kBurstFrames; })) << received - before;
  driver().settle();

  EXPECT_EQ(ZRJHTool::popQueue(), (std::vector<std::string>{"7", "212"}));
  ASSERT_TRUE(tool.messageModel);
  EXPECT_EQ(tool.messageModel->messageId, std::to_string(kBurstFrames));
  // Off the main queue: on disk once the background writer has run.
  EXPECT_TRUE(waitFor([&] { return !defaults.hasUnsavedChanges(); }));
  EXPECT_LE(defaults.fileWrites() - writes, 2u) << "one write for the burst, not one per frame";
  EXPECT_EQ(
      platform::UserDefaults(defaults.filePath()).stringArrayForKey(ZRJHTool::kPopViewMenuKey),
      (std::vector<std::string>{"7", "212"}))
      << "on disk after the background write";

  advance(2s);
  EXPECT_GE(tool.popLogicRuns() - runs, 1u);
  EXPECT_LE(tool.popLogicRuns() - runs, 2u) << "one run pending at a time";
  advance(10s);
  EXPECT_LE(tool.popLogicRuns() - runs, 2u);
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
  EXPECT_EQ(ZRJHTool::popQueue(), (std::vector<std::string>{"212", "22"}));
}

}  // namespace
}  // namespace gamesdk::push_testing
