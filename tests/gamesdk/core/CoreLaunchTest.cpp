// Launch: the operations service, the launch delay, "/init" with its notice
// decision and its retries, the menu-image update, and the channel's launch.
#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <nlohmann/json.hpp>

#include "devserver/lib/Scenario.h"
#include "gamesdk/core/CoreInitRegistration.h"
#include "gamesdk/core/ZRJHUUID.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/log/CaptureForTesting.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "tests/gamesdk/core/CoreEntityFixture.h"

namespace gamesdk::testing {
namespace {

using namespace std::chrono_literals;
using devserver::Reply;
using platform::Json;

// Tests here start the core through launchCore() and not the fixture's launch(), because they look
// at the moments before the "/init" reply has been handled, or script a reply after which the menu
// images do not start at once.
class CoreLaunchTest : public CoreEntityTest {
 protected:
  // Returns without waiting for "/init". The reply is handled later, while waitUntil runs the main
  // queue, so whatever depends on it must be waited for.
  bool launchCore() {
    return core().didFinishLaunching(platform::Application::shared(), platform::LaunchOptions{});
  }
};

TEST_F(CoreLaunchTest, StartsTheServiceSleepsRegistersAndStartsTheChannel) {
  // Two delays with different values show which one the launch uses: time_delay_sp, written as
  // text, read as seconds with a fraction, so "2.5" becomes 2500 ms of sleep. The 9 of
  // time_delay_jk adds nothing.
  environment().writeGameList(
      {{"game_id", 101996}, {"time_delay_sp", "2.5"}, {"time_delay_jk", "9"}});

  EXPECT_TRUE(launchCore());

  EXPECT_EQ(core().platform_id(), "256");
  // The assertion stops the test here when nothing was recorded, since front() on an empty list is
  // undefined.
  ASSERT_FALSE(props().calls().empty());
  EXPECT_EQ(props().calls().front().name, "props_initDatasWithDevicesInfo");
  EXPECT_EQ(props().devicesInfo(), ZRJHUUID::uuidForDevice());
  EXPECT_EQ(props().platformId(), "256");
  // The sleep is made on the manual clock, which adds it up, so the test checks the exact length
  // without waiting for it.
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(clock().totalSlept()), 2500ms);
  // The channel starts while "/init" is still on its way.
  EXPECT_EQ(channel().callCount("didFinishLaunching"), 1u);

