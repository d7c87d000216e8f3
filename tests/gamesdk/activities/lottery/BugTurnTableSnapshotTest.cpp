// Pictures of the bug turntable on the large landscape and portrait screens,
// written where CI keeps artifacts: the rule rows in their three states, the
// spin, the "再抽一次" pop-up, the mail bar filling, the rare prize's tip and
// the ended state. Each is checked for the cell or pop-up drawn and its
// texts on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>

#include "gamesdk/service/api/ActivityRecord.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/gamesdk/activities/lottery/BugTurnTableTest.h"

namespace gamesdk::bug_testing {
namespace {

struct BugScreen {
  const char* name;
  platform::testing::ScreenSetup screen;
  platform::DesignOrientation orientation;
};

const BugScreen kBugScreens[] = {
    {"landscape", platform::testing::ScreenSetup::landscape({896, 414}),
     platform::DesignOrientation::Landscape},
    {"portrait", platform::testing::ScreenSetup::portrait({414, 896}),
     platform::DesignOrientation::Portrait},
};

class BugSnapshotTest : public BugTurnTableTest, public ::testing::WithParamInterface<BugScreen> {
 protected:
  BugSnapshotTest() : BugTurnTableTest(GetParam().screen) {}
  void SetUp() override {
    BugTurnTableTest::SetUp();
    linkPictures();
  }
  // Writes the screen's picture after checking that `shown` is drawn and
  // the texts are on screen (within longer ones: an attachment can lead).
  void bugSnapshot(const std::string& what, const platform::View& shown,
                   std::initializer_list<std::string> texts) {
    driver().settle();
    const std::filesystem::path folder(LOTTERY_ARTIFACT_DIR);
    std::filesystem::create_directories(folder);
    const auto image = driver().render();
    const auto written =
        image.writePng(folder / ("bug-" + what + "-" + std::string(GetParam().name) + ".png"));
    EXPECT_TRUE(written.has_value()) << written.error().message;
    EXPECT_TRUE(platform::testing::isDrawn(image, shown)) << what;
    EXPECT_TRUE(
        platform::testing::showsTexts(driver(), texts, platform::testing::TextMatch::Contains))
        << what;
  }

  template <class Cell>
  void tour(const std::string& className) {
    auto cell = makeCell<Cell>(className, GetParam().orientation);
    cell->binDataWithEvent("15", loadMenu("15"));
    bugSnapshot("rules", *cell,
                {"BUG转盘抽奖", "立即获得：抽奖3次", "在线30分钟：抽奖2次", "已领取"});
    cell->tapCenterImg();
    bugSnapshot("rare-tip", *cell, {"稀有大奖：转盘中心奖励"});
    advance(3100ms);
    ASSERT_TRUE(bugDrawUntilSpinning(*cell, 1));
    advance(50ms);
    bugSnapshot("spinning", *cell, {});
    bugEndSpin();
    auto popups = bugPopups();
    ASSERT_EQ(popups.size(), 1u);
    bugSnapshot("result", *popups[0], {"再抽一次"});
    ASSERT_TRUE(driver().tap(*popups[0]->closeBtn()).has_value());
    driver().settle();
    advance(250ms);
    bugSnapshot("mail", *cell, {"邮件发送中..."});
    advance(2s);
    ZRBugTurnTableModel ended;
    ended.menu_id = "15";
    auto map = std::make_shared<ActivityMenuMap>();
    map->emplace("15", ended);
    cell->binDataWithEvent("15", map);
    bugSnapshot("ended", *cell, {"此活动为限时活动，活动时间已结束。"});
  }
};

TEST_P(BugSnapshotTest, Tour) {
  if (GetParam().orientation == platform::DesignOrientation::Portrait)
    tour<ZRPorBugTurnTableCell>("ZRPorBugTurnTableCell");
  else
    tour<ZRBugTurnTableCell>("ZRBugTurnTableCell");
}

// The landscape rules panel's title starts 2 units from the panel's top:
// the panel's gold trim keeps above the title's letters, not across them.
TEST_P(BugSnapshotTest, RulesPanelTrimKeepsClearOfTheTitle) {
  if (GetParam().orientation == platform::DesignOrientation::Portrait)
    GTEST_SKIP() << "the portrait panel is another picture";
  auto cell = makeCell<ZRBugTurnTableCell>("ZRBugTurnTableCell", GetParam().orientation);
  cell->binDataWithEvent("15", loadMenu("15"));
  driver().settle();
  const platform::Rect titleTop = cell->buggiftBg()->convertRect(
      platform::designRect(GetParam().orientation, platform::Rect{20, 4.6, 100, 1}), nullptr);
  EXPECT_FALSE(platform::testing::showsColour(driver().render(2), titleTop,
                                              platform::Color::rgb255(0xFC, 0xE8, 0x6D), 0.3));
}

INSTANTIATE_TEST_SUITE_P(Screens, BugSnapshotTest, ::testing::ValuesIn(kBugScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gamesdk::bug_testing
