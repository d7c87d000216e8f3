// Pictures of the discount window for a reviewer (not compared): menu 4
// with its pop-over open in landscape, in both orientations on two screen
// sizes (artifacts/windows-discount/), checked for the window drawn and its
// texts on screen. The landscape window's frame (menu column, close button)
// passes the layout check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamesdk/windows/discount/ZRJHPropsDiscountView.h"
#include "platform/testing/LayoutCheck.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/TableView.h"
#include "tests/gamesdk/windows/mall/ShopWindowsFixture.h"

namespace gamesdk::shop_testing {
namespace {

class DiscountScreenTest : public ShopWindowTest,
                           public ::testing::WithParamInterface<GiftsScreen> {
 protected:
  DiscountScreenTest() : ShopWindowTest(GetParam()) {}
};

TEST_P(DiscountScreenTest, MenuFourWithItsPopOver) {
  const std::vector<std::string> menus = {"2", "3", "4", "5", "7", "18", "20"};
  const bool landscape = std::string(GetParam().name).rfind("landscape", 0) == 0;
  std::shared_ptr<GiftsWindow> window;
  if (landscape) {
    auto discount = makeDiscount<ZRJHPropsDiscountView>(menus);
    discount->showWithIndex(2);
    settleReplies();
    auto cell = discount->propsMenuVC()->tableView()->cellForRowAtIndexPath({2, 0});
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver().tap(*cell).has_value());
    window = discount;
  } else {
    window = makeDiscount<ZRPorPropsDiscountView>(menus);
    window->showWithIndex(2);
  }
  settleReplies();
  ASSERT_EQ(window->currentItem()->menu_id, "4");
  checkedPicture(std::string("discount-") + GetParam().name + ".png", *window,
                 {"menu 2", "menu 4", "menu 18"});
  // The pop-over of menu 4 lists its privileges.
  if (landscape) {
    EXPECT_TRUE(platform::testing::showsTexts(driver(), {"特权一", "特权二"},
                                              platform::testing::TextMatch::Contains));
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, DiscountScreenTest,
                         ::testing::Values(kGiftsPhoneLandscape, kGiftsWideLandscape,
                                           kGiftsPhonePortrait, kGiftsTallPortrait),
                         gifts_testing::giftsScreenName);

// The discount menus' rows are drawn whole in their column (no picture cut
// at its right), and the close button, in the panel's top right corner,
// draws clear of the panel's border.
class DiscountFrameTest : public DiscountScreenTest {};

TEST_P(DiscountFrameTest, MenuRowsAndCloseButtonSitInsideTheirFrames) {
  auto window = makeDiscount<ZRJHPropsDiscountView>({"2", "7", "18", "20"});
  window->showWithIndex(1);
  settleReplies();
  std::vector<platform::testing::LayoutFinding> frameFindings;
  for (auto& finding : platform::testing::checkScreenLayout(checkedPicture(
           std::string("discount-frame-") + GetParam().name + ".png", *window, {}))) {
    const std::string& subject = finding.subject;
    if (subject.rfind("menu ", 0) == 0 || subject.find("/page_") != std::string::npos ||
        subject.find("main_close") != std::string::npos)
      frameFindings.push_back(finding);
  }
  EXPECT_TRUE(frameFindings.empty()) << platform::testing::describeFindings(frameFindings);
}

INSTANTIATE_TEST_SUITE_P(Screens, DiscountFrameTest,
                         ::testing::Values(kGiftsPhoneLandscape, kGiftsWideLandscape),
                         gifts_testing::giftsScreenName);

}  // namespace
}  // namespace gamesdk::shop_testing