  const auto init = waitForRequest("/init");
  ASSERT_TRUE(init.has_value());
  EXPECT_EQ(init->form, (devserver::FieldList{
                            {"platform_id", "256"}, {"game_id", "101996"}, {"os_type", "2"}}));
  EXPECT_EQ(init->header("platformId"), "256");
  // The image update marks the end of the "/init" road. Only after it do the code and the missing
  // notice say anything about how the reply was handled.
  ASSERT_TRUE(waitUntil([&] { return popups().count("updateSourceImages(1)") == 1; }));
  EXPECT_EQ(core().initCode(), 200);
  EXPECT_EQ(popups().count("showLaunchNotice"), 0u);
}

TEST_F(CoreLaunchTest, NoDelayWhenTheListHasNone) {
  EXPECT_TRUE(launchCore());
  EXPECT_EQ(clock().totalSlept(), platform::Duration::zero());
}

// One "data" value of the "/init" reply and whether it must lead to a notice. The name becomes the
// suffix of the test's name, so it must be unique in the suite and made of letters and digits.
struct NoticeCase {
  const char* name;
  Json data;
  bool showsNotice;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages. Without
// it the struct would be shown as raw bytes.
void PrintTo(const NoticeCase& c, std::ostream* os) {
  *os << c.name;
}

class CoreLaunchNoticeTest : public CoreLaunchTest,
                             public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(CoreLaunchNoticeTest, ShowsANoticeOnlyWhenItHasATitleAndNoExtendStatus) {
  const NoticeCase& c = GetParam();
  scenario()
      .on("sdk", "POST", "/init")
      .replyJson({{"code", 200}, {"msg", "success"}, {"data", c.data}});

  launchCore();

  // Without a notice the images start straight away. Waiting for them first proves that the
  // decision has been made, so the zero count below is not just a reply that is still under way.
  if (!c.showsNotice) {
    ASSERT_TRUE(waitUntil([&] { return popups().count("updateSourceImages(1)") == 1; }));
    EXPECT_EQ(popups().count("showLaunchNotice"), 0u);
    return;
  }
  ASSERT_TRUE(waitUntil([&] { return popups().count("showLaunchNotice") == 1; }));
  const auto& shown = popups().launchNotices().front();
  EXPECT_EQ(shown.notice.notice_title, "开服公告");
  EXPECT_EQ(shown.notice.notice_type, "1");
  EXPECT_EQ(shown.notice.notice_content, "新区今日开启");
  // The reply holds null for the URL, and the notice carries it as empty text.
  EXPECT_EQ(shown.notice.notice_url, "");
  // The menu images wait for the player to close the notice.
  platform::mainQueue()->runPending();
  // The queue was run just before, so an image update that had been posted and did not wait for
  // the closing would be counted here.
  EXPECT_EQ(popups().count("updateSourceImages(1)"), 0u);
  // Closing the notice starts the images within the call: the next check passes without running
  // the queue again.
  shown.closed();
  EXPECT_EQ(popups().count("updateSourceImages(1)"), 1u);
}

// Wraps any JSON value as "notice_data", so that the table can also pass lists and plain text. The
// default status "0" lets a notice through.
Json noticeData(Json notice, const char* extendStatus = "0") {
  Json data{{"extend_status", extendStatus}};
  data["notice_data"] = std::move(notice);
  return data;
}

const Json kNotice{{"notice_title", "开服公告"},
                   {"notice_type", "1"},
                   {"notice_content", "新区今日开启"},
                   {"notice_url", nullptr}};

// The first two rows show the notice: status "0" and no status at all count alike. The others each
// break one condition: status "1", a title that is empty, null, missing or the text "(null)", a
// "notice_data" that is not an object with a title, or no data at all.
INSTANTIATE_TEST_SUITE_P(
    Replies, CoreLaunchNoticeTest,
    ::testing::Values(
        NoticeCase{"WithTitle", noticeData(kNotice), true},
        NoticeCase{"WithoutExtendStatus", Json{{"notice_data", kNotice}}, true},
        NoticeCase{"ExtendStatusOne", noticeData(kNotice, "1"), false},
        NoticeCase{"TitleNullText", noticeData({{"notice_title", "(null)"}, {"notice_type", "1"}}),
                   false},
        NoticeCase{"TitleEmpty", noticeData({{"notice_title", ""}, {"notice_type", "1"}}), false},
        NoticeCase{"TitleNull", noticeData({{"notice_title", nullptr}, {"notice_type", "1"}}),
                   false},
        NoticeCase{"TitleMissing", noticeData({{"notice_type", "1"}}), false},
        NoticeCase{"EmptyObject", noticeData(Json::object()), false},
        NoticeCase{"List", noticeData(Json::array({kNotice})), false},
        NoticeCase{"Text", noticeData("开服公告"), false},
        NoticeCase{"NoData", Json(nullptr), false}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return info.param.name; });

// The status is kept for later readers although it suppressed the notice. The code comes as the
// text "200" here and is accepted like the number.
TEST_F(CoreLaunchTest, ExtendStatusOneIsKept) {
  scenario()
      .on("sdk", "POST", "/init")
      .replyJson({{"code", "200"}, {"data", noticeData(kNotice, "1")}});
  launchCore();
  ASSERT_TRUE(waitUntil([&] { return popups().count("updateSourceImages(1)") == 1; }));
  EXPECT_EQ(core().extend_status(), "1");
}

TEST_F(CoreLaunchTest, AnotherCodeEndsTheRegistrationSilently) {
  // The capture must exist before the launch, or the line awaited below could be written before
  // anyone listens.
  platform::log::CaptureForTesting log;
  // The refusal carries a complete notice that would be shown with code 200, so the empty pop-up
  // list below proves that the data of a refused reply is ignored.
  scenario()
      .on("sdk", "POST", "/init")
      .replyJson({{"code", 500}, {"msg", "维护中"}, {"data", noticeData(kNotice)}});

  launchCore();

  ASSERT_TRUE(waitUntil([&] { return log.contains("/init answered code 500"); }));
  platform::mainQueue()->runPending();
  // Sixty seconds is twice the longest retry pause, so a retry armed by this answer would have
  // come due.
  clock().advance(60s);
  EXPECT_EQ(requests("/init").size(), 1u);
  // The refused code is not stored: initCode() stays 0 and does not become 500.
  EXPECT_EQ(core().initCode(), 0);
  EXPECT_TRUE(popups().events().empty());
  EXPECT_TRUE(hud().errorTexts().empty());
}

TEST_F(CoreLaunchTest, AnUnreachableServerIsTriedAgainUntilItAnswers) {
  // Scripted replies are used up in order: the first request is dropped, the second gets the
  // answer.
  scenario()
      .on("sdk", "POST", "/init")
      .reply(Reply::drop())
      .replyJson({{"code", 200}, {"data", Json::object()}});

  launchCore();

  // Time moves a second at a time until the retry has gone out (the exact
  // pauses are the registration's own test below).
  ASSERT_TRUE(waitUntil([&] {
    // The drop is noticed in real time but the pause runs on the manual clock. A single advance
    // could come before the retry is armed, so the clock moves at every poll.
    clock().advance(1s);
    return core().initAttempts() == 2;
  }));
  ASSERT_TRUE(waitUntil([&] { return popups().count("updateSourceImages(1)") == 1; }));
  clock().advance(60s);
  EXPECT_EQ(core().initAttempts(), 2);
}

// The registration on its own: 1 s, 2 s, 4 s ... between attempts, at most 30 s.
TEST(CoreInitRegistrationDelays, DoubleUpToThirtySeconds) {
  // The pause is 2^(failures - 1) seconds: five failures give 16 s, six would give 32 s and are
  // cut to 30 s. The row with 100 checks that a huge count still ends at the cap, as 2^99 would
  // overflow a 64-bit number.
  const std::pair<int, platform::Duration> table[] = {{1, 1s},  {2, 2s},  {3, 4s},  {4, 8s},
                                                      {5, 16s}, {6, 30s}, {7, 30s}, {100, 30s}};
  for (const auto& [failures, delay] : table)
    EXPECT_EQ(CoreInitRegistration::retryDelay(failures), delay) << failures;
}

// Uses the fixture's server and clock but starts the registration directly, without launching the
// core. GoogleTest does not let TEST and TEST_F share a suite name, hence the separate name of the
// delay test above.
class CoreInitRegistrationTest : public CoreEntityTest {};

TEST_F(CoreInitRegistrationTest, WaitsLongerAfterEachFailureAndStopsAtTheFirstAnswer) {
  scenario()
      .on("sdk", "POST", "/init")
      .reply(Reply::drop())
      .reply(Reply::drop())
      .reply(Reply::drop())
      .replyJson({{"code", 200}, {"msg", "success"}, {"data", Json::object()}});
  int registered = 0;
  auto registration = CoreInitRegistration::start("256", [&](const Json&) { ++registered; });

  // Three dropped requests give the pauses 1 s, 2 s and 4 s, and attempts() goes from 1 to 4.
  for (const auto pause : {1s, 2s, 4s}) {
    const int attempts = registration->attempts();
    // The pause begins when the drop has been noticed, which takes real time. Moving the clock
    // earlier would not count towards it.
    ASSERT_TRUE(waitUntil([&] { return registration->isWaitingToRetry(); }))
        << "after attempt " << attempts;
    // One millisecond short of the pause nothing may be sent, and the next millisecond must send.
    // Together they pin the pause exactly.
    clock().advance(pause - 1ms);
    EXPECT_EQ(registration->attempts(), attempts) << "too early after " << attempts;
    clock().advance(1ms);
    EXPECT_EQ(registration->attempts(), attempts + 1) << "not at " << attempts;
  }
  ASSERT_TRUE(waitUntil([&] { return registered == 1; }));
  EXPECT_EQ(requests("/init").size(), 4u);
  EXPECT_FALSE(registration->isWaitingToRetry());
  // Far beyond the 30 s cap, so an attempt still armed after the answer would show up.
  clock().advance(120s);
  EXPECT_EQ(registration->attempts(), 4);
}

TEST_F(CoreInitRegistrationTest, ADroppedRegistrationRetriesNoMore) {
  scenario().on("sdk", "POST", "/init").reply(Reply::drop());
  auto registration = CoreInitRegistration::start("256", [](const Json&) {});
  ASSERT_TRUE(waitUntil([&] { return registration->isWaitingToRetry(); }));
  // Gives up the test's handle while a retry is pending. The armed timer must not keep the
  // registration alive or fire into a destroyed one.
  registration.reset();
  clock().advance(60s);
  // The object is gone and attempts() can no longer be asked, so the server's journal is counted
  // instead.
  EXPECT_EQ(requests("/init").size(), 1u);
}

}  // namespace
}  // namespace gamesdk::testing
