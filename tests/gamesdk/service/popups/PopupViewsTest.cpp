// The queue's own views: the unread-message badge (count, slide, sound,
// pulse, drag and tap) and the booked-game pop-up (icon, date, download),
// against the stand-in servers on the manual clock through the UI driver.
#include "gamesdk/service/popups/ZRJHAppointmentGamePopView.h"
#include "gamesdk/service/popups/ZRJHLuckyGiftView.h"
#include "gamesdk/service/popups/ZRJHMessageNoticeView.h"
#include "platform/foundation/SystemSound.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "tests/gamesdk/service/operations/OperationsServiceTest.h"
#include "tests/platform/ui/ImageFixtures.h"

namespace gamesdk::operations_testing {
namespace {

// The fixture reaches the badge through its shared instance, so whatever one show leaves behind is
// there for the next one. The tests with tables rely on that and run all their rows against the
// same view.
class PopupViewsTest : public OperationsServiceTest {
 protected:
  // The fixed time offset and the screen's safe area are global settings that tests here change.
  // They are put back in the teardown rather than at the end of a test, because a failed ASSERT
  // leaves the test body early and the next test would inherit them.
  void TearDown() override {
    platform::TimeZone::setFixedOffset(std::nullopt);
    platform::Screen::main().setSafeAreaInsets({});
    OperationsServiceTest::TearDown();
  }
  std::shared_ptr<ZRJHMessageNoticeView> badge() { return ZRJHMessageNoticeView::sharedInstance(); }
  // The game id 888 is fixed here because the download test looks for it in the request. Only the
  // params, which the pop-up shows, differ from test to test.
  std::shared_ptr<ZRJHSuperMessageModel> bookedMessage(Json params) {
    auto message = std::make_shared<ZRJHSuperMessageModel>();
    message->messageId = "M-3";
    message->gameId = "888";
    message->params = std::move(params);
    return message;
  }
};

// The rows run in order on one badge: 5, then 150, then 7. The last row therefore also proves that
// the label shrinks back to a 20-point circle after it has been widened for "99+".
TEST_F(PopupViewsTest, TheBadgeCountIsACircleForOneDigitAndAPillAbove) {
  const struct {
    std::int64_t count;
    const char* text;
    bool circle;
  } rows[] = {{5, "5", true}, {150, "99+", false}, {7, "7", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.count);
    badge()->show(row.count);
    driver().settle();
    const auto& label = badge()->countLabel();
    EXPECT_EQ(label->text(), row.text);
    EXPECT_EQ(label->frame().height(), 20);
    if (row.circle)
      EXPECT_EQ(label->frame().width(), 20);
    else
      EXPECT_GT(label->frame().width(), 20);
    // With a height of 20 and its centre at y = 5, the label spans -5 to 15, so it sticks out over
    // the badge's top edge.
    EXPECT_EQ(label->center().y, 5);
  }
}

TEST_F(PopupViewsTest, EachHeartbeatSlidesInAgainWithSoundAndOnePulse) {
  platform::SystemSound::shared().clear();
  auto& messageBadgeView = *badge();
  messageBadgeView.show(1);
  // The badge is 36 points square. A centre at width + 18 puts its left edge exactly on the
  // window's right edge, and 118 is the top at 100 plus half the height.
  const double width = window()->bounds().width();
  // The slide starts just outside the right edge (presentation), and ends
  // at the edge (model).
  EXPECT_EQ(messageBadgeView.presentation().position, (platform::Point{width + 18, 118}));
  EXPECT_EQ(messageBadgeView.frame(), (platform::Rect{width - 36, 100, 36, 36}));
  advance(400ms);
  EXPECT_EQ(messageBadgeView.frame().x(), width - 36);
  ASSERT_TRUE(messageBadgeView.animationForKey(ZRJHMessageNoticeView::kPulseKey));

  // Six seconds pass before the second show, so the first slide is long over and the presentation
  // can only be outside the edge if a new slide has started.
  advance(6s);
  messageBadgeView.show(1);
  EXPECT_EQ(messageBadgeView.presentation().position.x, width + 18)
      << "slides in again from outside";
  advance(400ms);
  EXPECT_EQ(messageBadgeView.frame().x(), width - 36);
  EXPECT_EQ(platform::SystemSound::shared().plays(), (std::vector<std::uint32_t>{0, 0}))
      << "the sound file is missing on this host: sound id 0";
  // After two shows and the end of the second slide a single animation is left: showing again must
  // not stack a second pulse on the first.
  EXPECT_EQ(messageBadgeView.animationKeys().size(), 1u);
}

// The drop point becomes the badge's centre, so its origin is 18 less on both axes, then kept on
// the screen. The expected values imply a 667 by 375 screen: dropping at (400, 200) is right of
// 333.5 and gives x = 667 - 36 = 631 and y = 182. An inset of 44 moves x to 587. Dropping at y =
// 370 would give 352, which is held at 375 - 36 = 339, and dropping at (10, 10) would give -8,
// which is held at 0.
TEST_F(PopupViewsTest, ADroppedBadgeSnapsToTheNearerSide) {
  const struct {
    const char* name;
    platform::Point drop;
    double rightInset;
    platform::Point origin;
  } rows[] = {
      {"top left corner", {10, 10}, 0, {0, 0}},
      {"right of the middle", {400, 200}, 0, {631, 182}},
      {"right with an inset", {400, 200}, 44, {587, 182}},
      {"bottom right corner", {660, 370}, 0, {631, 339}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    platform::Screen::main().setSafeAreaInsets({0, 0, 0, row.rightInset});
    badge()->show(3);
    advance(400ms);
    // The start is read only after the slide's 400 ms, so the drag begins on the badge wherever
    // the show has put it after the previous row's drop.
    const auto from = platform::testing::UIDriver::centerOnScreen(*badge());
    driver().drag(from, row.drop);
    advance(1s);
    EXPECT_EQ(badge()->frame().origin, row.origin);
  }
}

TEST_F(PopupViewsTest, ATapMarksTheNoticePageThenOpensMenu22AndTheBadgeLeaves) {
  // The stored mark starts as "0", so the "1" expected below can only come from the tap.
  platform::UserDefaults::standardUserDefaults().setObject(Json("0"), "ZRKMessageCenter");
  reportRole();
  badge()->show(2);
  advance(400ms);
  // Boot reports sent before the tap are counted first; without this baseline an earlier one could
  // satisfy the wait below.
  const size_t boots = requests("/report/boot");
  ASSERT_TRUE(driver().tap(*badge()->button()).has_value());
  EXPECT_EQ(platform::UserDefaults::standardUserDefaults().stringForKey("ZRKMessageCenter"),
            std::optional<std::string>("1"));
  ASSERT_TRUE(waitForRequests("/report/boot", boots + 1));
  advance(400ms);
  EXPECT_EQ(badge()->superview(), nullptr);
  EXPECT_TRUE(badge()->animationKeys().empty());
}

// The zone is fixed at UTC+8 so the expected days don't depend on the host. Day 20000 less eight
// hours is 16:00 UTC on 3 October 2024 and midnight on the 4th in the device's zone. Likewise
// 1735488000 is 16:00 UTC on 29 December and already the 30th there. That day belongs to the first
// ISO week of 2025, so a week-based year in the date format would print 2025.
TEST_F(PopupViewsTest, TheBookedGameShowsIconNameAndDayInTheDevicesZone) {
  platform::TimeZone::setFixedOffset(8 * 3600);
  constexpr std::int64_t kDay = 86400;
  const struct {
    const char* name;
    // The open time is in milliseconds and comes as a number or as text; both must be read.
    // Without one the date falls back to the epoch's day.
    Json params;
    // An address with "gif" anywhere in it selects the animated icon view, as the last row shows
    // with a PNG on a host called gifs.example.
    bool animated;
    const char* date;
  } rows[] = {
      {"whole days and 999 ms",
       Json{{"gameIcon", "https://img.example/a.png"},
            {"gameName", "新游"},
            {"openTime", (20000 * kDay - 8 * 3600) * 1000 + 999}},
       false, "首发时间：2024-10-04"},
      {"the last days of December",
       Json{{"gameIcon", "https://img.example/a.GIF.gif"},
            {"gameName", "新游"},
            {"openTime", std::to_string(1735488000LL * 1000)}},
       true, "首发时间：2024-12-30"},
      {"no open time", Json{{"gameName", "新游"}}, false, "首发时间：1970-01-01"},
      {"gif in the middle", Json{{"gameIcon", "https://gifs.example/icon.png"}}, true,
       "首发时间：1970-01-01"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto popup = ZRJHAppointmentGamePopView::create();
    popup->binData(bookedMessage(row.params));
    EXPECT_EQ(popup->shoufaTimeLabel()->text(), row.date);
    // One of the two icon views is visible at a time, so the two hidden flags are always opposite.
    EXPECT_EQ(popup->icon()->isHidden(), !row.animated);
    EXPECT_EQ(popup->iconImge()->isHidden(), row.animated);
    EXPECT_EQ(popup->content()->text(), ZRJHAppointmentGamePopView::kContentText);
  }
}

TEST_F(PopupViewsTest, ADownloadedGifIconPlaysItsFrames) {
  devserver::Reply gif;
  gif.body = platform::imagefixtures::gifBytes({{0, 10}, {1, 20}, {2, 30}}, 8, 8);
  gif.contentType = "image/gif";
  scenario().on("web", "GET", "/icons/booked.gif").reply(gif);
  auto popup = ZRJHAppointmentGamePopView::create();
  popup->binData(bookedMessage(Json{
      {"gameIcon", servers().expandAddresses("${web}/icons/booked.gif")}, {"gameName", "新游"}}));
  ASSERT_FALSE(popup->icon()->isHidden());
  // The icon arrives over HTTP after binData has returned, so the main queue is run until the view
  // holds an animated image, for at most 10 s.
  const bool loaded = platform::mainQueue()->runUntil(
      [&] {
        driver().settle();
        auto image = popup->icon()->image();
        return image && image->isAnimated();
      },
      10s);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(popup->icon()->image()->images().size(), 3u);
  EXPECT_TRUE(popup->icon()->isAnimating());
}

TEST_F(PopupViewsTest, TheDownloadIsRecordedForTheMessagesGameAndThePopupStays) {
  scenario()
      .on("operations", "POST", "/api/v1/newStat/downloadLog/add")
      .replyJson(Json{{"code", "200"}, {"msg", "https://dl.example/game.ipa"}});
  auto popup = ZRJHAppointmentGamePopView::create();
  popup->binData(bookedMessage(Json{{"gameName", "新游"}}));
  popup->setUserInfo(std::make_shared<const ZRJSuperRoleModel>(opsRole()));
  popup->show();
  driver().settle();
  ASSERT_TRUE(driver().tap(*popup->sureBtn()).has_value());
  ASSERT_TRUE(waitForRequests("/api/v1/newStat/downloadLog/add", 1));
  const auto sent = journal().withPath("operations", "/api/v1/newStat/downloadLog/add");
  // The body is checked in its decrypted form, which is optional, so it must be present before it
  // is dereferenced.
  ASSERT_TRUE(sent[0].decryptedJson);
  EXPECT_EQ((*sent[0].decryptedJson)["targetGameId"], "888");
  EXPECT_EQ(popup->superview(), window().get());

  // The download tap has left the pop-up on the window. Closing is a separate path that runs the
  // close block and takes both the pop-up and its cover away.
  bool closed = false;
  popup->setCloseBlock([&closed] { closed = true; });
  ASSERT_TRUE(driver().tap(*popup->closeBtn()).has_value());
  driver().settle();
  EXPECT_TRUE(closed);
  EXPECT_EQ(popup->superview(), nullptr);
  EXPECT_EQ(popup->coverView()->superview(), nullptr);
}

}  // namespace
}  // namespace gamesdk::operations_testing
