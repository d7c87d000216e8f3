// Pictures of the mall window for a reviewer (not compared): menus 11, 14
// and 15 with the red dots showing, in both orientations on two screen
// sizes (artifacts/windows-mall/), each checked for the window drawn, its
// texts on screen (the menu strip; the chosen menu's tab in landscape, its
// rule in portrait, where the strip shows the first four tabs) and a red
// dot drawn. The landscape column draws every row whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamesdk/windows/mall/ZRJHPropsMallView.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/DesignScale.h"
#include "tests/gamesdk/windows/mall/ShopWindowsFixture.h"

namespace gamesdk::shop_testing {
namespace {

class MallScreenTest : public ShopWindowTest, public ::testing::WithParamInterface<GiftsScreen> {
 protected:
  MallScreenTest() : ShopWindowTest(GetParam()) {}
};

TEST_P(MallScreenTest, MenusElevenFourteenAndFifteen) {
  const bool landscape = std::string(GetParam().name).rfind("landscape", 0) == 0;
  for (long index : {0L, 3L, 4L}) {
    SCOPED_TRACE(index);
    std::shared_ptr<MallWindow> window;
    if (landscape)
      window = makeMall<ZRJHPropsMallView>({"11", "12", "13", "14", "15"});
    else
      window = makeMall<ZRPorPropsMallView>({"11", "12", "13", "14", "15"});
    window->showWithIndex(index);
    settleReplies();
    const auto image = checkedPicture(
        std::string("mall-") + GetParam().name + "-menu" + window->currentItem()->menu_id + ".png",
        *window,
        {"menu 11", landscape ? "menu " + window->currentItem()->menu_id
                              : "规则" + window->currentItem()->menu_id + "："});
    EXPECT_GE(drawnRedDots(image), 1u);
    window->dissmiss();
    settleReplies();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, MallScreenTest,
                         ::testing::Values(kGiftsPhoneLandscape, kGiftsWideLandscape,
                                           kGiftsPhonePortrait, kGiftsTallPortrait),
                         gifts_testing::giftsScreenName);

// The portrait rule text beside the title runs to two lines: they lie on
// the brown band, which reaches down to the menu strip (77), so the second
// line is not cut by the strip's light backing.
class MallPortraitBandTest : public MallScreenTest {};

TEST_P(MallPortraitBandTest, RuleTextLiesOnTheBrownBand) {
  auto window = makeMall<ZRPorPropsMallView>({"11", "12", "13", "14", "15"});
  window->showWithIndex(0);
  settleReplies();
  const platform::Rect band = window->mainBg()->convertRect(
      platform::designRect(platform::DesignOrientation::Portrait, platform::Rect{212, 73, 130, 3}),
      nullptr);
  EXPECT_TRUE(platform::testing::showsColour(driver().render(2), band,
                                             platform::Color::rgb255(0x7F, 0x5F, 0x45), 0.6));
  window->dissmiss();
  settleReplies();
}

INSTANTIATE_TEST_SUITE_P(Screens, MallPortraitBandTest,
                         ::testing::Values(kGiftsPhonePortrait, kGiftsTallPortrait),
                         gifts_testing::giftsScreenName);

// Rows 2 to 4 draw their picture 1, 3 and 5 units to the right: the column
// is wide enough that none of them is cut at its right.
class MallFrameTest : public MallScreenTest {};

TEST_P(MallFrameTest, StaggeredRowsAreDrawnWhole) {
  auto window = makeMall<ZRJHPropsMallView>({"11", "12", "13", "14", "15"});
  window->showWithIndex(0);
  settleReplies();
  std::vector<platform::testing::LayoutFinding> rowFindings;
  for (auto& finding : platform::testing::checkScreenLayout(
           checkedPicture(std::string("mall-frame-") + GetParam().name + ".png", *window, {}))) {
    if (finding.subject.rfind("menu ", 0) == 0 ||
        finding.subject.find("/page_") != std::string::npos)
      rowFindings.push_back(finding);
  }
  EXPECT_TRUE(rowFindings.empty()) << platform::testing::describeFindings(rowFindings);
}

// Each tab is drawn whole, its right end closed by its border inside the
// column, so no row reads as cut by the column's edge.
TEST_P(MallFrameTest, TabsShowTheirRightBorder) {
  auto window = makeMall<ZRJHPropsMallView>({"11", "12", "13", "14", "15"});
  window->showWithIndex(0);
  settleReplies();
  const auto& column = *window->propsMenuVC()->tableView();
  // The selected first row: its border at 72 units, down the middle of the tab.
  const platform::Rect end = column.convertRect(
      platform::designRect(platform::DesignOrientation::Landscape, platform::Rect{71.5, 14, 2, 24}),
      nullptr);
  EXPECT_TRUE(platform::testing::showsColour(driver().render(2), end,
                                             platform::Color::rgb255(0x8F, 0x3E, 0x0D), 0.3));
}

INSTANTIATE_TEST_SUITE_P(Screens, MallFrameTest,
                         ::testing::Values(kGiftsPhoneLandscape, kGiftsWideLandscape),
                         gifts_testing::giftsScreenName);

}  // namespace
}  // namespace gamesdk::shop_testing
