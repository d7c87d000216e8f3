// The demo deployment's scenario carries a whole session through the core:
// launch notice, login, role report, an order for the cashier, the age notice.
// Its other replies, chosen by a field of the request, take each other
// branch of the core's roads.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "gamesdk/core/CoreInitRegistration.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Files.h"
#include "platform/log/CaptureForTesting.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Window.h"
#include "tests/gamesdk/core/CoreEntityFixture.h"

namespace gamesdk::testing {
namespace {

using namespace std::chrono_literals;
using platform::Json;

// Runs the core against the demo scenario. Returning true makes the base SetUp load that scenario
// and leave out its own default replies, so the answers come from the demo deployment unless a
// test or helper scripts a route itself.
class CoreDemoSessionTest : public CoreEntityTest {
 protected:
  bool usesDemoScenario() const override { return true; }

  // Launch, with the demo's launch notice closed.
  void launchAndCloseTheNotice() {
    // Waits for the notice that the /init answer brings, then runs its closed callback as the
    // player's tap would. The later steps thus start from a finished launch.
    core().didFinishLaunching(platform::Application::shared(), platform::LaunchOptions{});
    ASSERT_TRUE(waitUntil([&] { return popups().launchNotices().size() == 1; }));
    popups().launchNotices().front().closed();
  }

  // A channel login as `uid`, waited for until the server login was answered.
  void channelLogsIn(const std::string& uid) {
    // The count is taken first so that the wait is for this login's own request: after one earlier
    // login it waits for the second entry and is not satisfied by the first.
    const std::size_t before = requests("/login/index").size();
    core().zrjh_lightLoginStart();
    // The login has to reach the channel before the channel can report success; succeedLogin is
    // asserted, so a login that was not pending shows up here and not as a later timeout.
    platform::mainQueue()->runPending();
    ASSERT_TRUE(channel().succeedLogin("1714528800", uid, "sign-7c4a8d09ca37"));
    ASSERT_TRUE(waitForRequest("/login/index", before + 1).has_value());
  }

