#include "platform/dispatch/ReentryGuard.h"

#include <gtest/gtest.h>

#include "platform/dispatch/MainQueue.h"

using namespace platform;
using namespace std::chrono_literals;

TEST(ReentryGuardTest, RefusesEntriesUntilItsTimeHasPassed) {
  ScopedManualClock clock;
  ReentryGuard guard(3s);
  EXPECT_TRUE(guard.tryEnter());
  EXPECT_TRUE(guard.isHeld());
  clock.advance(2999ms);
  EXPECT_FALSE(guard.tryEnter());
  // The refused entry does not extend the hold.
  clock.advance(1ms);
  EXPECT_FALSE(guard.isHeld());
  EXPECT_TRUE(guard.tryEnter());
}

TEST(ReentryGuardTest, ReleaseLetsTheNextEntryThroughAndCancelsTheOldTimer) {
  ScopedManualClock clock;
  ReentryGuard guard(1s);
  ASSERT_TRUE(guard.tryEnter());
  clock.advance(500ms);
  guard.release();
  EXPECT_TRUE(guard.tryEnter());
  // The first entry's timer would have released at 1 s; the second holds to 1.5 s.
  clock.advance(600ms);
  EXPECT_TRUE(guard.isHeld());
  clock.advance(400ms);
  EXPECT_FALSE(guard.isHeld());
}

TEST(ReentryGuardTest, AGuardDestroyedWhileHeldLeavesNothingBehind) {
  ScopedManualClock clock;
  { ReentryGuard(2s).tryEnter(); }
  clock.advance(5s);  // its timer must not touch the destroyed guard (ASan)
  SUCCEED();
}
