/*
 * Checks how the day gift button looks for a given cell, orientation and claimed state, and how
 * that look is put on a real button. The table compares the look as plain values, with frames in
 * unscaled design points. The two UI tests then apply a look on a landscape screen larger than the
 * design canvas and check scaling, touches and stacking among sibling views.
 */
#include "gamesdk/activities/common/DayGiftLook.h"

#include "platform/testing/UITest.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

namespace gamesdk::activities {
namespace {

// The cell, orientation and claimed flag are the input; the remaining fields are the expected
// look. The name becomes part of the test's name, so it must be unique and free of spaces.
struct DayGiftLookCase {
  const char* name;
  DayGiftCell cell;
  platform::DesignOrientation orientation;
  bool claimed;
  std::string_view picture;
  // In design points, before any scaling to the screen.
  platform::Rect frame;
  bool touches;
  bool toFront;
};

constexpr platform::Rect dayGiftTestRect(double x, double y, double w, double h) {
  return platform::Rect{platform::Point{x, y}, platform::Size{w, h}};
}

class DayGiftLookTableTest : public ::testing::TestWithParam<DayGiftLookCase> {};

TEST_P(DayGiftLookTableTest, LookOfCellOrientationAndState) {
  const DayGiftLookCase& c = GetParam();
  const DayGiftLook look = dayGiftLook(c.cell, c.orientation, c.claimed);
  EXPECT_EQ(look.picture, c.picture);
  EXPECT_EQ(look.frame, c.frame);
  EXPECT_EQ(look.takesTouches, c.touches);
  EXPECT_EQ(look.toFront, c.toFront);
}

// For the holiday cell in landscape, claiming swaps the picture, moves and resizes the frame from
// 62 x 60 to 68 x 55, stops touches and brings the button to the front. While claimable, it comes
// to the front only in portrait.
INSTANTIATE_TEST_SUITE_P(
    Looks, DayGiftLookTableTest,
    ::testing::Values(
        // The coin shop shows the claimed look whatever the record says.
        DayGiftLookCase{"CoinShopLandscape", DayGiftCell::CoinShop,
                        platform::DesignOrientation::Landscape, false, kDayGiftClaimedPicture,
                        dayGiftTestRect(478, 305, 68, 55), false, true},
        DayGiftLookCase{"CoinShopPortrait", DayGiftCell::CoinShop,
                        platform::DesignOrientation::Portrait, false, kDayGiftClaimedPicture,
                        dayGiftTestRect(305, 470, 68, 55), false, true},
        DayGiftLookCase{"HolidayClaimableLandscape", DayGiftCell::Holiday,
                        platform::DesignOrientation::Landscape, false, kDayGiftGiftsPicture,
                        dayGiftTestRect(483, 307, 62, 60), true, false},
        DayGiftLookCase{"HolidayClaimablePortrait", DayGiftCell::Holiday,
                        platform::DesignOrientation::Portrait, false, kDayGiftGiftsPicture,
                        dayGiftTestRect(313, 465, 62, 60), true, true},
        DayGiftLookCase{"HolidayClaimedLandscape", DayGiftCell::Holiday,
                        platform::DesignOrientation::Landscape, true, kDayGiftClaimedPicture,
                        dayGiftTestRect(478, 305, 68, 55), false, true}),
    [](const ::testing::TestParamInfo<DayGiftLookCase>& info) {
      return std::string(info.param.name);
    });

// Needs the UI harness because applying a look scales by the current screen; the 414-point height
// sets that scale in landscape.
class DayGiftLookApplyTest : public platform::testing::UITest {
 protected:
  DayGiftLookApplyTest() : UITest(platform::testing::ScreenSetup::landscape({896, 414})) {}
};

// The second view is added after the button and so starts above it; without it the button would
// already be last and the move to the front would prove nothing.
TEST_F(DayGiftLookApplyTest, ClaimedLookScalesTakesNoTouchesAndComesToFront) {
  auto parent = std::make_shared<platform::View>();
  auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
  auto above = std::make_shared<platform::View>();
  parent->addSubview(button);
  parent->addSubview(above);
  // Switched on first, so that finding it off afterwards can only come from the applied look.
  button->setUserInteractionEnabled(true);

  applyDayGiftLook(
      *button, dayGiftLook(DayGiftCell::CoinShop, platform::DesignOrientation::Landscape, false),
      platform::DesignOrientation::Landscape);

  // The screen's short side over the 375 points of the design, 1.104: x 478 becomes 527.712 and
  // height 55 becomes 60.72. The tolerance only absorbs floating-point rounding.
  const double k = 414.0 / 375.0;
  EXPECT_NEAR(button->frame().origin.x, 478 * k, 1e-9);
  EXPECT_NEAR(button->frame().size.height, 55 * k, 1e-9);
  EXPECT_FALSE(button->isUserInteractionEnabled());
  // Later subviews are drawn over earlier ones, so the last one is in front.
  EXPECT_EQ(parent->subviews().back(), button);
}

// The counterpart of the test above: a look that does not ask for the front must leave the sibling
// order as it was, with the other view still last.
TEST_F(DayGiftLookApplyTest, ClaimableLandscapeLeavesStacking) {
  auto parent = std::make_shared<platform::View>();
  auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
  auto above = std::make_shared<platform::View>();
  parent->addSubview(button);
  parent->addSubview(above);

  applyDayGiftLook(*button,
                   dayGiftLook(DayGiftCell::Holiday, platform::DesignOrientation::Landscape, false),
                   platform::DesignOrientation::Landscape);

  EXPECT_TRUE(button->isUserInteractionEnabled());
  EXPECT_EQ(parent->subviews().back(), above);
}

}  // namespace
}  // namespace gamesdk::activities
