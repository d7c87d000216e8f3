// Pictures of the holiday, cumulative-recharge and online-time cells at the
// large landscape and portrait screens, written where CI keeps artifacts:
// the recharge cell with its countdown running, the holiday cell with a
// reward tip shown. Each is checked for the cell drawn and its key texts on
// screen.
#include "gamesdk/activities/welfare/WelfareCells.h"
#include "gamesdk/activities/welfare/ZRHolidayChildCell.h"
#include "gamesdk/activities/welfare/ZRHolidayWelfareCell.h"
#include "gamesdk/activities/welfare/ZROnlineWelfareCell.h"
#include "gamesdk/activities/welfare/ZRTotalChargeCell.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/windows/gifts/ZRJHPropsGiftsView.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/activities/welfare/WelfareCellTest.h"

#include <initializer_list>

namespace gamesdk::welfare_testing {
namespace {

// The name goes into both the picture's file name and the test's name, so it must be unique in the
// table and use only letters, digits or underscores.
struct WelfareScreen {
  const char* name;
  platform::testing::ScreenSetup screen;
  platform::DesignOrientation orientation;
};

// Both entries are the same 896 by 414 screen, turned.
const WelfareScreen kWelfareScreens[] = {
    {"landscape", platform::testing::ScreenSetup::landscape({896, 414}),
     platform::DesignOrientation::Landscape},
    {"portrait", platform::testing::ScreenSetup::portrait({414, 896}),
     platform::DesignOrientation::Portrait},
};

class WelfareSnapshotTest : public WelfareCellTest,
                            public ::testing::WithParamInterface<WelfareScreen> {
 protected:
  // GetParam is static and GoogleTest sets it before it builds the fixture, so the base class can
  // already be given the screen of this run.
  WelfareSnapshotTest() : WelfareCellTest(GetParam().screen) {}
  void SetUp() override {
    WelfareCellTest::SetUp();
    installHolidayWelfareCells();
    linkPictures();
  }
  // Cancels the countdowns that a bind started, since the shared registry outlives the fixture.
  void TearDown() override {
    for (const auto& key : ZRJHCountdown::shareInstance().timerDictionary())
      ZRJHCountdown::shareInstance().cancelTimer(key);
    WelfareCellTest::TearDown();
  }
  // Writes the screen's picture after checking that `shown` is drawn and
  // the texts are on screen.
  void snapshot(const std::string& what, const platform::View& shown,
                std::initializer_list<std::string> texts) {
    // Finishes pending work first so the picture shows the final layout. Callers need not settle
    // again just before this call.
    driver().settle();
    const std::filesystem::path folder(WELFARE_ARTIFACT_DIR);
    // Does nothing if the folder is already there, so tests can run in any order.
    std::filesystem::create_directories(folder);
    const auto image = driver().render();
    // The file name joins the subject and the screen, for example holiday-tip-portrait.png, so the
    // two orientations don't overwrite each other.
    const auto written =
        image.writePng(folder / (what + "-" + std::string(GetParam().name) + ".png"));
    // The streamed message is evaluated only when the check fails, so error() is not read from a
    // successful result. A failed write doesn't stop the two checks below.
    EXPECT_TRUE(written.has_value()) << written.error().message;
    EXPECT_TRUE(platform::testing::isDrawn(image, shown)) << what;
    EXPECT_TRUE(platform::testing::showsTexts(driver(), texts)) << what;
  }
};

// Takes two pictures of one cell, before and after a prop of the second tier is clicked. The two
// orientations use different cell classes, so each branch builds its own and leaves the cell and
// the tier in shared variables for the common steps at the end.
TEST_P(WelfareSnapshotTest, HolidayWithATip) {
  std::shared_ptr<ZRContentCell> shown;
  std::shared_ptr<ZRHolidayChildCell> tier;
  if (GetParam().orientation == platform::DesignOrientation::Portrait) {
    // Portrait gets a gifts window behind the cell before the cell is made, since that window is
    // what portrait tips are placed on.
    auto gifts = ZRJHPorPropsGiftsView::make();
    gifts->setFrame(window()->bounds());
    window()->insertSubview(gifts, 0);
    auto cell = makeCell<ZRPorHolidayWelfareCell>("ZRPorHolidayWelfareCell",
                                                  platform::DesignOrientation::Portrait);
    cell->binDataWithEvent("10", loadMenu("10"), 0);
    driver().settle();
    tier = std::dynamic_pointer_cast<ZRHolidayChildCell>(
        cell->collectionView()->cellForItemAtIndexPath(platform::IndexPath::forItem(1, 0)));
    shown = cell;
  } else {
    auto cell = makeCell<ZRHolidayWelfareCell>("ZRHolidayWelfareCell",
                                               platform::DesignOrientation::Landscape);
    cell->binDataWithEvent("10", loadMenu("10"), 0);
    driver().settle();
    tier = std::dynamic_pointer_cast<ZRHolidayChildCell>(
        cell->collectionView()->cellForItemAtIndexPath(platform::IndexPath::forItem(1, 0)));
    shown = cell;
  }
  snapshot("holiday", *shown, {"春节福利", "累计充值98元", "领 取", "已领取"});
  ASSERT_NE(tier, nullptr);
  // Stops the test before the first subview is read from an empty list.
  ASSERT_FALSE(tier->scrollView()->subviews().empty());
  tier->clickFixedBtn(static_cast<ZRJHPropsButton&>(*tier->scrollView()->subviews()[0]));
  // No time is advanced between the click and this picture, so a tip that is removed after a delay
  // is still on screen.
  snapshot("holiday-tip", *shown, {"道具1 * 1", "道具1：活动奖励"});
}

TEST_P(WelfareSnapshotTest, TotalChargeWithItsCountdownRunning) {
  std::shared_ptr<ZRContentCell> keep;
  if (GetParam().orientation == platform::DesignOrientation::Portrait) {
    auto cell = makeCell<ZRPorTotalChargeCell>("ZRPorTotalChargeCell",
                                               platform::DesignOrientation::Portrait);
    cell->binDataWithEvent("6", loadMenu("6"), 0);
    keep = cell;
  } else {
    auto cell =
        makeCell<ZRTotalChargeCell>("ZRTotalChargeCell", platform::DesignOrientation::Landscape);
    cell->binDataWithEvent("6", loadMenu("6"), 0);
    keep = cell;
  }
  driver().settle();
  // Moves the countdown past a minute's boundary, so the picture shows it has run. A countdown of
  // 90061 seconds, for example, is down to 90000, exactly one day and one hour, and the minutes
  // drop out of the text.
  advance(61s);
  snapshot("total-charge", *keep, {"累计充值：100元", "活动结束：1天1时"});
}

TEST_P(WelfareSnapshotTest, OnlineWelfare) {
  std::shared_ptr<ZRContentCell> keep;
  if (GetParam().orientation == platform::DesignOrientation::Portrait) {
    auto cell = makeCell<ZRPorOnlineWelfareCell>("ZRPorOnlineWelfareCell",
                                                 platform::DesignOrientation::Portrait);
    cell->binDataWithEvent("8", loadMenu("8"), 0);
    keep = cell;
  } else {
    auto cell = makeCell<ZROnlineWelfareCell>("ZROnlineWelfareCell",
                                              platform::DesignOrientation::Landscape);
    cell->binDataWithEvent("8", loadMenu("8"), 0);
    keep = cell;
  }
  // Both orientations must show the same three texts, so one list serves either cell.
  snapshot("online-welfare", *keep, {"在线福利", "累计充值：12.5元", "累计在线：1分钟"});
}

// Runs each test once per screen and uses the screen's name in place of an index, which gives
// names such as Screens/WelfareSnapshotTest.OnlineWelfare/portrait.
INSTANTIATE_TEST_SUITE_P(Screens, WelfareSnapshotTest, ::testing::ValuesIn(kWelfareScreens),
                         [](const ::testing::TestParamInfo<WelfareScreen>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace gamesdk::welfare_testing
