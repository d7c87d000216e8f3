// The floating assistant button through the UI driver: its creation, the
// release table in both orientations, the tap that opens the user centre
// and that centre's logout and close, the online-time timer on the manual
// clock against the channel stand-in, the anti-addiction cover, and the
// pictures of each look (artifacts/channel-facade/).
#include "channel/VorlinSDK.h"
#include "channel/helperbutton/KVDHelperBtn.h"
#include "channel/helperbutton/KVDImageTitleBtn.h"
#include "channel/helperbutton/VLGameOverView.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/VLImage.h"
#include "channel/usercentre/VLSuTabBarVC.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Touch.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/channel/facade/ChannelWorld.h"
#include "tests/channel/login/LoginWindowDriver.h"

#include <nlohmann/json.hpp>

namespace channel::testing {
namespace {

using platform::Point;
using platform::TouchPhase;
using platform::testing::ScreenSetup;
using platform::testing::ViewQuery;

// Insets run top, left, bottom, right. The 30 points are half the button's width of 60: a button
// centred on the right edge shows its left half, so the inset on the right squeezes the picture
// into that half. The left edge mirrors this.
const platform::EdgeInsets kRightInsets(0, 0, 0, 30);
const platform::EdgeInsets kLeftInsets(0, 30, 0, 0);
const platform::EdgeInsets kNoInsets;

// Fixture for the button tests in both orientations: it plays raw touches, reads what the button
// shows and logs in through the real login window.
class HelperButtonWorld : public ChannelWorldTest {
 protected:
  using ChannelWorldTest::ChannelWorldTest;

  // A finger that goes down at the first point, moves through the others
  // and lifts at the last.
  void touchPath(const std::vector<Point>& points) {
    // The path must hold at least one point, as front() and back() are read unchecked. The last
    // point is sent twice, as a move and as the lift. Settling after each event lets the button
    // react before the finger goes on.
    auto& app = platform::Application::shared();
    app.sendTouch(TouchPhase::Began, points.front());
    driver().settle();
    for (std::size_t i = 1; i < points.size(); ++i) {
      app.sendTouch(TouchPhase::Moved, points[i]);
      driver().settle();
    }
    app.sendTouch(TouchPhase::Ended, points.back());
    driver().settle();
    // The docking animation ends.
    advanceSeconds(1);
  }
  // A point on the visible half of the new button.
  Point grip() const {
    // On a screen 667 wide the new button spans x 637 to 697, of which 637 to 667 shows. The point
    // (652, 75) is the middle of that strip, and y 75 is half way down the frame from 30 to 120.
    const auto screen = platform::Screen::main().bounds();
    return Point(screen.width() - 15, 75);
  }
  // Gives an empty name when no picture is set, so a missing picture shows up as a failed
  // comparison instead of a null dereference.
  std::string imageName(const KVDHelperBtn& button) {
    const auto image = button.imageForState(platform::ControlState::Normal);
    return image ? image->name() : std::string();
  }
  // Null covers three cases: no root controller, nothing presented on it, and something presented
  // that is not the user centre. Tests use it both to find the centre and to prove that it did not
  // open.
  std::shared_ptr<VLSuTabBarVC> userCentre() {
    auto root = platform::Application::shared().keyWindow()->rootViewController();
    return root ? std::dynamic_pointer_cast<VLSuTabBarVC>(root->presentedViewController())
                : nullptr;
  }
  // Logs in through the facade and its login window, recording its
  // failures.
  void logIn() {
    prepareLoginThroughWindow(scenario());
    VorlinSDK::loadLoginViewResultSuccess(
        [this](const auto&, const auto&, const auto&, const auto&) { ++logins_; },
        [this](long code, const std::string& message) { failures_.emplace_back(code, message); });
    ASSERT_TRUE(passLoginWindow(ui()));
    ASSERT_TRUE(waitUntil([&] { return logins_ == 1; }));
  }

