/*
 * Shows how queues and timers behave when time is moved by hand. With a ScopedManualClock in
 * place, work scheduled through after() waits until the clock is advanced past its due time, and
 * runs within that call, so results can be checked straight afterwards. The clock also drives
 * now(), wall time and main-thread sleeps, and pending work ends with its scope.
 */
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Queue.h"
#include "platform/dispatch/Timer.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;

TEST(ManualClock, DelayedTasksRunInTimeOrderAcrossQueues) {
  ScopedManualClock clock;
  std::mutex mutex;
  std::vector<std::string> log;
  auto note = [&](std::string s) {
    std::lock_guard lock(mutex);
    log.push_back(std::move(s));
  };
  auto serial = SerialQueue::create("test.hops");

  mainQueue()->after(3s, [&] { note("main@3"); });
  serial->after(1s, [&] {
    note("serial@1");
    // A hop back to the main queue finishes before time moves on.
    mainQueue()->async([&] {
      note("main-hop@1");
      mainQueue()->after(1s, [&] { note("main@2"); });
    });
  });
  globalQueue()->after(2s, [&] { note("global@2"); });

  // Stops between 2 s and 3 s. The hop at 1 s schedules main@2 for one second later, the same
  // instant as global@2, while main@3 stays queued.
  clock.advance(2500ms);
  EXPECT_EQ(log, (std::vector<std::string>{"serial@1", "main-hop@1", "global@2", "main@2"}));
  clock.advance(500ms);
  EXPECT_EQ(log.back(), "main@3");
}

TEST(ManualClock, TimeStandsStillUntilAdvanced) {
  ScopedManualClock clock;
  auto start = now();
  bool ran = false;
  mainQueue()->after(1s, [&] { ran = true; });
  mainQueue()->runUntil([&] { return ran; }, 10ms);
  EXPECT_FALSE(ran);
  EXPECT_EQ(now(), start);
  clock.advance(1s);
  EXPECT_TRUE(ran);
  EXPECT_EQ(now() - start, 1s);
}

TEST(ManualClock, RunForAdvancesAManualClock) {
  ScopedManualClock clock;
  int ticks = 0;
  auto timer = RepeatingTimer::start(mainQueue(), 2s, [&] { ++ticks; });
  // Ticks fall at 2, 4, 6, 8 and 10 s; the one due exactly at the end counts.
  mainQueue()->runFor(10s);
  EXPECT_EQ(ticks, 5);
}

TEST(ManualClock, WallTimeMovesWithTheClockAndCanBeSet) {
  ScopedManualClock clock;
  auto day = std::chrono::sys_days{std::chrono::year{2024} / 2 / 29};
  clock->setWallTime(day);
  clock.advance(90s);
  EXPECT_EQ(wallNow(), WallTime(day) + 90s);
  EXPECT_DOUBLE_EQ(secondsSince1970(),
                   std::chrono::duration<double>(day.time_since_epoch()).count() + 90);
}

TEST(ManualClock, SleepingTheMainThreadPassesTimeWithoutRunningWork) {
  ScopedManualClock clock;
  bool ran = false;
  mainQueue()->after(1s, [&] { ran = true; });
  auto start = now();
  sleepOnMainThread(2.0);
  EXPECT_FALSE(ran);
  EXPECT_EQ(now() - start, 2s);
  EXPECT_EQ(clock->totalSlept(), 2s);
  // The task fell due during the sleep, so advancing by nothing is enough to run it.
  clock.advance(0s);
  EXPECT_TRUE(ran);
}

TEST(ManualClock, LeavingTheScopeDropsPendingWork) {
  bool ran = false;
  {
    ScopedManualClock clock;
    mainQueue()->after(1s, [&] { ran = true; });
  }
  ScopedManualClock again;
  again.advance(10s);
  EXPECT_FALSE(ran);
}
