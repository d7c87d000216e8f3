/*
 * Fixes what the turntable cell tests hand to ActivityCellTest: the scenario file, the "lottery"
 * tag and the screen. All behaviour is inherited.
 */
#ifndef TESTS_GAMESDK_ACTIVITIES_LOTTERY_LOTTERYCELLTEST_H_
#define TESTS_GAMESDK_ACTIVITIES_LOTTERY_LOTTERYCELLTEST_H_
// The activity cells' test world with the turntable menus
// (devserver/scenarios/lottery34.json).
#include "gamesdk/service/api/ActivityRecord.h"
#include "tests/gamesdk/activities/common/ActivityCellTest.h"

namespace gamesdk::lottery_testing {

using namespace std::chrono_literals;
using activity_testing::testRole;
using LotteryEvent = activities_testing::ActivityEvent;

class LotteryCellTest : public activities_testing::ActivityCellTest {
 protected:
  // A derived fixture changes only the screen, by passing another ScreenSetup; without one the
  // tests run in landscape.
  explicit LotteryCellTest(
      const platform::testing::ScreenSetup& screen = platform::testing::ScreenSetup::landscape())
      : ActivityCellTest("lottery34.json", "lottery", screen) {}
};

}  // namespace gamesdk::lottery_testing

#endif  // TESTS_GAMESDK_ACTIVITIES_LOTTERY_LOTTERYCELLTEST_H_