  int logins_ = 0;
  // Code and message of each failure callback, in order of arrival. A logout made in the user
  // centre arrives here too, with code -9.
  std::vector<std::pair<long, std::string>> failures_;
};

// ---- Creation -------------------------------------------------------------------------

class HelperButtonTest : public HelperButtonWorld {};

TEST_F(HelperButtonTest, IsBornHalfHiddenAtTheRightEdge) {
  auto button = KVDHelperBtn::shared();
  // With a width of 60 and x at 637 the centre is (667, 75), right on the screen edge, so half the
  // button lies outside.
  EXPECT_EQ(button->frame(), platform::Rect(637, 30, 60, 90));
  EXPECT_EQ(button->alpha(), 0.5);
  EXPECT_EQ(imageName(*button), "VLSDK.bundle/vl_suIcon_right.png");
  EXPECT_EQ(button->imageEdgeInsets(), kRightInsets);
  // Status 0 goes with a button docked half off an edge, 1 with one that is fully visible.
  EXPECT_EQ(button->status, 0);
  EXPECT_EQ(button->screenFlag, 0);
  EXPECT_EQ(button->superview(), platform::Application::shared().keyWindow().get());
  // One instance.
  EXPECT_EQ(KVDHelperBtn::shared(), button);
  // Hiding and showing are static calls that act on the one shared instance, so the pointer
  // fetched earlier sees both changes.
  KVDHelperBtn::hide();
  EXPECT_TRUE(button->isHidden());
  KVDHelperBtn::show();
  EXPECT_FALSE(button->isHidden());
}

// ---- Release table ----------------------------------------------------------------------

struct ReleaseRow {
  // One drag and the state it must leave behind. The name becomes part of the test's name, so it
  // has to be unique and may hold only letters, digits and underscores.
  const char* name;
  ScreenSetup screen;
  std::vector<Point> path;  // after the grip
  // The docking decision: 0 left, 1 top, 2 right, 3 bottom, 4 stay where released.
  std::int32_t code;
  Point centre;
  // 0.5 when docked at the left or right edge, 0.51 in the other rows. The two are compared
  // exactly, so the small difference matters.
  double alpha;
  std::int32_t status;
  const char* image;
  platform::EdgeInsets insets;
  // Zero leaves the screen's insets alone. A positive value is set together with 44 points at the
  // left and right.
  double bottomSafeArea = 0;
};

class ReleaseTest : public HelperButtonWorld, public ::testing::WithParamInterface<ReleaseRow> {
 protected:
  // The screen goes to the base constructor, so the world is set up in the row's orientation
  // before the button is created and placed.
  ReleaseTest() : HelperButtonWorld(GetParam().screen) {}
};

TEST_P(ReleaseTest, DocksAtTheNearestEdgeOrStays) {
  const auto& row = GetParam();
  // The insets are in place before the first call to shared(), so the button meets them from its
  // creation on.
  if (row.bottomSafeArea > 0)
    platform::Screen::main().setSafeAreaInsets(platform::EdgeInsets(0, 44, row.bottomSafeArea, 44));
  auto button = KVDHelperBtn::shared();
  // A drag moves the button only if the finger goes down on it, so the grip comes before the row's
  // own points.
  std::vector<Point> path = {grip()};
  path.insert(path.end(), row.path.begin(), row.path.end());
  touchPath(path);
  // The code is kept after the release and tells which edge was chosen. The centre alone would
  // not, since the safe-area row has code 0 but rests 60 points from the edge.
  EXPECT_EQ(button->btnAnimations, row.code);
  EXPECT_EQ(button->center(), row.centre);
  EXPECT_EQ(button->alpha(), row.alpha);
  EXPECT_EQ(button->status, row.status);
  EXPECT_EQ(imageName(*button), row.image);
  EXPECT_EQ(button->imageEdgeInsets(), row.insets);
  // Both drag fields must be back at rest after the lift, or the next touch would start from a
  // half-finished drag.
  EXPECT_FALSE(button->isMoving);
  EXPECT_EQ(button->touchCount, 0);
  // A drag is no tap.
  EXPECT_EQ(userCentre(), nullptr);
  EXPECT_FALSE(button->isHidden());
}

const ScreenSetup kLandscape = ScreenSetup::landscape({667, 375});
const ScreenSetup kPortrait = ScreenSetup::portrait({375, 667});
constexpr const char* kCentreImage = "VLSDK.bundle/vl_suIcon_center.png";
constexpr const char* kRightImage = "VLSDK.bundle/vl_suIcon_right.png";
constexpr const char* kLeftImage = "VLSDK.bundle/vl_suIcon_left.png";

// The last point of each path decides. Released at (640, 100), the button is 27 points from the
// right edge of 667 and docks at (667, 100). Released at (30, 20), it is near the left and the
// top; 20 is less than 30, so the top wins and the centre becomes (30, 0). Docking changes one
// coordinate and keeps the other. With a bottom safe area in landscape the left dock rests at x
// 60, fully visible.
INSTANTIATE_TEST_SUITE_P(Rows, ReleaseTest,
                         ::testing::Values(ReleaseRow{"landscape_middle",
                                                      kLandscape,
                                                      {{500, 150}, {300, 200}},
                                                      4,
                                                      {300, 200},
                                                      0.51,
                                                      1,
                                                      kCentreImage,
                                                      kNoInsets},
                                           ReleaseRow{"landscape_right",
                                                      kLandscape,
                                                      {{500, 150}, {640, 100}},
                                                      2,
                                                      {667, 100},
                                                      0.5,
                                                      0,
                                                      kRightImage,
                                                      kRightInsets},
                                           ReleaseRow{"landscape_top",
                                                      kLandscape,
                                                      {{500, 150}, {30, 20}},
                                                      1,
                                                      {30, 0},
                                                      0.51,
                                                      0,
                                                      kCentreImage,
                                                      kNoInsets},
                                           ReleaseRow{"landscape_bottom",
                                                      kLandscape,
                                                      {{500, 150}, {300, 350}},
                                                      3,
                                                      {300, 375},
                                                      0.51,
                                                      0,
                                                      kCentreImage,
                                                      kNoInsets},
                                           ReleaseRow{"landscape_left",
                                                      kLandscape,
                                                      {{500, 150}, {30, 200}},
                                                      0,
                                                      {0, 200},
                                                      0.5,
                                                      0,
                                                      kLeftImage,
                                                      kLeftInsets},
                                           ReleaseRow{"landscape_left_safe_area",
                                                      kLandscape,
                                                      {{500, 150}, {30, 200}},
                                                      0,
                                                      {60, 200},
                                                      0.51,
                                                      1,
                                                      kCentreImage,
                                                      kNoInsets,
                                                      21},
                                           // Docked at the top of a portrait screen it stays fully
                                           // visible and counts as not docked.
                                           ReleaseRow{"portrait_top",
                                                      kPortrait,
                                                      {{200, 300}, {200, 30}},
                                                      4,
                                                      {200, 60},
                                                      0.51,
                                                      1,
                                                      kCentreImage,
                                                      kNoInsets},
                                           ReleaseRow{"portrait_middle",
                                                      kPortrait,
                                                      {{200, 300}, {200, 400}},
                                                      4,
                                                      {200, 400},
                                                      0.51,
                                                      1,
                                                      kCentreImage,
                                                      kNoInsets},
                                           ReleaseRow{"portrait_left",
                                                      kPortrait,
                                                      {{200, 300}, {30, 300}},
                                                      0,
                                                      {0, 300},
                                                      0.5,
                                                      0,
                                                      kLeftImage,
                                                      kLeftInsets},
                                           // Portrait ignores the safe area at the left edge.
                                           ReleaseRow{"portrait_left_safe_area",
                                                      kPortrait,
                                                      {{200, 300}, {30, 300}},
                                                      0,
                                                      {0, 300},
                                                      0.5,
                                                      0,
                                                      kLeftImage,
                                                      kLeftInsets,
                                                      34},
                                           ReleaseRow{"portrait_right",
                                                      kPortrait,
                                                      {{200, 300}, {350, 300}},
                                                      2,
                                                      {375, 300},
                                                      0.5,
                                                      0,
                                                      kRightImage,
                                                      kRightInsets},
                                           ReleaseRow{"portrait_bottom",
                                                      kPortrait,
                                                      {{200, 300}, {200, 650}},
                                                      3,
                                                      {200, 667},
                                                      0.51,
                                                      0,
                                                      kCentreImage,
                                                      kNoInsets}),
                         [](const auto& info) { return std::string(info.param.name); });

// Near a side edge the distance to the top or bottom is compared with the distance to that side,
// and the smaller one wins. Away from both sides only the top and bottom count. The limit of 60 is
// inclusive at the sides and exclusive at the top and bottom: x 60 still docks left, while y 60
// stays.
TEST_F(HelperButtonTest, TheEdgeRulesApplyInTheirOrder) {
  auto button = KVDHelperBtn::shared();
  struct Row {
    Point centre;
    std::int32_t code;
  };
  // 667 x 375: r = 667 - x, b = 375 - y.
  const Row rows[] = {
      {{640, 370}, 3},                                   // near the right: b 5 < r 27
      {{640, 10}, 1},                                    // near the right: y 10 < r 27
      {{607, 200}, 2},                                   // r exactly 60
      {{50, 40}, 1},                                     // near the left: y < x
      {{50, 340}, 3},                                    // near the left: x > b 35
      {{60, 200}, 0},                                    // x exactly 60
      {{300, 316}, 3},                                   // b 59
      {{300, 59}, 1},  {{300, 60}, 4}, {{300, 315}, 4},  // b exactly 60
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.centre.x << "," << row.centre.y);
    // The decision is read from the centre alone, so it can be asked without a touch. This puts
    // the button exactly on the limits, one point apart, such as y 59 against y 60.
    button->setCenter(row.centre);
    EXPECT_EQ(button->checkingDirection(), row.code);
  }
}

// Becoming fully visible moves a centre that lies on an edge 60 points inwards. That leaves a gap
// of 30 points at a side, where half the width is 30, and 15 at the top or bottom, where half the
// height is 45.
TEST_F(HelperButtonTest, AFullyVisibleButtonIsPulledOffTheEdgeItTouches) {
  auto button = KVDHelperBtn::shared();
  struct Row {
    Point centre;
    std::int32_t status;
    Point expected;
  };
  // The two axes are corrected independently, so the corner (0, 0) ends at (60, 60). Status 0
  // leaves a docked button alone, and a centre that touches no edge stays as it is.
  const Row rows[] = {
      {{0, 200}, 1, {60, 200}},    {{667, 200}, 1, {607, 200}}, {{300, 375}, 1, {300, 315}},
      {{300, 0}, 1, {300, 60}},    {{0, 0}, 1, {60, 60}},       {{0, 200}, 0, {0, 200}},
      {{300, 200}, 1, {300, 200}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.centre.x << "," << row.centre.y);
    // The centre is placed first, because the status decides what becomes of it. Rows two to five
    // set 1 over 1, so the pull must also happen when the value does not change.
    button->setCenter(row.centre);
    button->setStatus(row.status);
    EXPECT_EQ(button->center(), row.expected);
  }
}

TEST_F(HelperButtonTest, TheGlideTakesItsDistanceAtSixHundredPointsASecond) {
  auto button = KVDHelperBtn::shared();
  // The way is 300 across and 400 down, a straight line of 500 points, and 500 / 600 gives 0.83 s.
  button->setCenter(Point(100, 100));
  button->starMoveToCenter(Point(400, 500));  // 500 points: 0.83 s
  // The centre takes its final value at once, while the presentation shows where the button is
  // drawn. Code that reads the centre during a glide therefore sees the target.
  EXPECT_EQ(button->center(), Point(400, 500));
  advanceSeconds(0.8);
  // At 0.8 s the glide is still short of its target and at 0.85 s it has arrived, which brackets
  // the duration from both sides.
  EXPECT_NE(button->presentation().position, Point(400, 500));
  advanceSeconds(0.05);
  EXPECT_EQ(button->presentation().position, Point(400, 500));
}

TEST_F(HelperButtonTest, OnlyTheButtonsOwnTouchMovesIt) {
  auto button = KVDHelperBtn::shared();
  const Point before = button->center();
  // The finger goes down in the middle of the screen, far from the button's left border at 637.
  // Later moves of a touch that began elsewhere must not reach the button or its counter.
  touchPath({{300, 200}, {320, 220}, {400, 260}});
  EXPECT_EQ(button->center(), before);
  EXPECT_EQ(button->touchCount, 0);
}

// ---- Tap and the user centre ---------------------------------------------------------

TEST_F(HelperButtonTest, ADragWithinThirtyPointsIsATapThatOpensTheUserCentre) {
  logIn();
  auto button = KVDHelperBtn::shared();
  // On the default screen this is (652, 75), 15 points from the centre. The farthest point of the
  // path, (645, 80), is about 22.6 points away, so even with three moves in between the lift
  // counts as a tap.
  const Point g = grip();
  // The centre is (667, 75): every point stays within 30 points of it.
  touchPath({g, {g.x - 3, g.y + 3}, {g.x - 7, g.y + 5}, {g.x - 7, g.y + 5}});
  // The button gives way while the user centre is open and returns when the centre is closed.
  EXPECT_TRUE(button->isHidden());
  auto centre = userCentre();
  ASSERT_NE(centre, nullptr);
  EXPECT_EQ(centre->modalPresentationStyle(), platform::ModalPresentationStyle::FullScreen);
  EXPECT_NE(driver().find(ViewQuery::text("我的优惠券").onlyVisible()), nullptr);
}

TEST_F(HelperButtonTest, TheUserCentresLogoutReachesTheGameOnceAndStopsTheTimer) {
  logIn();
  auto button = KVDHelperBtn::shared();
  // Nothing here calls startTimer, so the login itself must have started the timer.
  ASSERT_NE(button->timer(), nullptr);
  // Held weakly so the test does not keep the timer alive. Once it has expired, no owner is left,
  // which says more than the button having dropped its own pointer.
  std::weak_ptr<platform::RepeatingTimer> running = button->timer();
  // Opens the centre directly, without the touch handling that the tap test covers. The second
  // that follows gives the presentation time to finish.
  button->doShowHelperVC();
  advanceSeconds(1);
  // The logout button may lie below the visible part of the page, and the tap accepts visible
  // views only. The page is scrolled to its end and laid out again so that the button has its new
  // place. Without such a scroll view the step is skipped.
  if (auto mineScroll = std::dynamic_pointer_cast<platform::ScrollView>(
          driver().find(platform::testing::ViewQuery::accessibilityId("mine_scroll")))) {
    mineScroll->setContentOffset(mineScroll->maximumContentOffset());
    driver().layout();
  }
  ASSERT_TRUE(driver().tap(ViewQuery::text("退出登录").onlyVisible()).has_value());
  advanceSeconds(1);
  // Exactly one callback is expected, so a logout passed on twice fails here as well.
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_EQ(failures_[0], std::make_pair(-9L, std::string("注销")));
  EXPECT_EQ(button->timer(), nullptr);
  EXPECT_TRUE(running.expired());
  EXPECT_TRUE(button->isHidden());
  EXPECT_EQ(ShareVale::sharedInstance().loginStyle(), 2u);
  EXPECT_EQ(userCentre(), nullptr);
  // 250 seconds hold two full periods of 120, so a timer that had survived the logout would have
  // reported twice by now.
  advanceSeconds(250);
  settleNetwork();
  EXPECT_TRUE(requests("login/setTime").empty());
}

TEST_F(HelperButtonTest, ALogoutWithoutAFailureCallbackOnlyStopsTheTimer) {
  // No login runs in this test, so no failure callback is handed to the facade. The user name and
  // the timer, which logIn would otherwise bring, are set by hand. The logout has to get by
  // without a callback and still stop the timer and keep the button hidden.
  ShareVale::sharedInstance().setUserName(std::string("demo_player"));
  auto button = KVDHelperBtn::shared();
  button->startTimer();
  button->doShowHelperVC();
  advanceSeconds(1);
  if (auto mineScroll = std::dynamic_pointer_cast<platform::ScrollView>(
          driver().find(platform::testing::ViewQuery::accessibilityId("mine_scroll")))) {
    mineScroll->setContentOffset(mineScroll->maximumContentOffset());
    driver().layout();
  }
  ASSERT_TRUE(driver().tap(ViewQuery::text("退出登录").onlyVisible()).has_value());
  advanceSeconds(1);
  EXPECT_EQ(button->timer(), nullptr);
  EXPECT_TRUE(button->isHidden());
}

TEST_F(HelperButtonTest, ClosingTheUserCentreBringsTheButtonBackUnlessSwitchedOff) {
  for (const bool switchedOff : {false, true}) {
    SCOPED_TRACE(switchedOff);
    // The switch is set before the centre opens. Both passes use the same shared button: the first
    // ends with it visible, the second with it still hidden.
    ShareVale::sharedInstance().isHideSuspend = switchedOff;
    auto button = KVDHelperBtn::shared();
    button->doShowHelperVC();
    advanceSeconds(1);
    ASSERT_TRUE(button->isHidden());
    // The Mine page's back button closes the centre.
    ASSERT_TRUE(driver().tap(ViewQuery::accessibilityId("mine_close").onlyVisible()).has_value());
    advanceSeconds(1);
    EXPECT_EQ(userCentre(), nullptr);
    // Hidden after closing exactly when the switch is on. The check above that the button was
    // hidden while the centre was open shows that the first pass really brings it back.
    EXPECT_EQ(button->isHidden(), switchedOff);
    EXPECT_TRUE(failures_.empty());
  }
}

// ---- Online-time timer ------------------------------------------------------------------

class OnlineTimeTest : public HelperButtonWorld {
 protected:
  // The base sets up the world first. The stored name is then what the reports must carry in their
  // field n.
  void SetUp() override {
    HelperButtonWorld::SetUp();
    ShareVale::sharedInstance().setUserName(std::string("demo_player"));
  }
  std::size_t reportsAfter(double seconds) {
    advanceSeconds(seconds);
    settleNetwork();
    return requests("login/setTime").size();
  }
};

TEST_F(OnlineTimeTest, ReportsEveryHundredAndTwentySecondsAfterTheStart) {
  auto button = KVDHelperBtn::shared();
  button->startTimer();
  // Starting sends nothing by itself. The totals are read at 0, 119, 120, 239 and 240 seconds, one
  // second either side of each tick, so a period that is off by a second fails.
  EXPECT_EQ(reportsAfter(0), 0u);
  EXPECT_EQ(reportsAfter(119), 0u);
  EXPECT_EQ(reportsAfter(1), 1u);
  EXPECT_EQ(reportsAfter(119), 1u);
  EXPECT_EQ(reportsAfter(1), 2u);
  const auto sent = requests("login/setTime");
  EXPECT_EQ(sent[0].bodyField("n"), std::optional<std::string>("demo_player"));
  EXPECT_EQ(sent[0].bodyField("g"), std::optional<std::string>("101996"));
  // An ordinary reply changes nothing.
  EXPECT_EQ(driver().findOfType<VLGameOverView>(), nullptr);
  EXPECT_TRUE(button->timer()->isRunning());
}

TEST_F(OnlineTimeTest, ASecondStartReplacesTheRunningTimer) {
  auto button = KVDHelperBtn::shared();
  button->startTimer();
  EXPECT_EQ(reportsAfter(60), 0u);
  // Restarted at 60 s, so the ticks fall at 180 and 300 s. Had the first timer survived, its tick
  // at 120 s would break the zero that follows.
  button->startTimer();
  EXPECT_EQ(reportsAfter(60), 0u);  // the first timer's 120 s
  EXPECT_EQ(reportsAfter(60), 1u);  // the second's
  EXPECT_EQ(reportsAfter(120), 2u);
}

TEST_F(OnlineTimeTest, TimeUsedUpCoversEverythingAndStopsTheReports) {
  // The numeric code -2 is the answer that ends play. It is set before the timer's first tick so
  // that the first report already receives it.
  replyWith("login/setTime", platform::Json{{"z", -2}, {"b", "今日游戏时长已用完"}});
  auto button = KVDHelperBtn::shared();
  button->startTimer();
  advanceSeconds(120);
  // The cover appears only once the reply has been handled, which may come after the clock has
  // reached the tick, hence the wait.
  ASSERT_TRUE(waitUntil([&] { return driver().findOfType<VLGameOverView>() != nullptr; }));
  EXPECT_NE(driver().find(ViewQuery::text("防沉迷提示").onlyVisible()), nullptr);
  // The reference stays, cancelled.
  ASSERT_NE(button->timer(), nullptr);
  EXPECT_FALSE(button->timer()->isRunning());
  // 480 seconds would hold four more ticks, but the total stays at the one report that brought the
  // refusal.
  EXPECT_EQ(reportsAfter(480), 1u);
  // Every touch lands on the cover, the button's included.
  auto cover = driver().findOfType<VLGameOverView>();
  EXPECT_EQ(cover->frame(), platform::Screen::main().bounds());
  // The grip lies on the button, yet the view hit there must be the cover or something inside it.
  const auto hit = platform::Application::shared().hitTest(grip());
  ASSERT_NE(hit, nullptr);
  EXPECT_TRUE(hit->isDescendantOf(cover.get()));
  // Moving 5 points would count as a tap if it reached the button, and the user centre would open.
  touchPath({grip(), {grip().x - 5, grip().y}});
  EXPECT_EQ(userCentre(), nullptr);
}

TEST_F(OnlineTimeTest, OtherRefusalsAndFailuresKeepTheRhythm) {
  struct Row {
    const char* name;
    std::optional<platform::Json> reply;
  };
  // Three answers that must not end play: the number 0, a negative code given as text instead of a
  // number, and a connection dropped without a reply.
  const Row rows[] = {{"z_zero", platform::Json{{"z", 0}, {"b", "x"}}},
                      {"z_text", platform::Json{{"z", "-3"}, {"b", "x"}}},
                      {"dropped", std::nullopt}};
  auto button = KVDHelperBtn::shared();
  button->startTimer();
  // Grows by one per row. A dropped report must be neither repeated at once nor allowed to stop
  // the next, so each 120 seconds add exactly one request.
  std::size_t expected = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.reply) {
      replyWith("login/setTime", *row.reply);
    } else {
      replyWith("login/setTime", devserver::Reply::drop());
    }
    EXPECT_EQ(reportsAfter(120), ++expected);
    EXPECT_EQ(driver().findOfType<VLGameOverView>(), nullptr);
    EXPECT_TRUE(button->timer()->isRunning());
  }
}

