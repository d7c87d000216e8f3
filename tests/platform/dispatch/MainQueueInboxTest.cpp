// The inbox that holds work for the main queue: bounded in items and bytes,
// run a few per turn with the main queue's other work between batches, a
// keyed item taking the place of the waiting one of its key, the resume
// once a full inbox is half empty, and nothing run after it closed.
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/MainQueueInbox.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

using namespace platform;

namespace {

TEST(MainQueueInbox, FillsAtEitherBoundAndResumesOnceHalfIsTaken) {
  const struct {
    const char* name;
    std::size_t items;
    std::size_t bytesEach;
    std::size_t fullAfter;
  } rows[] = {
      {"by count", 8, 1, 8}, {"by bytes", 100, 250, 4},  // 1,000 bytes
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto inbox = MainQueueInbox::create({row.items, 1000, 2});
    int resumed = 0;
    inbox->setResume([&] { ++resumed; });
    std::vector<std::size_t> ran;
    std::size_t pushed = 0;
    while (inbox->push([&, i = pushed] { ran.push_back(i); }, row.bytesEach)) ++pushed;
    EXPECT_EQ(pushed + 1, row.fullAfter);
    EXPECT_FALSE(inbox->hasRoom());
    mainQueue()->runPending();
    EXPECT_EQ(ran.size(), row.fullAfter);
    for (std::size_t i = 0; i < ran.size(); ++i) EXPECT_EQ(ran[i], i) << "in order";
    EXPECT_TRUE(inbox->hasRoom());
    EXPECT_EQ(resumed, 1);
  }
}

TEST(MainQueueInbox, RunsAFewPerTurnWithTheQueuesOtherWorkBetween) {
  auto inbox = MainQueueInbox::create({64, 1 << 20, 4});
  std::vector<std::string> ran;
  for (int i = 0; i < 10; ++i) inbox->push([&] { ran.push_back("item"); }, 1);
  mainQueue()->async([&] { ran.push_back("other"); });
  mainQueue()->runPending();
  ASSERT_EQ(ran.size(), 11u);
  EXPECT_EQ(ran[4], "other") << "after the first batch of four";
}

TEST(MainQueueInbox, AKeyedItemTakesThePlaceOfTheWaitingOneOfItsKey) {
  auto inbox = MainQueueInbox::create({4, 1 << 20, 16});
  std::vector<std::string> ran;
  inbox->push([&] { ran.push_back("state 1"); }, 1, "state");
  inbox->push([&] { ran.push_back("event"); }, 1);
  inbox->push([&] { ran.push_back("state 2"); }, 1, "state");
  inbox->pushUncounted([&] { ran.push_back("uncounted"); });
  EXPECT_EQ(inbox->waiting(), 3u);
  EXPECT_TRUE(inbox->hasRoom()) << "two counted of four";
  mainQueue()->runPending();
  EXPECT_EQ(ran, (std::vector<std::string>{"state 2", "event", "uncounted"}));
}

TEST(MainQueueInbox, NothingRunsOnceClosed) {
  auto inbox = MainQueueInbox::create({4, 1 << 20, 16});
  int ran = 0;
  inbox->push([&] { ++ran; }, 1);
  inbox->pushUncounted([&] { ++ran; });
  inbox->close();
  inbox->push([&] { ++ran; }, 1);
  mainQueue()->runPending();
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(inbox->waiting(), 0u);
}

}  // namespace
