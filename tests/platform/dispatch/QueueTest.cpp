#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Queue.h"
#include "platform/dispatch/Timer.h"
#include "tests/support/SettleLimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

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
  EXPECT_TRUE(main->runUntil([&] { return order.size() == 5; }, test_support::kSettleLimit));
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(MainQueue, RunUntilTimesOutWhenNothingHappens) {
  EXPECT_FALSE(mainQueue()->runUntil([] { return false; }, 20ms));
}

TEST(MainQueue, ReceivesWorkPostedFromOtherThreadsAndSignalsWakeFd) {
  std::atomic<bool> done = false;
  std::thread poster([&] { mainQueue()->async([&] { done = true; }); });
  poster.join();
  EXPECT_TRUE(mainQueue()->runUntil([&] { return done.load(); }, test_support::kSettleLimit));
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
  // The readers are still running when the barrier and the later tasks are
  // queued: they finish only once everything is queued.
  std::promise<void> everythingQueued;
  const std::shared_future<void> released = everythingQueued.get_future().share();
  for (int i = 0; i < 4; ++i)
    queue->async([&, released] {
      ++readersRunning;
      released.wait();
      note("read");
      --readersRunning;
    });
  queue->asyncBarrier([&] {
    if (readersRunning != 0) barrierSawReader = true;
    note("write");
  });
  for (int i = 0; i < 3; ++i) queue->async([&] { note("after"); });
  everythingQueued.set_value();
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
  EXPECT_TRUE(mainQueue()->runUntil([&] { return backOnMain; }, test_support::kSettleLimit));
  EXPECT_TRUE(ranOffMain);
}

// Background work yields a busy core to the frames: its workers run at a
// lower scheduling priority than the process, the other global queues' at
// the same.
TEST(GlobalQueue, BackgroundWorkRunsAtALowerPriorityThanTheRest) {
  errno = 0;
  const int processNice = getpriority(PRIO_PROCESS, 0);
  ASSERT_EQ(errno, 0);
  if (processNice >= 19) GTEST_SKIP() << "the process runs at the lowest priority already";
  const auto niceOfATask = [](QueuePriority priority) {
    std::promise<int> nice;
    globalQueue(priority)->async(
        [&] { nice.set_value(getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()))); });
    return nice.get_future().get();
  };
  EXPECT_GT(niceOfATask(QueuePriority::Background), processNice);
  EXPECT_EQ(niceOfATask(QueuePriority::High), processNice);
  EXPECT_EQ(niceOfATask(QueuePriority::Default), processNice);
}

// The loop that looks at its condition only after turns wakes for the
// delayed task that makes it true.
TEST(MainQueue, RunUntilTurnEndsWithTheTurnThatMakesItsConditionTrue) {
  bool ran = false;
  int turnsAfter = 0;
  mainQueue()->after(5ms, [&] { ran = true; });
  EXPECT_TRUE(mainQueue()->runUntilTurn(
      [&] {
        if (ran) ++turnsAfter;
        return ran;
      },
      test_support::kSettleLimit));
  EXPECT_EQ(turnsAfter, 1);
}

TEST(Queue, AfterOnTheRealClockRunsLater) {
  bool ran = false;
  mainQueue()->after(5ms, [&] { ran = true; });
  EXPECT_TRUE(mainQueue()->runUntil([&] { return ran; }, test_support::kSettleLimit));
}

namespace {
bool wakeFdReadable() {
  pollfd fd{mainQueue()->wakeFd(), POLLIN, 0};
  return ::poll(&fd, 1, 0) == 1;
}
}  // namespace

// The main thread's own tasks are seen through hasPending() and write
// nothing; another thread's tasks make the descriptor a loop sleeps on
// readable until runPending has run everything queued.
TEST(MainQueue, WakeFdIsReadableWhileTasksFromOtherThreadsWait) {
  auto main = mainQueue();
  main->runPending();
  EXPECT_FALSE(wakeFdReadable());
  EXPECT_FALSE(main->hasPending());
  int ran = 0;
  for (int i = 0; i < 100; ++i) main->async([&] { ++ran; });
  EXPECT_TRUE(main->hasPending());
  EXPECT_FALSE(wakeFdReadable());
  std::thread([&] { main->async([&] { ++ran; }); }).join();
  EXPECT_TRUE(wakeFdReadable());
  // Tasks queued by a running task, from this thread or another, run in the
  // same drain, and the descriptor stays readable until they did.
  main->async([&] {
    main->async([&] { ++ran; });
    std::thread([&] { main->async([&] { ++ran; }); }).join();
    EXPECT_TRUE(wakeFdReadable());
  });
  EXPECT_EQ(main->runPending(), 104u);
  EXPECT_EQ(ran, 103);
  EXPECT_FALSE(wakeFdReadable());
  EXPECT_FALSE(main->hasPending());
  std::thread([&] { main->async([] {}); }).join();
  EXPECT_TRUE(wakeFdReadable());
  main->discardPending();
  EXPECT_FALSE(wakeFdReadable());
  EXPECT_FALSE(main->hasPending());
}