// ---- The cover and the image-above-title button --------------------------------------

TEST_F(HelperButtonTest, TheCoverLaysOutItsBox) {
  auto cover = VLGameOverView::initWithFrame(platform::Rect(0, 0, 667, 375));
  ui().show(cover);
  EXPECT_EQ(cover->backgroundColor(), platform::Color(0, 0, 0, 0.2));
  ASSERT_EQ(cover->subviews().size(), 1u);
  const auto box = cover->subviews()[0];
  // Centred in the cover: (667 - 300) / 2 is 183.5 and (375 - 300) / 2 is 37.5.
  EXPECT_EQ(box->frame(), platform::Rect(183.5, 37.5, 300, 300));
  EXPECT_EQ(box->cornerRadius(), 8);
  // The order of the subviews is part of the check: title first, message second. at() throws if
  // one is missing, and a view of another type gives null, which the ASSERT below catches.
  auto title = std::dynamic_pointer_cast<platform::Label>(box->subviews().at(0));
  auto message = std::dynamic_pointer_cast<platform::Label>(box->subviews().at(1));
  ASSERT_TRUE(title && message);
  EXPECT_EQ(title->text(), "防沉迷提示");
  // The title is checked by its centre, half the box width of 300, since its own width follows
  // from the text.
  EXPECT_DOUBLE_EQ(title->center().x, 150);
  EXPECT_EQ(title->frame().y(), 15);
  EXPECT_EQ(message->frame(), platform::Rect(25, 100, 250, 100));
  EXPECT_EQ(message->textColor(), platform::Color(1, 0, 0));
}

