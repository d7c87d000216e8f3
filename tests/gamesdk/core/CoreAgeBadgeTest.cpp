// The age badge: where it starts, which picture it wears, when it is shown
// and taken away, and what a tap fetches.
#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <nlohmann/json.hpp>

#include "devserver/lib/Scenario.h"
#include "gamesdk/core/CoreAgeBadge.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Screen.h"
#include "tests/gamesdk/core/CoreEntityFixture.h"

namespace gamesdk::testing {
namespace {

using namespace std::chrono_literals;
using devserver::Reply;
using platform::Json;
using platform::Rect;

// One position text and the frame expected from it; a frame of nullopt means that startSpec gives
// no badge for that text.
struct StartCase {
  const char* name;
  const char* position;
  platform::EdgeInsets insets;
  std::optional<Rect> frame;
};

// GoogleTest finds this by argument lookup and prints the case name on a failure instead of the
// raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

// A landscape screen of 812 x 375 points: the design scale is 1.
class CoreAgeBadgeStartTest : public CoreEntityTest,
                              public ::testing::WithParamInterface<StartCase> {};

// The insets are set on the main screen before startSpec is called, because it takes no screen
// argument and reads them from there. Whether a frame exists is asserted before the frame is
// compared, so a refused position does not reach the dereference.
TEST_P(CoreAgeBadgeStartTest, StartsAtItsSideAndHeight) {
  const StartCase& c = GetParam();
  platform::Screen::main().setSafeAreaInsets(c.insets);
  const auto spec = CoreAgeBadge::startSpec("12", c.position);
  ASSERT_EQ(spec.has_value(), c.frame.has_value());
  if (spec) {
    EXPECT_EQ(spec->frame, *c.frame);
  }
}

// The text is "side,height". Side 0 starts at the left inset; the other sides tried start at the
// right, 2 points in from the inset: 812 - 35 - 2 = 775, or 731 with an inset of 44. A height of
// "12.9" is cut to 12, not rounded to 13. Fewer or more than two parts give no badge, which also
// covers the "(null)" text of an absent position.
INSTANTIATE_TEST_SUITE_P(
    Positions, CoreAgeBadgeStartTest,
    ::testing::Values(
        StartCase{"Left", "0,100", {}, Rect{0, 100, 35, 55}},
        StartCase{"Right", "1,100", {}, Rect{812 - 35 - 2, 100, 35, 55}},
        StartCase{"AnyOtherSideIsRight", "left,40", {}, Rect{775, 40, 35, 55}},
        StartCase{"LeftInset", "0,100", {0, 44, 21, 44}, Rect{44, 100, 35, 55}},
        StartCase{"RightInset", "1,100", {0, 44, 21, 44}, Rect{812 - 35 - 44 - 2, 100, 35, 55}},
        StartCase{"HeightTakesItsInteger", "0,12.9", {}, Rect{0, 12, 35, 55}},
        StartCase{"OnePart", "100", {}, std::nullopt},
        StartCase{"ThreeParts", "0,100,5", {}, std::nullopt},
        StartCase{"Missing", "(null)", {}, std::nullopt}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

// The screen has to be chosen in the constructor, because the base fixture builds its UI harness
// there, before SetUp runs.
class CoreAgeBadgePortraitTest : public CoreEntityTest {
 protected:
  CoreAgeBadgePortraitTest()
      : CoreEntityTest(platform::testing::ScreenSetup::portrait({375, 812})) {}
};

// Two scales meet in one frame: width, height and thus x follow the portrait scale, while y
// follows the landscape one. Using a single scale for the whole frame would move the badge up or
// down in portrait.
TEST_F(CoreAgeBadgePortraitTest, TheHeightUsesTheLandscapeScaleInPortraitToo) {
  const auto spec = CoreAgeBadge::startSpec("8", "1,100");
  ASSERT_TRUE(spec.has_value());
  using platform::DesignOrientation;
  EXPECT_EQ(spec->frame.size,
            (platform::Size{platform::designScale(DesignOrientation::Portrait, 35),
                            platform::designScale(DesignOrientation::Portrait, 55)}));
  EXPECT_DOUBLE_EQ(spec->frame.y(), platform::designScale(DesignOrientation::Landscape, 100));
  EXPECT_DOUBLE_EQ(spec->frame.x(),
                   375 - platform::designScale(DesignOrientation::Portrait, 35) - 2);
}

// Ages 8 and 12 have pictures of their own; the other texts tried, "18" and the "(null)" of an
// absent age among them, fall back to the picture for 16.
TEST(CoreAgeBadgeImageTest, EachAgeHasItsPicture) {
  EXPECT_EQ(CoreAgeBadge::imageNameForAge("8"), "ZRDAXSDK.bundle/age8");
  EXPECT_EQ(CoreAgeBadge::imageNameForAge("12"), "ZRDAXSDK.bundle/age12");
  EXPECT_EQ(CoreAgeBadge::imageNameForAge("16"), "ZRDAXSDK.bundle/age16");
  EXPECT_EQ(CoreAgeBadge::imageNameForAge("18"), "ZRDAXSDK.bundle/age16");
  EXPECT_EQ(CoreAgeBadge::imageNameForAge("(null)"), "ZRDAXSDK.bundle/age16");
}

// Launches the core with a game list that holds an age and a position, which a badge needs. The
// list is written before the launch so that it is in place whenever the core reads it.
class CoreAgeBadgeTest : public CoreEntityTest {
 protected:
  void SetUp() override {
    CoreEntityTest::SetUp();
    environment().writeGameList({{"game_id", 101996}, {"age", 8}, {"position", "0,100"}});
    launch();
  }

  // Starts a login and then runs what this put on the main queue, so the badge can be checked
  // straight afterwards without waiting.
  void startLogin() {
    core().zrjh_lightLoginStart();
    platform::mainQueue()->runPending();
  }
};

// The count of showAgeBadge calls tells a badge that stayed from one that was shown anew: it is
// still 1 after a second login start, and goes to 2 once the role report has removed the first
// badge.
TEST_F(CoreAgeBadgeTest, ALoginStartShowsOneBadgeUntilTheRoleReport) {
  startLogin();
  ASSERT_TRUE(popups().ageBadge().has_value());
  EXPECT_EQ(popups().ageBadge()->imageName, "ZRDAXSDK.bundle/age8");
  EXPECT_EQ(popups().ageBadge()->frame, (Rect{0, 100, 35, 55}));

  clock().advance(3s);
  startLogin();
  EXPECT_EQ(popups().count("showAgeBadge"), 1u);

  // The role report takes it away, whatever the report's fate.
  core().zrjh_superRoleUpdate("not a role");
  EXPECT_FALSE(popups().ageBadge().has_value());

  clock().advance(3s);
  startLogin();
  EXPECT_EQ(popups().count("showAgeBadge"), 2u);
}

// The list is rewritten after SetUp has launched with a position, so the test also shows that the
// position is taken from the list as it stands at the login start, not kept from the launch.
TEST_F(CoreAgeBadgeTest, NoBadgeWithoutAPosition) {
  environment().writeGameList({{"game_id", 101996}, {"age", 8}});
  startLogin();
  EXPECT_EQ(popups().count("showAgeBadge"), 0u);
}

// A tap disables the badge until its request is answered, so a second tap is refused and cannot
// send a second request. The reply frees it again; here that is checked after the notice has been
// shown.
TEST_F(CoreAgeBadgeTest, ATapShowsTheAgeNoticeAndTakesTapsAgainAtTheReply) {
  startLogin();
  ASSERT_TRUE(popups().tapAgeBadge());
  EXPECT_FALSE(popups().ageBadgeEnabled());
  EXPECT_FALSE(popups().tapAgeBadge());

  // The notice comes from the operations server, so the wait names that server instead of the
  // default one.
  const auto notice = waitForRequest("/notice/index", 1, "operations");
  ASSERT_TRUE(notice.has_value());
  EXPECT_EQ(notice->target, "/notice/index?game_id=101996&platform_id=256");
  ASSERT_TRUE(waitUntil([&] { return popups().notices().size() == 1; }));
  EXPECT_EQ(popups().notices().front().title, "健康游戏忠告");
  EXPECT_EQ(popups().notices().front().content, "适度游戏益脑");
  EXPECT_TRUE(popups().ageBadgeEnabled());
}

// A reply to the notice request that should not lead to a notice.
struct TapReplyCase {
  const char* name;
  Reply reply;
};

void PrintTo(const TapReplyCase& c, std::ostream* os) {
  *os << c.name;
}

// Takes its SetUp from CoreAgeBadgeTest, so each reply is tried against a launched core with a
// badge position.
class CoreAgeBadgeTapTest : public CoreAgeBadgeTest,
                            public ::testing::WithParamInterface<TapReplyCase> {};

// The reply is scripted before the tap and takes the place of the fixture's default for this
// route. The wait for the freed badge comes before the check on notices: looked at earlier, the
// empty list might only mean that the answer had not been handled yet.
TEST_P(CoreAgeBadgeTapTest, OtherAnswersShowNothingButFreeTheBadge) {
  scenario().on("operations", "GET", "/notice/index").reply(GetParam().reply);
  startLogin();
  ASSERT_TRUE(popups().tapAgeBadge());
  ASSERT_TRUE(waitForRequest("/notice/index", 1, "operations").has_value());
  ASSERT_TRUE(waitUntil([&] { return popups().ageBadgeEnabled(); }));
  EXPECT_TRUE(popups().notices().empty());
}

// One case for each way an answer can fail: JSON with a code other than 200, a body that is not
// JSON, and a connection that ends without a reply.
INSTANTIATE_TEST_SUITE_P(
    Replies, CoreAgeBadgeTapTest,
    ::testing::Values(TapReplyCase{"OtherCode", Reply::json({{"code", 500}, {"msg", "x"}})},
                      TapReplyCase{"NotJson", Reply::text("<html></html>", 502)},
                      TapReplyCase{"Dropped", Reply::drop()}),
    [](const ::testing::TestParamInfo<TapReplyCase>& info) { return info.param.name; });

// Without a reply only the clock can free the badge. The two steps stand on either side of the
// limit: still disabled at 1999 ms, enabled at 2000 ms.
TEST_F(CoreAgeBadgeTest, TheBadgeTakesTapsAgainAfterTwoSecondsWithoutAReply) {
  scenario().on("operations", "GET", "/notice/index").reply(Reply::never());
  startLogin();
  ASSERT_TRUE(popups().tapAgeBadge());
  clock().advance(1999ms);
  EXPECT_FALSE(popups().ageBadgeEnabled());
  clock().advance(1ms);
  EXPECT_TRUE(popups().ageBadgeEnabled());
}

}  // namespace
}  // namespace gamesdk::testing
