// The design canvas rule: which side of the screen sets the scale, and
// where a window's box of the canvas's aspect lands, in both orientations.
#include "platform/ui/DesignScale.h"

#include "platform/ui/Screen.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

class DesignScaleTest : public ::testing::Test {
 protected:
  void TearDown() override { Screen::main().reset(); }

  static void useScreen(Size bounds, InterfaceOrientation orientation) {
    Screen::main().setSize(bounds);
    Screen::main().setOrientation(orientation);
    ASSERT_EQ(Screen::main().bounds().size, bounds);
  }
};

struct Case {
  const char* name;
  Size bounds;  // in the orientation under test
  double factor;
  Rect box;
};

// Landscape screens: W / H above 1.7 scales by the height.
const Case kLandscape[] = {
    {"canvas-sized phone", {667, 375}, 1, {0, 0, 667, 375}},
    {"2.16 phone", {812, 375}, 1, {72.5, 0, 667, 375}},
    {"2.16 phone, larger", {896, 414}, 414.0 / 375, {79.81, 0, 736.37, 414}},
    {"ratio exactly 1.7 takes the width branch",
     {1700, 1000},
     1700.0 / 667,
     {0, 22.11, 1700, 955.77}},
    {"4:3 tablet", {1024, 768}, 1024.0 / 667, {0, 96.14, 1024, 575.71}},
    {"between 1.7 and the canvas: wider than the screen",
     {1750, 1000},
     1000.0 / 375,
     {-14.33, 0, 1778.67, 1000}},
};

TEST_F(DesignScaleTest, LandscapeRuleTable) {
  for (const auto& c : kLandscape) {
    SCOPED_TRACE(c.name);
    useScreen(c.bounds, InterfaceOrientation::LandscapeRight);
    EXPECT_DOUBLE_EQ(scaleForLandscape(100), 100 * c.factor);
    const Rect box = windowBoxForLandscape();
    EXPECT_NEAR(box.x(), c.box.x(), 0.01);
    EXPECT_NEAR(box.y(), c.box.y(), 0.01);
    EXPECT_NEAR(box.width(), c.box.width(), 0.01);
    EXPECT_NEAR(box.height(), c.box.height(), 0.01);
    // The box always measures the whole canvas in design units.
    EXPECT_NEAR(box.width(), scaleForLandscape(667), 1e-9);
    EXPECT_NEAR(box.height(), scaleForLandscape(375), 1e-9);
  }
}

// The same screens turned upright: H / W above 1.7 scales by the width.
const Case kPortrait[] = {
    {"canvas-sized phone", {375, 667}, 1, {0, 0, 375, 667}},
    {"2.16 phone", {375, 812}, 1, {0, 72.5, 375, 667}},
    {"ratio exactly 1.7 takes the height branch",
     {1000, 1700},
     1700.0 / 667,
     {22.11, 0, 955.77, 1700}},
    {"4:3 tablet", {768, 1024}, 1024.0 / 667, {96.14, 0, 575.71, 1024}},
    {"between 1.7 and the canvas: taller than the screen",
     {1000, 1750},
     1000.0 / 375,
     {0, -14.33, 1000, 1778.67}},
};

TEST_F(DesignScaleTest, PortraitRuleTable) {
  for (const auto& c : kPortrait) {
    SCOPED_TRACE(c.name);
    useScreen(c.bounds, InterfaceOrientation::Portrait);
    EXPECT_DOUBLE_EQ(scaleForPortrait(100), 100 * c.factor);
    const Rect box = windowBoxForPortrait();
    EXPECT_NEAR(box.x(), c.box.x(), 0.01);
    EXPECT_NEAR(box.y(), c.box.y(), 0.01);
    EXPECT_NEAR(box.width(), c.box.width(), 0.01);
    EXPECT_NEAR(box.height(), c.box.height(), 0.01);
    EXPECT_NEAR(box.width(), scaleForPortrait(375), 1e-9);
    EXPECT_NEAR(box.height(), scaleForPortrait(667), 1e-9);
  }
}

TEST_F(DesignScaleTest, PortraitHeightBranchSizesEqualTheScreenRule) {
  // In the height branch the box is H / A wide and H high.
  for (const Size bounds : {Size{1000, 1700}, Size{768, 1024}, Size{600, 900}}) {
    useScreen(bounds, InterfaceOrientation::Portrait);
    const Rect box = windowBoxForPortrait();
    EXPECT_NEAR(box.width(), bounds.height / kDesignAspect, 1e-9);
    EXPECT_NEAR(box.height(), bounds.height, 1e-9);
    EXPECT_NEAR(box.x(), (bounds.width - box.width()) / 2, 1e-9);
    EXPECT_EQ(box.y(), 0);
  }
}

TEST_F(DesignScaleTest, ZeroAndNegativeDesignValuesScaleAlike) {
  useScreen({1024, 768}, InterfaceOrientation::LandscapeLeft);
  EXPECT_EQ(scaleForLandscape(0), 0);
  EXPECT_DOUBLE_EQ(scaleForLandscape(-5), -5 * 1024.0 / 667);
  useScreen({768, 1024}, InterfaceOrientation::PortraitUpsideDown);
  EXPECT_EQ(scaleForPortrait(0), 0);
  EXPECT_DOUBLE_EQ(scaleForPortrait(-5), -5 * 1024.0 / 667);
}

TEST_F(DesignScaleTest, FollowsTheScreenAtEveryCall) {
  useScreen({375, 667}, InterfaceOrientation::Portrait);
  // A landscape rule on an upright screen: 375 / 667 < 1.7, by the width.
  EXPECT_DOUBLE_EQ(scaleForLandscape(667), 375);
  EXPECT_DOUBLE_EQ(scaleForPortrait(375), 375);

  Screen::main().setOrientation(InterfaceOrientation::LandscapeLeft);
  EXPECT_DOUBLE_EQ(scaleForLandscape(667), 667);
  EXPECT_EQ(windowBoxForLandscape(), Rect(0, 0, 667, 375));
  // A portrait rule on a turned screen: 375 / 667 < 1.7, by the height.
  EXPECT_DOUBLE_EQ(scaleForPortrait(667), 375);
}

TEST_F(DesignScaleTest, ARectOfDesignUnitsScalesEachSideByItsCanvasRule) {
  // 1024 x 768 is under 1.7 : 1 both ways: landscape by the width (667),
  // portrait by the height (667) of the turned canvas.
  useScreen({1024, 768}, InterfaceOrientation::LandscapeLeft);
  const Rect units(10, 20, 300, 40);
  for (const auto orientation : {DesignOrientation::Landscape, DesignOrientation::Portrait}) {
    const auto scale = [&](double v) {
      return orientation == DesignOrientation::Landscape ? scaleForLandscape(v)
                                                         : scaleForPortrait(v);
    };
    EXPECT_DOUBLE_EQ(designScale(orientation, 7), scale(7));
    EXPECT_EQ(designRect(orientation, units), Rect(scale(10), scale(20), scale(300), scale(40)));
  }
  EXPECT_NE(designRect(DesignOrientation::Landscape, units),
            designRect(DesignOrientation::Portrait, units));
}

}  // namespace
}  // namespace platform
