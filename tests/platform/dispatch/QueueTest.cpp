#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;

TEST(MainQueue, RunsTasksInOrderOnTheMainThread) {
  std::vector<int> order;
  auto main = mainQueue();
  for (int i = 0; i < 5; ++i)
    main->async([&, i] {
      EXPECT_TRUE(isMainThread());
      EXPECT_TRUE(mainQueue()->isCurrent());
      order.push_back(i);
    });
  EXPECT_TRUE(main->runUntil([&] { return order.size() == 5; }, 1s));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(MainQueue, RunUntilTimesOutWhenNothingHappens) {
  EXPECT_FALSE(mainQueue()->runUntil([] { return false; }, 20ms));
}

TEST(MainQueue, ReceivesWorkPostedFromOtherThreadsAndSignalsWakeFd) {
  std::atomic<bool> done = false;
  std::thread poster([&] { mainQueue()->async([&] { done = true; }); });
  poster.join();
  EXPECT_TRUE(mainQueue()->runUntil([&] { return done.load(); }, 1s));
}

TEST(SerialQueue, RunsOneAtATimeInOrderOffTheMainThread) {
  auto queue = SerialQueue::create("test.serial");
  std::vector<int> order;
  std::atomic<int> inside = 0;
  std::atomic<bool> overlapped = false;
  for (int i = 0; i < 200; ++i)
    queue->async([&, i] {
      if (++inside > 1) overlapped = true;
      EXPECT_FALSE(isMainThread());
      EXPECT_TRUE(queue->isCurrent());
      order.push_back(i);
      --inside;
    });
  queue->sync([] {});
  EXPECT_FALSE(overlapped);
  ASSERT_EQ(order.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(order[i], i);
}

TEST(SerialQueue, SyncFromItsOwnTaskRunsInline) {
  auto queue = SerialQueue::create("test.reentrant");
  bool inner = false;
  queue->sync([&] { queue->sync([&] { inner = true; }); });
  EXPECT_TRUE(inner);
}

TEST(ConcurrentQueue, BarrierWaitsForEarlierTasksAndHoldsLaterOnes) {
  auto queue = ConcurrentQueue::create("test.concurrent");
  std::mutex mutex;
  std::vector<std::string> log;
  std::atomic<int> readersRunning = 0;
  std::atomic<bool> barrierSawReader = false;
  auto note = [&](std::string s) {
    std::lock_guard lock(mutex);
    log.push_back(std::move(s));
  };
  for (int i = 0; i < 4; ++i)
    queue->async([&] {
      ++readersRunning;
      std::this_thread::sleep_for(2ms);
      note("read");
      --readersRunning;
    });
  queue->asyncBarrier([&] {
    if (readersRunning != 0) barrierSawReader = true;
    note("write");
  });
  for (int i = 0; i < 3; ++i) queue->async([&] { note("after"); });
  queue->syncBarrier([] {});
  EXPECT_FALSE(barrierSawReader);
  ASSERT_EQ(log.size(), 8u);
  EXPECT_EQ(log[4], "write");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(log[i], "read");
}

TEST(GlobalQueue, HopsBackToTheMainQueue) {
  std::atomic<bool> ranOffMain = false;
  bool backOnMain = false;
  globalQueue()->async([&] {
    ranOffMain = !isMainThread();
    mainQueue()->async([&] { backOnMain = isMainThread(); });
  });
  EXPECT_TRUE(mainQueue()->runUntil([&] { return backOnMain; }, 2s));
  EXPECT_TRUE(ranOffMain);
}

TEST(Queue, AfterOnTheRealClockRunsLater) {
  bool ran = false;
  mainQueue()->after(5ms, [&] { ran = true; });
  EXPECT_TRUE(mainQueue()->runUntil([&] { return ran; }, 2s));
}
