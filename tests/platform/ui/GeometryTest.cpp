/*
 * Checks rectangles, affine transforms and rounded rectangles against results worked out by hand.
 * Plain rectangle arithmetic is compared exactly, while transformed points and rectangles go
 * through pointNear and rectNear, because rotation by fractions of pi leaves rounding errors. The
 * tests build their own values and share no state, so they can run in any order.
 */
#include "platform/ui/Geometry.h"

#include "UiTestSupport.h"

#include <gtest/gtest.h>

using namespace platform;
using platform::testsupport::pointNear;
using platform::testsupport::rectNear;

TEST(GeometryTest, RectEdgesAndSetOperations) {
  const Rect r{10, 20, 30, 40};
  EXPECT_EQ(r.maxX(), 40);
  EXPECT_EQ(r.maxY(), 60);
  EXPECT_EQ(r.center(), (Point{25, 40}));
  // Min edges inside, max edges outside, as the platform's containment.
  EXPECT_TRUE(r.contains(Point{10, 20}));
  EXPECT_FALSE(r.contains(Point{40, 30}));
  EXPECT_FALSE(r.contains(Point{20, 60}));
  EXPECT_EQ(Rect(-10, -10, 20, 20).standardized(), (Rect{-10, -10, 20, 20}));
  // A negative size means the origin is the far corner: x runs from 10 back to -10, so the
  // standard form starts at -10 with width 20.
  EXPECT_EQ(Rect(10, 10, -20, -20).standardized(), (Rect{-10, -10, 20, 20}));
  EXPECT_EQ(r.intersection({30, 50, 100, 100}), (Rect{30, 50, 10, 10}));
  EXPECT_TRUE(r.intersection({100, 100, 1, 1}).isEmpty());
  EXPECT_FALSE(r.intersects({40, 20, 10, 10}));  // touching edges only
  EXPECT_EQ(r.united({0, 0, 5, 5}), (Rect{0, 0, 40, 60}));
  EXPECT_EQ(r.insetBy(5, 10), (Rect{15, 30, 20, 20}));
  // The insets are top, left, bottom, right: x = 10 + 2, y = 20 + 1, width = 30 - 2 - 4, height =
  // 40 - 1 - 3.
  EXPECT_EQ(r.inset({1, 2, 3, 4}), (Rect{12, 21, 24, 36}));
  // Edges are rounded outwards, not the size: the right edge 10.7 becomes 11 and the left edge 0.5
  // becomes 0.
  EXPECT_EQ(Rect(0.5, 0.2, 10.2, 10).integral(), (Rect{0, 0, 11, 11}));
}

TEST(GeometryTest, TransformComposition) {
  struct Case {
    const char* name;
    AffineTransform t;
    Point in;
    Point out;
  };
  const Case cases[] = {
      {"quarter turn is clockwise on screen",
       AffineTransform::makeRotation(kPi / 2),
       {1, 0},
       {0, 1}},
      {"scale", AffineTransform::makeScale(2, 3), {1, 1}, {2, 3}},
      {"translation", AffineTransform::makeTranslation(5, -5), {1, 1}, {6, -4}},
      // rotated(): the rotation applies first, then the existing translation.
      {"translate then rotate",
       AffineTransform::makeTranslation(10, 0).rotated(kPi / 2),
       {1, 0},
       {10, 1}},
      // concat(): this first, then the argument.
      {"concat order",
       AffineTransform::makeTranslation(10, 0).concat(AffineTransform::makeRotation(kPi / 2)),
       {1, 0},
       {0, 11}},
      {"scaled then translated", AffineTransform::makeScale(2, 2).translated(1, 1), {1, 1}, {4, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(pointNear(c.t.apply(c.in), c.out));
    // Going back from the expected output also proves the inverse undoes the steps in reverse
    // order.
    EXPECT_TRUE(pointNear(c.t.inverted().apply(c.out), c.in));
  }
  EXPECT_TRUE(AffineTransform::makeRotation(0).isIdentity());
  EXPECT_FALSE(AffineTransform::makeScale(0, 1).isInvertible());
  // A zero scale has no inverse; inverted() then gives the identity, so callers must ask
  // isInvertible() to tell the cases apart.
  EXPECT_TRUE(AffineTransform::makeScale(0, 1).inverted().isIdentity());
}

TEST(GeometryTest, TransformedRectIsBoundingBox) {
  const Rect r{-50, -25, 100, 50};
  EXPECT_TRUE(rectNear(AffineTransform::makeRotation(kPi / 2).applyToRect(r), {-25, -50, 50, 100}));
  const double h = std::sqrt(2.0) / 2;
  EXPECT_TRUE(rectNear(AffineTransform::makeRotation(kPi / 4).applyToRect({-1, -1, 2, 2}),
                       {-2 * h, -2 * h, 4 * h, 4 * h}));
  // Mirroring swaps the left and right edges, yet the box keeps a positive width.
  EXPECT_TRUE(rectNear(AffineTransform::makeScale(-2, 1).applyToRect(r), {-100, -25, 200, 50}));
}

TEST(GeometryTest, RoundedRectContainsOnlyInsideRoundedCorners) {
  const RoundedRect rr{{0, 0, 100, 100}, RectCorner::TopLeft | RectCorner::BottomRight, {20, 20}};
  EXPECT_FALSE(rr.contains({1, 1}));    // cut off at the rounded top-left
  EXPECT_TRUE(rr.contains({99, 1}));    // top-right stays square
  EXPECT_FALSE(rr.contains({99, 99}));  // rounded bottom-right
  // The arc's centre is (20, 20); this point is about 14.1 away, within the radius of 20, while
  // (1, 1) is about 26.9 away.
  EXPECT_TRUE(rr.contains({10, 10}));   // inside the arc
  EXPECT_TRUE(rr.contains({50, 50}));
  EXPECT_FALSE(rr.contains({100, 50}));  // outside
}
