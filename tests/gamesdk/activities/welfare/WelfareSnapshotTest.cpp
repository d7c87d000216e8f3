// Pictures of the holiday, cumulative-recharge and online-time cells at the
// large landscape and portrait screens, written where CI keeps artifacts:
// the recharge cell with its countdown running, the holiday cell with a
// reward tip shown.
#include "gamesdk/activities/welfare/WelfareCells.h"
#include "gamesdk/activities/welfare/ZRHolidayChildCell.h"
#include "gamesdk/activities/welfare/ZRHolidayWelfareCell.h"
#include "gamesdk/activities/welfare/ZROnlineWelfareCell.h"
#include "gamesdk/activities/welfare/ZRTotalChargeCell.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "gamesdk/windows/gifts/ZRJHPropsGiftsView.h"
#include "gamesdk/windows/shared/ZRJHPropsButton.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/activities/welfare/WelfareCellTest.h"

namespace gamesdk::welfare_testing {
namespace {

struct WelfareScreen {
  const char* name;
  platform::testing::ScreenSetup screen;
  bool portrait;
};

const WelfareScreen kWelfareScreens[] = {
    {"landscape", platform::testing::ScreenSetup::landscape({896, 414}), false},
    {"portrait", platform::testing::ScreenSetup::portrait({414, 896}), true},
};

class WelfareSnapshotTest : public WelfareCellTest,
                            public ::testing::WithParamInterface<WelfareScreen> {
 protected:
  WelfareSnapshotTest() : WelfareCellTest(GetParam().screen) {}
  void SetUp() override {
    WelfareCellTest::SetUp();
    installHolidayWelfareCells();
    linkPictures();
  }
  void TearDown() override {
    for (const auto& key : ZRJHCountdown::shareInstance().timerDictionary())
      ZRJHCountdown::shareInstance().cancelTimer(key);
    WelfareCellTest::TearDown();
  }
  void snapshot(const std::string& what) {
    driver().settle();
    const std::filesystem::path folder(WELFARE_ARTIFACT_DIR);
    std::filesystem::create_directories(folder);
    const auto written =
        driver().snapshot(folder / (what + "-" + std::string(GetParam().name) + ".png"));
    ASSERT_TRUE(written.has_value()) << written.error().message;
  }
};

TEST_P(WelfareSnapshotTest, HolidayWithATip) {
  const bool portrait = GetParam().portrait;
  std::shared_ptr<ZRContentCell> shown;
  std::shared_ptr<ZRHolidayChildCell> tier;
  if (portrait) {
    auto gifts = ZRJHPorPropsGiftsView::make();
    gifts->setFrame(window()->bounds());
    window()->insertSubview(gifts, 0);
    auto cell = makeCell<ZRPorHolidayWelfareCell>("ZRPorHolidayWelfareCell", true);
    cell->binDataWithEvent("10", loadMenu("10"), 0);
    driver().settle();
    tier = std::dynamic_pointer_cast<ZRHolidayChildCell>(
        cell->collectionView()->cellForItemAtIndexPath(platform::IndexPath::forItem(1, 0)));
    shown = cell;
  } else {
    auto cell = makeCell<ZRHolidayWelfareCell>("ZRHolidayWelfareCell", false);
    cell->binDataWithEvent("10", loadMenu("10"), 0);
    driver().settle();
    tier = std::dynamic_pointer_cast<ZRHolidayChildCell>(
        cell->collectionView()->cellForItemAtIndexPath(platform::IndexPath::forItem(1, 0)));
    shown = cell;
  }
  snapshot("holiday");
  ASSERT_NE(tier, nullptr);
  ASSERT_FALSE(tier->scrollView()->subviews().empty());
  tier->clickFixedBtn(static_cast<ZRJHPropsButton&>(*tier->scrollView()->subviews()[0]));
  snapshot("holiday-tip");
}

TEST_P(WelfareSnapshotTest, TotalChargeWithItsCountdownRunning) {
  const bool portrait = GetParam().portrait;
  std::shared_ptr<ZRContentCell> keep;
  if (portrait) {
    auto cell = makeCell<ZRPorTotalChargeCell>("ZRPorTotalChargeCell", true);
    cell->binDataWithEvent("6", loadMenu("6"), 0);
    keep = cell;
  } else {
    auto cell = makeCell<ZRTotalChargeCell>("ZRTotalChargeCell", false);
    cell->binDataWithEvent("6", loadMenu("6"), 0);
    keep = cell;
  }
  driver().settle();
  advance(61s);
  snapshot("total-charge");
}

TEST_P(WelfareSnapshotTest, OnlineWelfare) {
  std::shared_ptr<ZRContentCell> keep;
  if (GetParam().portrait) {
    auto cell = makeCell<ZRPorOnlineWelfareCell>("ZRPorOnlineWelfareCell", true);
    cell->binDataWithEvent("8", loadMenu("8"), 0);
    keep = cell;
  } else {
    auto cell = makeCell<ZROnlineWelfareCell>("ZROnlineWelfareCell", false);
    cell->binDataWithEvent("8", loadMenu("8"), 0);
    keep = cell;
  }
  snapshot("online-welfare");
}

INSTANTIATE_TEST_SUITE_P(Screens, WelfareSnapshotTest, ::testing::ValuesIn(kWelfareScreens),
                         [](const ::testing::TestParamInfo<WelfareScreen>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace gamesdk::welfare_testing
