// The age badge: its start frame and picture, the drag and the edge snaps,
// and the tap.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "gamesdk/core/popups/CorePopupViews.h"
#include "gamesdk/core/popups/ZRJHFloatBallAge.h"
#include "platform/testing/UIDriver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewFrameAccess.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/core/popups/PopupTestFixture.h"

namespace gamesdk::testing {
namespace {

using namespace std::chrono_literals;
using platform::Json;
using platform::Point;
using platform::Rect;

// Expected frames and release points below are written from these two, so a distance from the
// right or bottom edge reads as kW or kH minus something.
constexpr double kW = 812;
constexpr double kH = 375;

// A landscape 812 x 375 screen: both design scales are 1 (the screen is
// wider than 1.7 : 1, so the landscape rule goes by the height).
class AgeBadgeTest : public PopupTest {
 protected:
  AgeBadgeTest() : PopupTest(platform::testing::ScreenSetup::landscape({kW, kH})) {}

  // Fills the game list that the badge's initialiser reads, so it has to run before create(). The
  // position is two comma-separated parts: 0 or 1 for the left or right side, then the y. "1,100"
  // on this screen gives x = 812 - 35 - 2 = 775 and y = 100.
  void writeSettings(const std::string& age, const std::string& position) {
    environment().writeGameList(Json{{"game_id", 101996}, {"age", age}, {"position", position}});
  }

  // Goes round the game list: frame and picture are handed to the presenter directly, so drag and
  // tap tests don't depend on the placement rule. Settling first lets the badge be laid out before
  // a gesture aims at its centre. The tap callback counts into the fixture's taps.
  std::shared_ptr<FloatBallAgePresenter> showBadge(const Rect& frame) {
    auto presenter = std::make_shared<FloatBallAgePresenter>();
    presenter->showAgeBadge(AgeBadgeSpec{frame, "ZRDAXSDK.bundle/age12"}, [this] { ++taps; });
    driver().settle();
    return presenter;
  }