TEST_F(HelperButtonTest, TheImageTitleButtonPutsItsPictureAboveItsTitle) {
  auto button = std::make_shared<KVDImageTitleBtn>(platform::Rect(100, 100, 80, 80));
  button->setImage(VLImage::imageWithColor(platform::Color(0, 0, 1)),
                   platform::ControlState::Normal);
  button->setTitle("客服", platform::ControlState::Normal);
  ui().show(button);
  // The picture's frame is filled in by layout, so its size can be read only after this pass.
  button->layoutIfNeeded();
  const auto image = button->imageView()->frame().size;
  const auto title = button->titleLabel()->intrinsicContentSize();
  ASSERT_GT(title.width, 0);
  // Called by hand because the button was made in code and not loaded from a nib. It derives the
  // insets from the picture and title as they are now, so both must be set before it.
  button->awakeFromNib();
  // Negative insets push outwards. The title goes left by the picture's width and down by its
  // height plus a gap of 5: a 20 x 20 picture gives (0, -20, -25, 0). The picture moves up and
  // right by the title's size in the same way.
  EXPECT_EQ(button->titleEdgeInsets(),
            platform::EdgeInsets(0, -image.width, -(image.height + 5), 0));
  EXPECT_EQ(button->imageEdgeInsets(),
            platform::EdgeInsets(-(title.height + 5), 0, 0, -title.width));
  // The insets take effect at the next layout, so the positions are compared after another pass.
  button->setNeedsLayout();
  button->layoutIfNeeded();
  EXPECT_LT(button->imageView()->frame().midY(), button->titleLabel()->frame().midY());
}

