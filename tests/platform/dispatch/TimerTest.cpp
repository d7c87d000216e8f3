/*
 * Covers RepeatingTimer and OneShotTimer on a manual clock, so that each tick lands on a known
 * instant. Tests start timers on a queue, advance the clock and count ticks or read a log of who
 * ran. They fix the rules callers rely on: cancelling or destroying a repeating timer stops it,
 * restarting counts from the present moment, and ticks due together run in start order while still
 * obeying changes made by earlier ticks.
 */
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;

class TimerTest : public ::testing::Test {
 protected:
  // A fixture member outlives the locals of the test body, so timers declared in a test are
  // destroyed while the manual clock is still in place.
  ScopedManualClock clock;
};

TEST_F(TimerTest, TicksAtExactBoundaries) {
  int reports = 0;
  auto timer = RepeatingTimer::start(mainQueue(), 60s, [&] { ++reports; });
  clock.advance(59s);
  EXPECT_EQ(reports, 0);
  clock.advance(1s);
  EXPECT_EQ(reports, 1);
  // This one advance crosses the boundaries at 120 s and 180 s, and each gets its own tick: 1 + 2
  // = 3.
  clock.advance(120s);
  EXPECT_EQ(reports, 3);
}

TEST_F(TimerTest, CancelStopsTicksAndDestructionCancels) {
  int ticks = 0;
  {
    auto timer = RepeatingTimer::start(mainQueue(), 6s, [&] { ++ticks; });
    clock.advance(12s);
    EXPECT_EQ(ticks, 2);
    timer.cancel();
    EXPECT_FALSE(timer.isRunning());
    clock.advance(60s);
    EXPECT_EQ(ticks, 2);
  }
  int later = 0;
  {
    auto timer = RepeatingTimer::start(mainQueue(), 1s, [&] { ++later; });
  }
  clock.advance(10s);
  EXPECT_EQ(later, 0);
}

TEST_F(TimerTest, RestartRearmsFromNow) {
  int ticks = 0;
  auto timer = RepeatingTimer::start(mainQueue(), 10s, [&] { ++ticks; });
  clock.advance(7s);
  // Restarting at 7 s moves the next tick from 10 s to 17 s, so nothing has run at 14 s and the
  // first tick comes at 17 s.
  timer.restart();
  clock.advance(7s);
  EXPECT_EQ(ticks, 0);
  clock.advance(3s);
  EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, FirstFireCanBeImmediate) {
  int ticks = 0;
  auto timer = RepeatingTimer::start(mainQueue(), 1s, 0s, 0s, [&] { ++ticks; });
  // The first tick is due at once but still needs the clock to turn; the ticks at 1, 2 and 3 s
  // then bring the count to 4.
  clock.advance(0s);
  EXPECT_EQ(ticks, 1);
  clock.advance(3s);
  EXPECT_EQ(ticks, 4);
}

TEST_F(TimerTest, TickMayCancelItsOwnTimer) {
  int ticks = 0;
  // Declared before it is started so that the callback can refer to it. The assignment is done
  // before the clock moves, so the tick cancels the running timer.
  RepeatingTimer timer;
  timer = RepeatingTimer::start(mainQueue(), 1s, [&] {
    if (++ticks == 3) timer.cancel();
  });
  clock.advance(10s);
  EXPECT_EQ(ticks, 3);
}

TEST_F(TimerTest, OneShotRunsOnceUnlessCancelled) {
  int fired = 0;
  OneShotTimer once;
  once.start(mainQueue(), 3s, [&] { ++fired; });
  clock.advance(2s);
  EXPECT_TRUE(once.isRunning());
  clock.advance(5s);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(once.isRunning());

  OneShotTimer cancelled;
  cancelled.start(mainQueue(), 1s, [&] { ++fired; });
  cancelled.cancel();
  clock.advance(5s);
  EXPECT_EQ(fired, 1);
}

