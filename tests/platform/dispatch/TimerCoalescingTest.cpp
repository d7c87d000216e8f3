#include "platform/dispatch/internal/TimerCoalescing.h"

#include <gtest/gtest.h>

#include <set>

using namespace platform;
using namespace std::chrono_literals;
using platform::detail::coalescedDue;
using platform::detail::defaultTimerLeeway;

namespace {

TimePoint at(Duration sinceEpoch) {
  return TimePoint(sinceEpoch);
}

}  // namespace

TEST(TimerCoalescingTest, DefaultLeewayIsATenthOfTheIntervalUpToASecond) {
  EXPECT_EQ(defaultTimerLeeway(1s), 100ms);
  EXPECT_EQ(defaultTimerLeeway(16ms), 1600us);
  EXPECT_EQ(defaultTimerLeeway(1h), 1s);
  EXPECT_EQ(defaultTimerLeeway(0s), 0s);
}

TEST(TimerCoalescingTest, TicksMoveUpToTheIntervalsGrid) {
  struct Case {
    Duration due, interval, leeway, expected;
  };
  const Case cases[] = {
      {1234ms, 1s, 100ms, 1300ms},  // up to the next tenth
      {1300ms, 1s, 100ms, 1300ms},  // on the grid already
      {1234ms, 1s, 0s, 1234ms},     // no leeway: exact
      {1234ms, 1s, 300ms, 1250ms},  // steps of 250 ms: none longer than the leeway
      {1234ms, 1s, 5s, 2000ms},     // a leeway past the interval: one step
      {1001us, 16ms, 1600us, 1600us},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(coalescedDue(at(c.due), c.interval, c.leeway), at(c.expected))
        << c.due.count() << " " << c.interval.count() << " " << c.leeway.count();
  }
}

// Ten thousand one-second timers started over a second: ten wake-ups, none
// early, none later than the leeway, in the order they were due.
TEST(TimerCoalescingTest, SpreadStartsShareTenInstantsAndKeepTheirOrder) {
  std::set<TimePoint> instants;
  TimePoint previous{};
  for (int i = 0; i < 10000; ++i) {
    const TimePoint due = at(5s + i * 100us + 37ns);
    const TimePoint runs = coalescedDue(due, 1s, defaultTimerLeeway(1s));
    EXPECT_GE(runs, due);
    EXPECT_LE(runs, due + 100ms);
    EXPECT_GE(runs, previous);
    previous = runs;
    instants.insert(runs);
    // A later tick of the same timer stays on the grid.
    EXPECT_EQ(coalescedDue(runs + 1s, 1s, 100ms), runs + 1s);
  }
  EXPECT_LE(instants.size(), 11u);
}