// A slice stops between tasks once its time is up: what is left stays
// queued and the descriptor readable, so a sleeping loop comes back for it.
// A slice with time to spare runs what its tasks queue, like runPending.
TEST(MainQueue, ASliceLeavesWhatItHasNoTimeForQueuedAndTheLoopAwake) {
  auto main = mainQueue();
  main->runPending();
  std::vector<int> order;
  for (int i = 0; i < 3; ++i) main->async([&order, i] { order.push_back(i); });
  EXPECT_EQ(main->runPendingFor(Duration::zero()), 1u);
  EXPECT_EQ(order, std::vector<int>{0});
  EXPECT_TRUE(main->hasPending());
  EXPECT_TRUE(wakeFdReadable());
  main->async([&] { main->async([&] { order.push_back(4); }); });
  EXPECT_EQ(main->runPendingFor(std::chrono::hours(1)), 4u);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 4}));
  EXPECT_FALSE(main->hasPending());
  EXPECT_FALSE(wakeFdReadable());
}

// Tasks posted from other threads while the loop drains are never left
// waiting behind a cleared descriptor, nor are the loop's own between two
// drains: a lost wake-up would stall the poll.
TEST(MainQueue, PollingTheWakeFdMissesNoTask) {
  auto main = mainQueue();
  constexpr int kPosters = 4, kEach = 2000, kOwn = 500;
  std::atomic<int> ran = 0;
  int own = 0, ownRan = 0;
  std::vector<std::thread> posters;
  for (int p = 0; p < kPosters; ++p)
    posters.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) {
        main->async([&] { ++ran; });
        if (i % 64 == 0) std::this_thread::yield();
      }
    });
  bool stalled = false;
  while ((ran < kPosters * kEach || ownRan < kOwn) && !stalled) {
    if (!main->hasPending()) {
      pollfd fd{main->wakeFd(), POLLIN, 0};
      stalled = ::poll(&fd, 1, 5000) == 0;
    }
    main->runPending();
    if (own < kOwn) {
      ++own;
      main->async([&] { ++ownRan; });
    }
  }
  for (auto& poster : posters) poster.join();
  EXPECT_FALSE(stalled);
  EXPECT_EQ(ran.load(), kPosters * kEach);
  EXPECT_EQ(ownRan, kOwn);
  EXPECT_FALSE(wakeFdReadable());
}

// On the real clock the main loop waits for its own delayed tasks: a loop
// polling the wake descriptor wakes when one falls due (whichever thread
// scheduled it), runs it in its next drain, and a cancelled one neither
// runs nor leaves the descriptor readable.
TEST(MainQueue, APollingLoopWakesForItsDelayedTasksWhenDue) {
  auto main = mainQueue();
  main->runPending();
  const auto pollUntilReadable = [&] {
    pollfd fd{main->wakeFd(), POLLIN, 0};
    return ::poll(&fd, 1, 10000) == 1;
  };
  std::vector<std::string> ran;
  main->after(20ms, [&] { ran.push_back("from main"); });
  ASSERT_TRUE(pollUntilReadable());
  EXPECT_TRUE(main->hasPending());
  main->runPending();
  EXPECT_EQ(ran, std::vector<std::string>{"from main"});
  EXPECT_FALSE(main->hasPending());
  EXPECT_FALSE(wakeFdReadable());

  std::thread([&] { main->after(20ms, [&] { ran.push_back("from another thread"); }); }).join();
  ASSERT_TRUE(pollUntilReadable());
  main->runPending();
  EXPECT_EQ(ran.back(), "from another thread");

  OneShotTimer cancelled;
  cancelled.start(main, 10ms, Duration::zero(), [&] { ran.push_back("cancelled"); });
  cancelled.cancel();
  OneShotTimer kept;
  kept.start(main, 60ms, Duration::zero(), [&] { ran.push_back("kept"); });
  ASSERT_TRUE(pollUntilReadable());
  main->runPending();
  EXPECT_EQ(ran.back(), "kept");
  EXPECT_EQ(ran.size(), 3u);
  EXPECT_FALSE(wakeFdReadable());
}