// A one-shot started again runs only its latest task, at its latest delay,
// whether the earlier start fired, is pending, or is due in the same instant
// as a tick that starts it again (with and without leeway).
TEST_F(TimerTest, OneShotStartedAgainRunsOnlyItsLatestTask) {
  for (const Duration leeway : {Duration::zero(), Duration(100ms)}) {
    SCOPED_TRACE(leeway.count());
    std::vector<std::string> log;
    OneShotTimer once;
    once.start(mainQueue(), 3s, leeway, [&] { log.push_back("first"); });
    clock.advance(1s);
    // Replaces the start due at 3 s with one due at 2 s. The advance to 6 s passes both instants,
    // so a surviving first task would show up in the log.
    once.start(mainQueue(), 1s, leeway, [&] { log.push_back("second"); });
    clock.advance(5s);
    EXPECT_EQ(log, std::vector<std::string>{"second"});
    EXPECT_FALSE(once.isRunning());

    once.start(mainQueue(), 2s, leeway, [&] { log.push_back("third"); });
    EXPECT_TRUE(once.isRunning());
    clock.advance(1s);
    EXPECT_EQ(log.size(), 1u);
    clock.advance(5s);
    EXPECT_EQ(log, (std::vector<std::string>{"second", "third"}));

    // Due together: the earlier tick starts `once` again before its own
    // tick of that instant runs, which then does nothing.
    OneShotTimer starter;
    starter.start(mainQueue(), 1s, leeway, [&] {
      log.push_back("starter");
      once.start(mainQueue(), 1s, leeway, [&] { log.push_back("fourth"); });
    });
    once.start(mainQueue(), 1s, leeway, [&] { log.push_back("dropped"); });
    clock.advance(1s);
    // "fourth" was started during this instant and is due a second later, so it isn't in the log
    // yet.
    EXPECT_EQ(log, (std::vector<std::string>{"second", "third", "starter"}));
    clock.advance(5s);
    EXPECT_EQ(log, (std::vector<std::string>{"second", "third", "starter", "fourth"}));
  }
}

TEST_F(TimerTest, TimersOnBackgroundQueuesTickInStepWithTheClock) {
  std::atomic<int> ticks = 0;
  auto queue = SerialQueue::create("test.timer");
  auto timer = RepeatingTimer::start(queue, 2s, [&] { ++ticks; });
  // The count is read right after the advance, so ticks on another queue must have finished by the
  // time it returns.
  clock.advance(2s * 31);
  EXPECT_EQ(ticks.load(), 31);
}

TEST_F(TimerTest, TenThousandTimers) {
  int ticks = 0;
  std::vector<RepeatingTimer> timers;
  for (int i = 0; i < 10000; ++i)
    timers.push_back(RepeatingTimer::start(mainQueue(), 1s, [&] { ++ticks; }));
  clock.advance(1s);
  EXPECT_EQ(ticks, 10000);
}

// Timers due at the same instant tick together, in the order they started; a
// tick that cancels or restarts a timer due in the same instant is obeyed.
TEST_F(TimerTest, TicksDueTogetherRunInOrderAndObeyEachOther) {
  std::vector<std::string> log;
  RepeatingTimer a, b, c;
  OneShotTimer d;
  a = RepeatingTimer::start(mainQueue(), 1s, [&] {
    log.push_back("a");
    // True only for the very first tick of a, when the log holds just its own entry; later ticks
    // leave b and c alone.
    if (log.size() == 1) {
      b.cancel();
      // Moves c from 1 s to 2 s, which is why the first instant logs only a and d.
      c.restart();
    }
  });
  b = RepeatingTimer::start(mainQueue(), 1s, [&] { log.push_back("b"); });
  c = RepeatingTimer::start(mainQueue(), 1s, [&] { log.push_back("c"); });
  d.start(mainQueue(), 1s, [&] { log.push_back("d"); });
  clock.advance(1s);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "d"}));
  clock.advance(1s);  // c now ticks with a again
  EXPECT_EQ(log, (std::vector<std::string>{"a", "d", "a", "c"}));
  a.cancel();
  c.cancel();
  clock.advance(5s);
  // Nothing is left to tick: b was cancelled by a, d fired once, and a and c have just been
  // cancelled.
  EXPECT_EQ(log.size(), 4u);
}