// ---- Pictures -----------------------------------------------------------------------------

struct PictureScreen {
  const char* name;
  ScreenSetup setup;
};

class HelperButtonPictureTest : public HelperButtonWorld,
                                public ::testing::WithParamInterface<PictureScreen> {
 protected:
  HelperButtonPictureTest() : HelperButtonWorld(GetParam().setup) {}
  // Adds the screen's name to the picture's, such as "game-over-portrait", so the two orientations
  // do not overwrite each other.
  std::string named(const char* what) { return std::string(what) + "-" + GetParam().name; }
};

TEST_P(HelperButtonPictureTest, EachLook) {
  auto button = KVDHelperBtn::shared();
  snapshot(named("helper-button-right"), *button);

  // Mid-drag: the finger is still down.
  auto& app = platform::Application::shared();
  const auto screen = platform::Screen::main().bounds();
  const Point middle(screen.width() / 2, screen.height() / 2);
  // Sent one by one instead of through touchPath, which would lift the finger. The first move
  // already ends about 68 points from the centre, too far for a tap.
  app.sendTouch(TouchPhase::Began, grip());
  app.sendTouch(TouchPhase::Moved, Point(grip().x - 40, grip().y + 40));
  app.sendTouch(TouchPhase::Moved, middle);
  advanceSeconds(1);
  EXPECT_EQ(button->alpha(), 0.51);
  snapshot(named("helper-button-dragging"), *button);
  // With x at 30 and y at half the screen height, the left edge is the nearest in both
  // orientations, so one path serves both screens.
  app.sendTouch(TouchPhase::Moved, Point(30, middle.y));
  app.sendTouch(TouchPhase::Ended, Point(30, middle.y));
  advanceSeconds(1);
  EXPECT_EQ(imageName(*button), "VLSDK.bundle/vl_suIcon_left.png");
  snapshot(named("helper-button-left"), *button);

  ShareVale::sharedInstance().setUserName(std::string("demo_player"));
  button->doShowHelperVC();
  advanceSeconds(1);
  auto centre = app.keyWindow()->rootViewController()->presentedViewController();
  ASSERT_NE(centre, nullptr);
  snapshot(named("user-centre"), *centre->view(), {"我的优惠券"});
  // The user centre is closed again before the cover is added to the window, so the two looks do
  // not mix.
  ASSERT_TRUE(driver().tap(ViewQuery::accessibilityId("mine_close").onlyVisible()).has_value());
  advanceSeconds(1);

  auto gameOver = VLGameOverView::initWithFrame(screen);
  app.keyWindow()->addSubview(gameOver);
  snapshot(named("game-over"), *gameOver, {"防沉迷提示", "未成年玩家"});
}

INSTANTIATE_TEST_SUITE_P(Screens, HelperButtonPictureTest,
                         ::testing::Values(PictureScreen{"landscape", kLandscape},
                                           PictureScreen{"portrait", kPortrait}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace channel::testing