  int taps = 0;
};

struct StartCase {
  const char* name;
  const char* age;
  const char* position;
  platform::EdgeInsets insets;
  // No value means the initialiser is expected to turn the position down, leaving a zero frame and
  // no picture; image is then not compared.
  std::optional<Rect> frame;
  const char* image;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in a
// failure instead of its raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

class AgeBadgeStartTest : public AgeBadgeTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AgeBadgeStartTest, TheInitialiserPlacesTheBadgeFromPositionAndTheSafeArea) {
  const auto& c = GetParam();
  // Insets and settings both have to be in place before create(), because the frame is checked
  // straight after it, with no later layout pass to correct it.
  platform::Screen::main().setSafeAreaInsets(c.insets);
  writeSettings(c.age, c.position);
  auto badge = ZRJHFloatBallAge::create();
  if (c.frame) {
    EXPECT_EQ(badge->frame(), *c.frame);
    // An assertion rather than an expectation, as the next line goes on to read the image view's
    // picture name.
    ASSERT_TRUE(badge->currentBackgroundImage());
    EXPECT_EQ(badge->backgroundImageView()->imageName(), c.image);
  } else {
    EXPECT_EQ(badge->frame(), Rect::zero());
    EXPECT_FALSE(badge->currentBackgroundImage());
  }
  // Snapping to the nearer half starts switched off, whether or not the badge got a frame.
  EXPECT_FALSE(badge->stickToScreen());
  // The main screen is shared by the whole process, so the insets are put back to zero for the
  // tests that follow.
  platform::Screen::main().setSafeAreaInsets({});
}

// The inset shifts the badge inwards from its own side: 0 + 44 = 44 on the left, 812 - 35 - 44 - 2
// = 731 on the right. The 2-point gap exists on the right only. The y stays 100 although one inset
// is 21. A position with one part or three gives no badge at all.
INSTANTIATE_TEST_SUITE_P(
    Settings, AgeBadgeStartTest,
    ::testing::Values(
        StartCase{"Left", "8", "0,100", {}, Rect{0, 100, 35, 55}, "ZRDAXSDK.bundle/age8"},
        StartCase{
            "Right", "12", "1,100", {}, Rect{kW - 35 - 2, 100, 35, 55}, "ZRDAXSDK.bundle/age12"},
        StartCase{"LeftInsideTheSafeArea",
                  "16",
                  "0,100",
                  {0, 44, 21, 44},
                  Rect{44, 100, 35, 55},
                  "ZRDAXSDK.bundle/age16"},
        StartCase{"RightInsideTheSafeArea",
                  "12",
                  "1,100",
                  {0, 44, 21, 44},
                  Rect{kW - 35 - 44 - 2, 100, 35, 55},
                  "ZRDAXSDK.bundle/age12"},
        StartCase{"AgeEighteenWearsSixteen",
                  "18",
                  "0,60",
                  {},
                  Rect{0, 60, 35, 55},
                  "ZRDAXSDK.bundle/age16"},
        StartCase{"OnePart", "12", "100", {}, std::nullopt, ""},
        StartCase{"ThreeParts", "12", "0,100,5", {}, std::nullopt, ""}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

// A 750 x 1334 portrait screen is taller than 1.7 : 1, so the portrait rule
// goes by the width: scale 2.
class AgeBadgePortraitTest : public PopupTest {
 protected:
  AgeBadgePortraitTest() : PopupTest(platform::testing::ScreenSetup::portrait({750, 1334})) {}
};

TEST_F(AgeBadgePortraitTest, TheInitialiserUsesThePortraitScale) {
  environment().writeGameList(Json{{"game_id", 101996}, {"age", "12"}, {"position", "1,100"}});
  auto badge = ZRJHFloatBallAge::create();
  // Scale 2 doubles the size to 70 x 110 and the y from 100 to 200, but the gap at the right edge
  // stays 2 points: x = 750 - 70 - 2 = 678.
  EXPECT_EQ(badge->frame(), (Rect{750 - 70 - 2, 200, 70, 110}));
}

TEST_F(AgeBadgeTest, ThePresenterPutsTheBadgeInFrontOnTheRootViewAndTellsTaps) {
  // A sibling that is already there gives the check on the last subview something to prove: the
  // badge has to land above it.
  auto cover = std::make_shared<platform::View>(Rect{0, 0, 100, 100});
  rootView()->addSubview(cover);
  auto presenter = showBadge({0, 100, 35, 55});
  auto badge = presenter->badge();
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->superview(), rootView().get());
  EXPECT_EQ(rootView()->subviews().back(), badge);
  EXPECT_EQ(badge->frame(), (Rect{0, 100, 35, 55}));
  EXPECT_EQ(badge->backgroundImageView()->imageName(), "ZRDAXSDK.bundle/age12");

  ASSERT_TRUE(driver().tap(*badge).has_value());
  EXPECT_EQ(taps, 1);

  // The driver still reports the tap on a disabled badge as made, so only the unchanged counter
  // shows that the callback was held back. Switching it on again must restore the same callback,
  // hence 2 afterwards.
  presenter->setAgeBadgeEnabled(false);
  ASSERT_TRUE(driver().tap(*badge).has_value());
  EXPECT_EQ(taps, 1);
  presenter->setAgeBadgeEnabled(true);
  ASSERT_TRUE(driver().tap(*badge).has_value());
  EXPECT_EQ(taps, 2);

  // The local badge keeps the view reachable after the presenter has let go of it, so its missing
  // superview can still be checked.
  presenter->removeAgeBadge();
  EXPECT_FALSE(badge->superview());
  EXPECT_FALSE(presenter->badge());
  presenter->removeAgeBadge();  // nothing shown: nothing happens
}

TEST_F(AgeBadgeTest, ShowingAgainReplacesTheBadge) {
  auto presenter = showBadge({0, 100, 35, 55});
  auto first = presenter->badge();
  // A second show has to take the old badge off its parent, not stack a new one on top; the search
  // by type must find exactly one. Here x = 812 - 37 = 775, the place a right-hand badge starts
  // at.
  presenter->showAgeBadge(AgeBadgeSpec{{kW - 37, 50, 35, 55}, "ZRDAXSDK.bundle/age8"}, [] {});
  EXPECT_FALSE(first->superview());
  EXPECT_EQ(driver().findAllOfType<ZRJHFloatBallAge>().size(), 1u);
}

struct DragCase {
  const char* name;
  Point release;  // where the finger lifts, in screen points
  Point origin;   // where the badge ends
};

void PrintTo(const DragCase& c, std::ostream* os) {
  *os << c.name;
}

class AgeBadgeDragTest : public AgeBadgeTest, public ::testing::WithParamInterface<DragCase> {};

// The drag begins at the badge's centre, so the centre follows the finger and the origin ends at
// the release point minus (17.5, 27.5). Released at x = 10 the origin would be -7.5 and is pulled
// to 0; released at x = 22 it is 4.5 and stays there. Each axis snaps by itself, so a corner
// release moves both. The 600 ms outlast the half-second ride.
TEST_P(AgeBadgeDragTest, ReleasedNearAnEdgeTheBadgeSnapsToIt) {
  const auto& c = GetParam();
  auto presenter = showBadge({0, 100, 35, 55});
  auto badge = presenter->badge();
  driver().drag(platform::testing::UIDriver::centerOnScreen(*badge), c.release);
  advance(600ms);

  EXPECT_DOUBLE_EQ(fba_x(*badge), c.origin.x);
  EXPECT_DOUBLE_EQ(fba_y(*badge), c.origin.y);
  EXPECT_EQ(fba_width(*badge), 35);
  EXPECT_EQ(fba_height(*badge), 55);
  // The presentation has arrived too.
  EXPECT_DOUBLE_EQ(badge->presentation().frame().x(), c.origin.x);
  EXPECT_DOUBLE_EQ(badge->presentation().frame().y(), c.origin.y);
  // A drag is no tap.
  EXPECT_EQ(taps, 0);
}

// The far edges end at 44 points from the edge whatever the badge's size;
// the near edges put its origin on the edge.
INSTANTIATE_TEST_SUITE_P(
    Releases, AgeBadgeDragTest,
    ::testing::Values(DragCase{"Middle", {400, 200}, {400 - 17.5, 200 - 27.5}},
                      DragCase{"NearTheLeft", {10, 200}, {0, 200 - 27.5}},
                      DragCase{"NearTheRight", {kW - 10, 200}, {kW - 44, 200 - 27.5}},
                      DragCase{"NearTheBottom", {400, kH - 10}, {400 - 17.5, kH - 44}},
                      DragCase{"NearTheTop", {400, 10}, {400 - 17.5, 0}},
                      DragCase{"NearTheBottomLeftCorner", {10, kH - 10}, {0, kH - 44}},
                      DragCase{"NearTheTopRightCorner", {kW - 10, 10}, {kW - 44, 0}},
                      DragCase{"JustOutsideTheLeftBand", {22, 200}, {22 - 17.5, 200 - 27.5}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST_F(AgeBadgeTest, TheSnapRidesOverHalfASecond) {
  auto presenter = showBadge({0, 100, 35, 55});
  auto badge = presenter->badge();
  // Let go with the badge's origin at 812 - 10 - 17.5 = 784.5: it rides to 768.
  driver().drag(platform::testing::UIDriver::centerOnScreen(*badge), {kW - 10, 200});
  // The frame holds the end position as soon as the finger lifts; only the presentation travels.
  // Code that reads the frame during the ride therefore sees 768 already.
  EXPECT_EQ(fba_x(*badge), kW - 44);
  // The half point of tolerance allows for a ride that has just begun. The later checks ask only
  // for a value strictly between start and end, so they don't depend on the exact timing curve.
  EXPECT_NEAR(badge->presentation().frame().x(), kW - 27.5, 0.5);
  advance(250ms);
  const double halfway = badge->presentation().frame().x();
  EXPECT_GT(halfway, kW - 44);
  EXPECT_LT(halfway, kW - 27.5);
  advance(300ms);
  EXPECT_DOUBLE_EQ(badge->presentation().frame().x(), kW - 44);
}

TEST_F(AgeBadgeTest, HalvesSnappingWorksOnlyWhenSwitchedOn) {
  auto presenter = showBadge({0, 100, 35, 55});
  auto badge = presenter->badge();
  badge->setStickToScreen(true);
  // The finger lifts at 612, in the right half but 200 points short of the edge, so it is the
  // switch that brings the badge over.
  driver().drag(platform::testing::UIDriver::centerOnScreen(*badge), {kW - 200, 200});
  advance(600ms);
  // This snap rests at 812 - 49 = 763, 5 points further in than the 768 of the edge snap.
  EXPECT_DOUBLE_EQ(fba_x(*badge), kW - 49);
}

TEST_F(AgeBadgeTest, FrameAccessorsReplaceOneComponent) {
  platform::View view(Rect{10, 20, 30, 40});
  setFba_x(view, 1);
  EXPECT_EQ(view.frame(), (Rect{1, 20, 30, 40}));
  // Three setters run before one comparison, so a setter that disturbed a component set earlier
  // would show up here.
  setFba_y(view, 2);
  setFba_width(view, 3);
  setFba_height(view, 4);
  EXPECT_EQ(view.frame(), (Rect{1, 2, 3, 4}));
  // The centre setters move the origin and keep the size: 50 - 3 / 2 = 48.5 and 60 - 4 / 2 = 58.
  setFba_centerX(view, 50);
  setFba_centerY(view, 60);
  EXPECT_EQ(view.frame(), (Rect{48.5, 58, 3, 4}));
  EXPECT_EQ(fba_centerX(view), 50);
  EXPECT_EQ(fba_centerY(view), 60);
}

}  // namespace
}  // namespace gamesdk::testing
