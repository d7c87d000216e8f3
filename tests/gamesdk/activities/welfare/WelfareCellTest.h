#ifndef TESTS_GAMESDK_ACTIVITIES_WELFARE_WELFARECELLTEST_H_
#define TESTS_GAMESDK_ACTIVITIES_WELFARE_WELFARECELLTEST_H_
// The activity cells' test world with the welfare menus
// (devserver/scenarios/welfare38.json).
#include <string>

#include "gamesdk/service/api/ActivityRecord.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/Label.h"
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

  // Runs the main queue until the label shows `text`. A countdown's first
  // value reaches the main queue from the countdown registry's queues, so it
  // may come after the bind and a settle have returned.
  bool waitForShownText(const platform::Label& label, const std::string& text) {
    return platform::mainQueue()->runUntil([&] { return label.attributedText().string() == text; },
                                           10s);
  }
};

}  // namespace gamesdk::welfare_testing

#endif  // TESTS_GAMESDK_ACTIVITIES_WELFARE_WELFARECELLTEST_H_