  // Gives null when there is no root controller, when nothing is presented, or when what is
  // presented is not an alert, so callers can poll it while they wait.
  std::shared_ptr<platform::AlertController> presentedAlert() {
    auto root = ui().window()->rootViewController();
    return root ? std::dynamic_pointer_cast<platform::AlertController>(
                      root->presentedViewController())
                : nullptr;
  }
};

// A game id for which the demo answers /init in its own way. The attempts count the first request
// too, so 3 means two failures and then an answer.
struct DemoInitCase {
  const char* name;
  int gameId;
  std::size_t attempts;
  bool imagesUpdated;
};

// Lets GoogleTest print the case name on a failure.
void PrintTo(const DemoInitCase& c, std::ostream* os) {
  *os << c.name;
}

class CoreDemoInitTest : public CoreDemoSessionTest,
                         public ::testing::WithParamInterface<DemoInitCase> {};

// Walks the retry loop by hand: for each expected failure it waits for the log line, then moves
// the clock by just the pause that belongs to that failure. With 3 attempts the loop runs for
// failures 1 and 2, and the third request is answered.
TEST_P(CoreDemoInitTest, EachGameIdTakesItsBranch) {
  const DemoInitCase& c = GetParam();
  platform::log::CaptureForTesting log;
  environment().writeGameList({{"game_id", c.gameId}});
  core().didFinishLaunching(platform::Application::shared(), platform::LaunchOptions{});

  // Each failure is followed by its pause, then the next attempt.
  for (int failures = 1; failures < static_cast<int>(c.attempts); ++failures) {
    // The line must appear before the clock moves. It shows that the failure has been handled; a
    // pause that began after the advance would not be ended by it, and the next attempt would not
    // come.
    const std::string line = "/init unreachable (" + std::to_string(failures) + " in a row)";
    ASSERT_TRUE(waitUntil([&] { return log.contains(line); })) << line;
    clock().advance(CoreInitRegistration::retryDelay(failures));
  }
  if (c.imagesUpdated) {
    ASSERT_TRUE(waitUntil([&] { return popups().count("updateSourceImages(1)") == 1; }));
  } else {
    ASSERT_TRUE(waitUntil([&] { return log.contains("/init answered code 500"); }));
  }
  // A further minute gives a surplus retry time to appear, so the counts below show that the core
  // has stopped asking, after the refusal with code 500 as well.
  clock().advance(60s);
  platform::mainQueue()->runPending();
  EXPECT_EQ(requests("/init").size(), c.attempts);
  EXPECT_TRUE(popups().launchNotices().empty());
  EXPECT_EQ(popups().count("updateSourceImages(1)"), c.imagesUpdated ? 1u : 0u);
}

// The game id alone selects the demo's branch, so each case differs from the others only in the
// list written before the launch.
INSTANTIATE_TEST_SUITE_P(Branches, CoreDemoInitTest,
                         ::testing::Values(DemoInitCase{"RetriedThenAnswered", 101990, 3, true},
                                           DemoInitCase{"NoNotice", 101997, 1, true},
                                           DemoInitCase{"ExtendStatusOne", 101998, 1, true},
                                           DemoInitCase{"AnotherCode", 101999, 1, false}),
                         [](const ::testing::TestParamInfo<DemoInitCase>& info) {
                           return info.param.name;
                         });

// The whole session writes no file on the main queue (the user's): the
// stores write behind on their own queues.
TEST_F(CoreDemoSessionTest, TheDemoRepliesCarryTheCoreThroughASession) {
  environment().writeGameList({{"game_id", 101996}, {"age", "12"}, {"position", "1,80"}});
  platform::log::CaptureForTesting log;
  // Only the difference from this point counts, so the game list written above is left out of the
  // measure.
  const auto mainQueueWrites = platform::mainQueueFileWrites();
  core().didFinishLaunching(platform::Application::shared(), platform::LaunchOptions{});
  ASSERT_TRUE(waitUntil([&] { return popups().launchNotices().size() == 1; }));
  EXPECT_EQ(popups().launchNotices().front().notice.notice_title, "开服公告");
  popups().launchNotices().front().closed();
  EXPECT_EQ(popups().count("updateSourceImages(1)"), 1u);

  // logIn scripts the login reply itself, over the demo's, which is why the demo's token is passed
  // in: the session goes on with the same token the scenario would have given.
  logIn(/*the demo's own token*/ "5f2b8c1d9e0a4b7c8d6e3f1a2b9c0d7e");
  EXPECT_EQ(host().last("zrjh_LightGetChannelLoginCallBack")["super_user_id"], "10001");
  EXPECT_EQ(host().last("zrjh_LightGetChannelLoginCallBack")["token"],
            "5f2b8c1d9e0a4b7c8d6e3f1a2b9c0d7e");

  // The login start inside logIn has put up the badge, so it has to be tapped before reportRole,
  // which takes it away.
  ASSERT_TRUE(popups().tapAgeBadge());
  ASSERT_TRUE(waitUntil([&] { return popups().notices().size() == 1; }));
  EXPECT_EQ(popups().notices().front().title, "健康游戏忠告");

  reportRole();
  EXPECT_EQ(core().roleModel()->superrole_id, "50001");

  core().zrjh_superOrder(kOrderJson);
  ASSERT_TRUE(waitUntil([&] { return popups().cashierRequests().size() == 1; }));
  EXPECT_EQ(popups().cashierRequests().front().order.order_id, "SDK202405010001");
  // Answers for the cashier with the result "1", which the core passes to the host as a paid
  // order, with its own order id and the game's.
  popups().cashierRequests().front().result("1");
  EXPECT_EQ(host().last("getPaySuccessCallBack"),
            (Json{{"order_id", "SDK202405010001"}, {"cpOrder", "CP-1"}}));
  EXPECT_TRUE(hud().errorTexts().empty());

  // Logout and the work it queues are run before the counter is read, so writes caused by the
  // logout are measured too.
  core().zrjh_logout();
  platform::mainQueue()->runPending();
  std::string written;
  // Gathers the logged writes for the failure message; the verdict itself rests on the counter,
  // not on the wording of the log.
  for (const auto& text : log.texts()) {
    if (text.find("file written on the main queue") != std::string::npos) {
      written += text + "\n";
    }
  }
  EXPECT_EQ(platform::mainQueueFileWrites(), mainQueueWrites) << written;
}

// Three logins that end in three ways, told apart by uid: a ban shows an alert with the server's
// text, a short token leaves the user id set in the core, and the last shows a HUD error. None of
// them reaches the host's login callback, which the count at the end checks for all three
// together.
TEST_F(CoreDemoSessionTest, TheDemosLoginRefusalsAndShortToken) {
  launchAndCloseTheNotice();

  channelLogsIn("demo_banned");
  ASSERT_TRUE(waitUntil([&] { return presentedAlert() != nullptr; }));
  EXPECT_EQ(presentedAlert()->message(), "账号已被封禁，请联系客服");
  clock().advance(1s);
  ASSERT_TRUE(presentedAlert()->chooseAction("取消"));
  clock().advance(3s);

  channelLogsIn("demo_short_token");
  // The user id is the sign that the reply has been taken in. There is no host callback to wait
  // for on this road.
  ASSERT_TRUE(waitUntil([&] { return core().super_user_id() == "10002"; }));
  clock().advance(3s);

  channelLogsIn("demo_offline");
  ASSERT_TRUE(waitUntil([&] { return !hud().errorTexts().empty(); }));
  EXPECT_EQ(host().count("zrjh_LightGetChannelLoginCallBack"), 0u);
}

TEST_F(CoreDemoSessionTest, TheDemosRoleRefusalReachesNobody) {
  launchAndCloseTheNotice();
  logIn("5f2b8c1d9e0a4b7c8d6e3f1a2b9c0d7e");
  // Drops the events of the login, so that an empty timeline at the end speaks for the role report
  // alone.
  timeline().clear();
  core().zrjh_superRoleUpdate(roleJsonWith({{"service_id", "99"}}));
  // A refused role calls nobody back, so the wait watches the reply the core keeps. The queue is
  // then run once more, to let a callback that was still pending show itself.
  ASSERT_TRUE(waitUntil([&] { return core().rolesurperdic().is_object(); }));
  platform::mainQueue()->runPending();
  EXPECT_EQ(core().rolesurperdic()["msg"], "角色不存在");
  EXPECT_EQ(core().roleModel(), nullptr);
  EXPECT_TRUE(timeline().events().empty());
}

// The goods id selects the demo's answer: "2" sends the order to the channel's payment, with the
// server's order id in cpExtend, while "3", "4" and "5" are refused.
TEST_F(CoreDemoSessionTest, TheDemosOrderBranchesByGoodsId) {
  launchAndCloseTheNotice();
  logIn("5f2b8c1d9e0a4b7c8d6e3f1a2b9c0d7e");
  reportRole();

  core().zrjh_superOrder(orderJsonWith({{"good_id", "2"}}));
  ASSERT_TRUE(waitUntil([&] { return channel().payRequests().size() == 1; }));
  EXPECT_EQ(channel().payRequests().front().order.cpExtend, "SDK202405010002");

  const struct {
    const char* goodId;
    // Running total of HUD texts, not the number for one order: "3" adds one, "4" adds two and "5"
    // adds one, giving 1, 3 and 4.
    std::size_t hudTexts;
  } refusals[] = {{"3", 1}, {"4", 3}, {"5", 4}};
  for (const auto& refusal : refusals) {
    clock().advance(1s);
    // The refusals pass equal arguments to the host, so the callback count has to grow before
    // last() is read; otherwise the previous refusal's call would satisfy the check.
    const std::size_t failures = host().count("getPayFailCallBack");
    core().zrjh_superOrder(orderJsonWith({{"good_id", refusal.goodId}}));
    ASSERT_TRUE(waitUntil([&] { return host().count("getPayFailCallBack") > failures; }))
        << refusal.goodId;
    ASSERT_TRUE(waitUntil([&] { return hud().errorTexts().size() == refusal.hudTexts; }))
        << refusal.goodId;
    // No order id came from the server, so that field is empty, but the game's own order number is
    // still handed back for the game to match.
    EXPECT_EQ(host().last("getPayFailCallBack"), (Json{{"order_id", ""}, {"cpOrder", "CP-1"}}));
  }
  EXPECT_EQ(hud().errorTexts()[0], "商品已下架");
  EXPECT_EQ(hud().errorTexts()[1], "金额错误");
  EXPECT_EQ(hud().errorTexts()[2], "金额错误");
}

TEST_F(CoreDemoSessionTest, TheDemosEntryCheckAndNoticeRefusals) {
  launchAndCloseTheNotice();
  logIn("5f2b8c1d9e0a4b7c8d6e3f1a2b9c0d7e");
  core().zrjh_canEnterGameWithServiceID("2", "2服");
  ASSERT_TRUE(waitUntil([&] { return host().count("canEnterListenCallBack") == 1; }));
  EXPECT_EQ(host().last("canEnterListenCallBack"), "0");
  EXPECT_EQ(hud().errorTexts(), std::vector<std::string>{"该区服维护中"});

  // Changes the game id after the launch, since the demo picks its notice reply by the id in the
  // request. The next login start puts up the badge for the new list.
  environment().writeGameList({{"game_id", 101999}, {"age", "12"}, {"position", "1,80"}});
  clock().advance(3s);
  core().zrjh_lightLoginStart();
  ASSERT_TRUE(popups().tapAgeBadge());
  ASSERT_TRUE(waitForRequest("/notice/index", 1, "operations").has_value());
  // An enabled badge marks the end of the request; before that, an empty list of notices would
  // prove nothing.
  ASSERT_TRUE(waitUntil([&] { return popups().ageBadgeEnabled(); }));
  EXPECT_TRUE(popups().notices().empty());
}

}  // namespace
}  // namespace gamesdk::testing
