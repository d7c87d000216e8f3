#pragma once
// The activity cells' test world with the welfare menus
// (devserver/scenarios/welfare38.json).
#include "tests/gamesdk/activities/common/ActivityCellTest.h"

namespace gamesdk::welfare_testing {

using namespace std::chrono_literals;
using activity_testing::testRole;
using WelfareEvent = activities_testing::ActivityEvent;

class WelfareCellTest : public activities_testing::ActivityCellTest {
 protected:
  explicit WelfareCellTest(
      const platform::testing::ScreenSetup& screen = platform::testing::ScreenSetup::landscape())
      : ActivityCellTest("welfare38.json", "welfare", screen) {}
};

}  // namespace gamesdk::welfare_testing
