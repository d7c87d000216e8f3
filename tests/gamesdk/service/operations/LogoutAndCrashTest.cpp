// Logout clears the login's countdowns, queue and windows; a fault caught by
// the guard becomes a crash report once a role is known.
#include <thread>

#include "gamesdk/service/FaultGuard.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/values/TextNumbers.h"
#include "tests/gamesdk/service/operations/OperationsServiceTest.h"

namespace gamesdk::operations_testing {
namespace {

class LogoutTest : public OperationsServiceTest {};

TEST_F(LogoutTest, LogoutEndsTheLoginsTimersQueueAndWindows) {
  reportRole();
  auto& countdown = ZRJHCountdown::shareInstance();
  countdown.time(100, {}, {}, "bug_time");
  countdown.time(100, {}, {}, "11-3");
  ASSERT_EQ(countdown.timerDictionary().size(), 5u);

  // One window inside the root controller's view, one on the window itself.
  openAndWait([&] { facade().openMenuid(20); });
  auto onWindow =
      std::make_shared<RecordingActivityWindow>(ActivityWindowClass::ZRPorPropsMallView);
  window()->addSubview(onWindow);
  const auto windows = shownWindows();
  ASSERT_EQ(windows.size(), 2u);

  std::vector<Json> notices;
  auto observer = platform::NotificationCenter::defaultCenter().addObserverForName(
      ZRPropsSDK::kLogoutNotification,
      [&](const platform::Notification& notice) { notices.push_back(notice.userInfo); });

  facade().props_logout();
  EXPECT_TRUE(countdown.timerDictionary().empty());
  EXPECT_EQ(ZRJHTool::popQueue(), std::vector<std::string>{});
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], (Json{{"islogout", "1"}}));
  EXPECT_EQ(socket().calls().back(), "close");
  for (const auto& shown : windows) EXPECT_EQ(shown->dismissCount(), 1);
  driver().settle();
  EXPECT_TRUE(shownWindows().empty());
  EXPECT_FALSE(service().isStartTimer());
  EXPECT_EQ(ZRJHTool::sharedInstance().islogout(), std::optional<std::string>("1"));
  // The role stays for the next report to replace.
  ASSERT_TRUE(facade().roleModel());
  EXPECT_EQ(facade().roleModel()->super_user_id, "10001");

  // Nothing more comes from the cancelled loop.
  advance(61s);
  EXPECT_EQ(requests("/report/online"), 0u);

  // The next login's first report starts the timers again.
  reportRole();
  EXPECT_TRUE(service().isStartTimer());
  EXPECT_EQ(countdown.timerDictionary(),
            (std::vector<std::string>{"luck_time", "online_time_report", "shop_time"}));
  EXPECT_EQ(ZRJHTool::sharedInstance().islogout(), std::optional<std::string>("0"));
}

class CrashReportTest : public OperationsServiceTest {
 protected:
  // Reports a fault from a thread of its own, as the guard would.
  bool reportFaultOffMain(const std::string& description, std::int64_t category) {
    bool handed = false;
    std::thread([&] { handed = ZRFaultGuard::shared().reportFault(description, category); }).join();
    return handed;
  }
};

TEST_F(CrashReportTest, TheGuardStartsAtLaunchWithTheFacadeAsHandler) {
  EXPECT_TRUE(ZRFaultGuard::shared().isStarted());
  EXPECT_EQ(ZRFaultGuard::shared().categoryMask(), 398);
}

TEST_F(CrashReportTest, NothingIsSentBeforeARole) {
  EXPECT_TRUE(reportFaultOffMain("-[NSNull length]: unrecognized selector", 2));
  settleReplies();
  EXPECT_EQ(requests("/crash/index"), 0u);
}

TEST_F(CrashReportTest, AFaultOfAGuardedCategoryIsReportedWithTheRolesChannel) {
  reportRole();
  const struct {
    std::int64_t category;
    const char* crashType;  // nullptr: not guarded, nothing sent
  } rows[] = {
      {2, "202"},   {4, "204"},   {8, "208"},    {128, "328"},
      {256, "456"}, {1, nullptr}, {16, nullptr}, {32, nullptr},
  };
  size_t sent = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.category);
    const std::string description = "fault " + std::to_string(row.category) + "\nstack: 0x1 0x2";
    EXPECT_EQ(reportFaultOffMain(description, row.category), row.crashType != nullptr);
    if (!row.crashType) continue;
    ASSERT_TRUE(waitForRequests("/crash/index", ++sent));
    const auto entry = journal().withPath("operations", "/crash/index").back();
    EXPECT_EQ(entry.sign, devserver::SignCheck::Valid) << entry.signNote;
    EXPECT_EQ(entry.formField("crashType"), std::optional<std::string>(row.crashType));
    EXPECT_EQ(entry.formField("crashLog"), std::optional<std::string>(description));
    EXPECT_EQ(entry.formField("osType"), std::optional<std::string>("2"));
    EXPECT_EQ(entry.formField("channelId"), std::optional<std::string>("9"));
    EXPECT_EQ(entry.formField("gameId"), std::optional<std::string>(kOpsGameId));
    EXPECT_EQ(entry.formField("HardwareInformation"), std::optional<std::string>("legal"));
    EXPECT_FALSE(entry.formField("random").has_value());
    for (const char* field : {"osVersion", "cpu", "deviceName", "time", "sign"})
      EXPECT_FALSE(entry.formField(field).value_or("").empty()) << field;
  }
  settleReplies();
  EXPECT_EQ(requests("/crash/index"), sent);
}

}  // namespace
}  // namespace gamesdk::operations_testing
