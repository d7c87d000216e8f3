/*
 * Checks the geometry of paths by numbers, and the views that draw shapes, gradients and blurs by
 * their rendered pixels or reported colours. Lengths matter because a stroke's start and end are
 * fractions of the path's length, which the trimming test covers alone and the progress bar test
 * covers as drawn. The views are rendered at scale 1, so a point in a test is also a pixel in the
 * image.
 */
#include "platform/ui/ShapeView.h"

#include "UiTestSupport.h"
#include "platform/render/Renderer.h"
#include "platform/ui/BlurEffectView.h"
#include "platform/ui/GradientView.h"

namespace platform {
namespace {

using testsupport::near;
using testsupport::UiTest;

class ShapeViewTest : public UiTest {};

TEST_F(ShapeViewTest, PathsMeasureTheirLengthAndBounds) {
  // The outline is closed: 2 * (30 + 10) = 80.
  EXPECT_TRUE(near(BezierPath::rect(Rect(0, 0, 30, 10)).length(), 80, 1e-9));
  EXPECT_EQ(BezierPath::rect(Rect(2, 3, 30, 10)).bounds(), Rect(2, 3, 30, 10));
  // A full circle of radius 10, flattened finely.
  EXPECT_TRUE(
      near(BezierPath::arc(Point(20, 20), 10, 0, 2 * kPi, true).length(), 2 * kPi * 10, 0.05));
  // Half a circle clockwise from the right goes through the bottom (y grows downwards).
  const Rect half = BezierPath::arc(Point(0, 0), 10, 0, kPi, true).bounds();
  EXPECT_TRUE(near(half.maxY(), 10, 1e-6));
  EXPECT_TRUE(near(half.minY(), 0, 1e-6));
  // The other direction passes over the top, so the same two angles give a negative minimum y.
  const Rect otherHalf = BezierPath::arc(Point(0, 0), 10, 0, kPi, false).bounds();
  EXPECT_TRUE(near(otherHalf.minY(), -10, 1e-6));

  // Half of 43 is 21.5, less than the 22 asked for. Each of the two rounded corners swaps two
  // straight pieces of 21.5 for a quarter circle, which gives the expected length further down,
  // about 811.5.
  const BezierPath rounded = BezierPath::roundedRect(
      Rect(0, 0, 43, 372), RectCorner::TopLeft | RectCorner::BottomLeft, Size(22, 22));
  EXPECT_TRUE(near(rounded.bounds().width(), 43, 1e-6));
  // The radius is clamped to half the short side.
  EXPECT_TRUE(near(rounded.length(), 2 * (43 + 372) - 4 * 21.5 + kPi * 21.5, 0.1));
}

TEST_F(ShapeViewTest, TrimsThePathForStrokeStartAndEnd) {
  const BezierPath line = [] {
    BezierPath p;
    p.moveTo(Point(0, 0));
    p.lineTo(Point(100, 0));
    return p;
  }();
  // The result is a list of point runs. The line is 100 long, so 0.25 to 0.5 is the piece from x
  // 25 to x 50.
  const auto middle = line.trimmed(0.25, 0.5);
  ASSERT_EQ(middle.size(), 1u);
  EXPECT_TRUE(testsupport::pointNear(middle[0].front(), Point(25, 0)));
  EXPECT_TRUE(testsupport::pointNear(middle[0].back(), Point(50, 0)));
  // Equal start and end leave nothing, not a run with a single point.
  EXPECT_TRUE(line.trimmed(0.6, 0.6).empty());

  // Across the corner of a rectangle's outline.
  const auto corner = BezierPath::rect(Rect(0, 0, 10, 10)).trimmed(0.2, 0.3);
  ASSERT_EQ(corner.size(), 1u);
  // The outline is 40 long and starts at the top left. 0.2 is 8 along the top edge; 0.3 is 12,
  // which is 10 to the corner and 2 down the right side.
  EXPECT_TRUE(testsupport::pointNear(corner[0].front(), Point(8, 0)));
  EXPECT_TRUE(testsupport::pointNear(corner[0].back(), Point(10, 2)));
}

TEST_F(ShapeViewTest, StrokesOnlyTheShownPartOfAProgressBar) {
  auto bar = std::make_shared<ShapeView>(Rect(0, 0, 100, 20));
  BezierPath path;
  path.moveTo(Point(0, 10));
  path.lineTo(Point(100, 10));
  bar->setPath(path);
  // Without a fill, any colour in the image comes from the stroke.
  bar->setFillColor(std::nullopt);
  bar->setStrokeColor(Color::green());
  bar->setLineWidth(8);
  // 0.4 of 100 ends the stroke at x 40, so the pixel at 20 is green and the one at 60 stays clear.
  bar->setStrokeEnd(0.4);

  const auto image = render(*bar, 1);
  EXPECT_EQ(image.pixelAt(Point(20, 10)), (Pixel{0, 255, 0, 255}));
  EXPECT_EQ(image.pixelAt(Point(60, 10)).a, 0);
  // A width of 8 around y 10 covers 6 to 14, so y 2 is outside.
  EXPECT_EQ(image.pixelAt(Point(20, 2)).a, 0);
}

TEST_F(ShapeViewTest, FillsAClosedShape) {
  auto shape = std::make_shared<ShapeView>(Rect(0, 0, 40, 40));
  shape->setPath(BezierPath::oval(Rect(0, 0, 40, 40)));
  shape->setFillColor(Color::blue());
  const auto image = render(*shape, 1);
  EXPECT_EQ(image.pixelAt(Point(20, 20)), (Pixel{0, 0, 255, 255}));
  // The corner is part of the view but outside the oval, so it stays transparent.
  EXPECT_EQ(image.pixelAt(Point(1, 1)).a, 0);
}

TEST_F(ShapeViewTest, GradientsRunBetweenTheirPoints) {
  auto gradient = std::make_shared<GradientView>(Rect(0, 0, 100, 10));
  gradient->setColors({Color::red(), Color::blue()});
  gradient->setStartPoint(Point(0, 0.5));
  gradient->setEndPoint(Point(1, 0.5));
  // Start and end are fractions of the bounds: half of the height of 10 is 5.
  EXPECT_EQ(gradient->startInBounds(), Point(0, 5));
  EXPECT_EQ(gradient->endInBounds(), Point(100, 5));
  EXPECT_EQ(gradient->colorAt(0.5), Color(0.5, 0, 0.5, 1));

  // Both stops now lie in the first fifth, so 0.1 is half way between the colours, and past 0.2
  // the last colour goes on.
  gradient->setLocations({0, 0.2});
  EXPECT_EQ(gradient->colorAt(0.1), Color(0.5, 0, 0.5, 1));
  EXPECT_EQ(gradient->colorAt(0.7), Color::blue());

  const auto image = render(*gradient, 1);
  EXPECT_GT(image.pixelAt(Point(1, 5)).r, 200);
  EXPECT_GT(image.pixelAt(Point(90, 5)).b, 200);
  EXPECT_LT(image.pixelAt(Point(90, 5)).r, 30);
}

TEST_F(ShapeViewTest, BlurViewsHoldTheirContentAndStyle) {
  auto blur = std::make_shared<BlurEffectView>(BlurEffectStyle::Dark, Rect(0, 0, 50, 50));
  auto content = blur->contentView();
  // Repeated calls must give the same view, or content added earlier would be lost.
  EXPECT_EQ(content, blur->contentView());
  EXPECT_EQ(content->frame(), Rect(0, 0, 50, 50));
  blur->setFrame(Rect(0, 0, 80, 60));
  // The content view follows the blur view's size without being told.
  EXPECT_EQ(content->frame(), Rect(0, 0, 80, 60));
  EXPECT_LT(blur->effectColor().r, 0.5);
  EXPECT_GT(BlurEffectView(BlurEffectStyle::ExtraLight).effectColor().r, 0.5);
}

}  // namespace
}  // namespace platform
