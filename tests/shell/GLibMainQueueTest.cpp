// The main queue inside GLib's loop: the main thread's own tasks run in the
// loop's next turn (they write nothing to the wake descriptor), another
// thread's tasks and the queue's delayed tasks wake a loop that sleeps, and a
// hold keeps them waiting.
#include "shell/lib/GLibMainQueue.h"

#include "platform/dispatch/MainQueue.h"
#include "tests/support/SettleLimit.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace shell::testing {
namespace {

using namespace std::chrono_literals;

class GLibMainQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::mainQueue()->discardPending();
    attachMainQueueToGLib();
  }
  void TearDown() override {
    detachMainQueueFromGLib();
    platform::mainQueue()->discardPending();
  }

  // Blocking turns of the default context until `ran` or a guard timer of
  // `limit` fires; answers whether `ran` came first. No other source wakes
  // the loop, so a task the loop fails to see leaves it asleep until the
  // guard fires.
  static bool iterateUntil(const bool& ran, std::chrono::milliseconds limit) {
    bool expired = false;
    const guint guard = g_timeout_add(
        static_cast<guint>(limit.count()),
        [](gpointer flag) -> gboolean {
          *static_cast<bool*>(flag) = true;
          return G_SOURCE_REMOVE;
        },
        &expired);
    while (!ran && !expired) g_main_context_iteration(nullptr, TRUE);
    if (!expired) g_source_remove(guard);
    // The guard's turn may run the task too: that is not `ran` first.
    return ran && !expired;
  }
};

TEST_F(GLibMainQueueTest, TheMainThreadsOwnTaskRunsInTheNextTurn) {
  bool ran = false;
  platform::mainQueue()->async([&] { ran = true; });
  // A turn that may not wait: the task is ready at once, without a wake-up.
  g_main_context_iteration(nullptr, FALSE);
  EXPECT_TRUE(ran);
}

// Told when the loop goes to sleep (polls with a timeout other than 0).
// GLib's poll function takes no data of its own; the main thread sets and
// reads this.
std::promise<void>* gLoopGoesToSleep = nullptr;

gint pollTellingSleep(GPollFD* fds, guint count, gint timeout) {
  if (timeout != 0 && gLoopGoesToSleep) {
    gLoopGoesToSleep->set_value();
    gLoopGoesToSleep = nullptr;
  }
  return g_poll(fds, count, timeout);
}

TEST_F(GLibMainQueueTest, ATaskFromAnotherThreadWakesTheSleepingLoop) {
  bool ran = false;
  std::promise<void> asleep;
  auto loopAsleep = asleep.get_future();
  gLoopGoesToSleep = &asleep;
  const GPollFunc previous = g_main_context_get_poll_func(nullptr);
  g_main_context_set_poll_func(nullptr, pollTellingSleep);
  // The task comes once the loop sleeps (with nothing else to wake it but
  // the guard timer).
  std::thread poster([&] {
    loopAsleep.wait();
    platform::mainQueue()->async([&] { ran = true; });
  });
  EXPECT_TRUE(iterateUntil(ran, test_support::kSettleLimit));
  // A loop that never slept still lets the poster end.
  if (gLoopGoesToSleep) {
    gLoopGoesToSleep->set_value();
    gLoopGoesToSleep = nullptr;
  }
  poster.join();
  g_main_context_set_poll_func(nullptr, previous);
}

// The main queue's delayed tasks on the real clock wake the loop themselves
// (no other thread hands them over).
TEST_F(GLibMainQueueTest, ADelayedTaskWakesTheSleepingLoopWhenDue) {
  bool ran = false;
  platform::mainQueue()->after(50ms, [&] { ran = true; });
  EXPECT_TRUE(iterateUntil(ran, test_support::kSettleLimit));
}

TEST_F(GLibMainQueueTest, TasksQueuedByATaskRunInTheSameTurn) {
  int ran = 0;
  bool done = false;
  platform::mainQueue()->async([&] {
    ++ran;
    platform::mainQueue()->async([&] {
      ++ran;
      done = true;
    });
  });
  EXPECT_TRUE(iterateUntil(done, test_support::kSettleLimit));
  EXPECT_EQ(ran, 2);
}

TEST_F(GLibMainQueueTest, AHoldKeepsTasksWaitingUntilItEnds) {
  bool ran = false;
  {
    MainQueueHold hold;
    platform::mainQueue()->async([&] { ran = true; });
    std::thread([] { platform::mainQueue()->async([] {}); }).join();
    EXPECT_FALSE(iterateUntil(ran, 100ms));
  }
  EXPECT_TRUE(iterateUntil(ran, test_support::kSettleLimit));
}

}  // namespace
}  // namespace shell::testing
