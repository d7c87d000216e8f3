// Logout clears the login's countdowns, queue and windows; a fault caught by
// the guard becomes a crash report once a role is known, and so does a crash
// of an earlier run, left by a child process that died of it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include "gamesdk/service/FaultGuard.h"
#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "platform/foundation/FatalFaultRecorder.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/log/CaptureForTesting.h"
#include "platform/testing/SanitizerBuild.h"
#include "platform/values/TextNumbers.h"
#include "tests/gamesdk/service/operations/OperationsServiceTest.h"
#include "tests/support/SettleLimit.h"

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
  EXPECT_EQ(gamesdk::popQueue(), std::vector<std::string>{});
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

// Not inlined: the exception must really leave a call and meet the
// noexcept boundary, as one escaping a task would.
[[gnu::noinline]] void throwJsonError() {
  // An uncaught reply-reading fault: nlohmann's own exception type.
  (void)Json::object().at("data");
}
void leaveJsonErrorUncaught() noexcept {
  throwJsonError();
}
[[gnu::noinline]] void throwOutOfRange() {
  throw std::out_of_range("vector::_M_range_check");
}
void leaveOutOfRangeUncaught() noexcept {
  throwOutOfRange();
}

// Under ThreadSanitizer, which defers signals and does not support a forked
// child of a threaded process well, the crashing children are skipped.
class StoredCrashTest : public CrashReportTest {
 protected:
  // A child of this process, with the guard armed as the launch left it,
  // dies of `crash`; its record stays in the data folder.
  void crashInChild(void (*crash)()) {
    const pid_t child = ::fork();
    if (child == 0) {
      crash();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  static size_t storedRecords() {
    std::error_code ignored;
    const auto folder = ZRFaultGuard::recordsFolder();
    size_t count = 0;
    for (std::filesystem::directory_iterator it(folder, ignored), end; !ignored && it != end;
         it.increment(ignored))
      ++count;
    return count;
  }
};

TEST_F(StoredCrashTest, CrashesOfAnEarlierRunAreReportedOnceARoleIsKnown) {
  if (platform::testing::kThreadSanitizerBuild) GTEST_SKIP() << "crashing children";
  const struct {
    const char* name;
    void (*crash)();
    const char* crashType;
    const char* logHolds;
  } rows[] = {
      {"null pointer", [] { *static_cast<volatile int*>(nullptr) = 1; }, "202",
       "fatal signal SIGSEGV"},
      {"abort", [] { std::abort(); }, "202", "fatal signal SIGABRT"},
      {"illegal instruction", [] { ::raise(SIGILL); }, "202", "fatal signal SIGILL"},
      {"bus error", [] { ::raise(SIGBUS); }, "202", "fatal signal SIGBUS"},
      {"arithmetic", [] { ::raise(SIGFPE); }, "202", "fatal signal SIGFPE"},
      {"JSON exception", leaveJsonErrorUncaught, "204", "uncaught exception nlohmann::"},
      {"range exception", leaveOutOfRangeUncaught, "208",
       "uncaught exception std::out_of_range: vector::_M_range_check"},
  };
  for (const auto& row : rows) crashInChild(row.crash);
  ASSERT_EQ(storedRecords(), std::size(rows));
  // Nothing goes out before a role can sign for it.
  settleReplies();
  EXPECT_EQ(requests("/crash/index"), 0u);

  reportRole();
  ASSERT_TRUE(waitForRequests("/crash/index", std::size(rows)));
  const auto sent = journal().withPath("operations", "/crash/index");
  ASSERT_EQ(sent.size(), std::size(rows));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto found = std::find_if(sent.begin(), sent.end(), [&](const auto& entry) {
      return entry.formField("crashLog").value_or("").find(row.logHolds) != std::string::npos &&
             entry.formField("crashType") == std::optional<std::string>(row.crashType);
    });
    ASSERT_NE(found, sent.end()) << [&] {
      std::string reports;
      for (const auto& entry : sent)
        reports += entry.formField("crashType").value_or("?") + ": " +
                   entry.formField("crashLog").value_or("").substr(0, 160) + "\n";
      return reports;
    }();
    EXPECT_EQ(found->sign, devserver::SignCheck::Valid) << found->signNote;
    EXPECT_EQ(found->formField("channelId"), std::optional<std::string>("9"));
    EXPECT_EQ(found->formField("gameId"), std::optional<std::string>(kOpsGameId));
    EXPECT_NE(found->formField("crashLog").value_or("").find("stack:"), std::string::npos);
  }
  // Accepted, so gone; a later role report of this run sends nothing more.
  ASSERT_TRUE(platform::mainQueue()->runUntil([] { return storedRecords() == 0; },
                                              ::test_support::kSettleLimit));
  reportRole();
  settleReplies();
  EXPECT_EQ(requests("/crash/index"), std::size(rows));
}

TEST_F(StoredCrashTest, EachRecordIsSentOnceWhateverTheAnswerAndABrokenRecordIsDropped) {
  if (platform::testing::kThreadSanitizerBuild) GTEST_SKIP() << "crashing children";
  crashInChild([] { std::abort(); });
  const auto folder = ZRFaultGuard::recordsFolder();
  std::ofstream(folder / "fault-1-1.txt") << "half a record";
  std::ofstream(folder / "fault-2-2.txt")
      << "gamehost-fault 1\nkind signal\nfault SIGSEGV\ntime 2\nstack\n"
      << std::string(platform::FatalFaultRecorder::kMaxRecordBytes, 'f');
  scenario().on("operations", "POST", "/crash/index").replyJson(Json{{"code", 500}});

  platform::log::CaptureForTesting log;
  reportRole();
  ASSERT_TRUE(waitForRequests("/crash/index", 1));
  ASSERT_TRUE(platform::mainQueue()->runUntil([] { return storedRecords() == 0; },
                                              ::test_support::kSettleLimit));
  EXPECT_TRUE(log.contains("fault-1-1.txt dropped: not a fault record"));
  EXPECT_TRUE(log.contains("fault-2-2.txt dropped: too long"));
  // Refused, and still never sent again.
  reportRole();
  settleReplies();
  EXPECT_EQ(requests("/crash/index"), 1u);
}

// An uncaught exception whose text holds secrets: neither the record left
// in the data folder nor the report carries them.
[[gnu::noinline]] void throwWithSecrets() {
  throw std::runtime_error("login failed token=SECRET999 password=hunter2");
}
void leaveSecretsUncaught() noexcept {
  throwWithSecrets();
}

TEST_F(StoredCrashTest, SecretsInAFaultsTextAreNeverStoredNorSent) {
  size_t reports = 0;
  if (!platform::testing::kThreadSanitizerBuild) {
    crashInChild(leaveSecretsUncaught);
    ASSERT_EQ(storedRecords(), 1u);
    for (std::filesystem::directory_iterator it(ZRFaultGuard::recordsFolder()), end; it != end;
         ++it) {
      std::ifstream in(it->path());
      const std::string stored((std::istreambuf_iterator<char>(in)), {});
      EXPECT_NE(stored.find("token=***"), std::string::npos) << stored;
      EXPECT_EQ(stored.find("SECRET999"), std::string::npos) << stored;
      EXPECT_EQ(stored.find("hunter2"), std::string::npos) << stored;
    }
    // A record stored before its text was redacted is redacted when sent.
    std::ofstream(ZRFaultGuard::recordsFolder() / "fault-3-3.txt")
        << "gamehost-fault 1\nkind exception\nfault std::runtime_error\n"
        << "what password=hunter2&token=SECRET999\ntime 3\nstack\nf1\n";
    reports = 2;
  }
  reportRole();
  ASSERT_TRUE(waitForRequests("/crash/index", reports));
  // A fault caught in this run.
  EXPECT_TRUE(reportFaultOffMain("bad reply token=SECRET999 password=hunter2", 2));
  ASSERT_TRUE(waitForRequests("/crash/index", ++reports));
  const auto sent = journal().withPath("operations", "/crash/index");
  ASSERT_EQ(sent.size(), reports);
  for (const auto& entry : sent) {
    const std::string crashLog = entry.formField("crashLog").value_or("");
    EXPECT_NE(crashLog.find("token=***"), std::string::npos) << crashLog;
    EXPECT_EQ(crashLog.find("SECRET999"), std::string::npos) << crashLog;
    EXPECT_EQ(crashLog.find("hunter2"), std::string::npos) << crashLog;
  }
}

// A fault's text with a 19-digit card number and a cookie header of
// several cookies: the card and every cookie are masked in the record and
// in the report.
[[gnu::noinline]] void throwWithCardAndCookies() {
  throw std::runtime_error(
      "pay refused for card 6222021234567890123, Cookie: sid=FIRST1; uid=SECOND2; t=THIRD3");
}
void leaveCardAndCookiesUncaught() noexcept {
  throwWithCardAndCookies();
}

TEST_F(StoredCrashTest, ALongCardNumberAndEveryCookieAreMaskedWhenStoredAndWhenSent) {
  const char* const secrets[] = {"6222021234567890123", "FIRST1", "SECOND2", "THIRD3", "3456 7890"};
  const auto expectMasked = [&](const std::string& text) {
    EXPECT_NE(text.find("Cookie: ***"), std::string::npos) << text;
    for (const char* secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << text;
  };
  size_t reports = 0;
  if (!platform::testing::kThreadSanitizerBuild) {
    crashInChild(leaveCardAndCookiesUncaught);
    ASSERT_EQ(storedRecords(), 1u);
    for (std::filesystem::directory_iterator it(ZRFaultGuard::recordsFolder()), end; it != end;
         ++it) {
      std::ifstream in(it->path());
      const std::string stored((std::istreambuf_iterator<char>(in)), {});
      EXPECT_NE(stored.find("card ***"), std::string::npos) << stored;
      expectMasked(stored);
    }
    ++reports;
  }
  // A record an older build left in clear, the card in groups.
  std::filesystem::create_directories(ZRFaultGuard::recordsFolder());
  std::ofstream(ZRFaultGuard::recordsFolder() / "fault-4-4.txt")
      << "gamehost-fault 1\nkind exception\nfault std::runtime_error\n"
      << "what card 6222 0212 3456 7890 123 Cookie: sid=FIRST1; uid=SECOND2\ntime 4\nstack\nf1\n";
  ++reports;
  reportRole();
  ASSERT_TRUE(waitForRequests("/crash/index", reports));
  // A fault caught in this run.
  EXPECT_TRUE(reportFaultOffMain(
      "bad reply card=6222021234567890123\nCookie: sid=FIRST1; uid=SECOND2; t=THIRD3\nstack: 0x1",
      2));
  ASSERT_TRUE(waitForRequests("/crash/index", ++reports));
  const auto sent = journal().withPath("operations", "/crash/index");
  ASSERT_EQ(sent.size(), reports);
  for (const auto& entry : sent) expectMasked(entry.formField("crashLog").value_or(""));
}

TEST_F(StoredCrashTest, ALaunchReadsOnlyTheNewestRecordsAndClearsTheRest) {
  const auto folder = ZRFaultGuard::recordsFolder();
  std::filesystem::create_directories(folder);
  const auto record = [](int time) {
    return "gamehost-fault 1\nkind signal\nfault SIGSEGV\ntime " + std::to_string(time) +
           "\nstack\nf1\n";
  };
  constexpr int kRecords = static_cast<int>(ZRFaultGuard::kMaxStoredFaultsPerLaunch) + 5;
  for (int i = 0; i < kRecords; ++i)
    std::ofstream(folder / ("fault-" + std::to_string(1000 + i) + "-7.txt")) << record(1000 + i);
  for (int i = 0; i < 300; ++i) {
    std::ofstream(folder / ("junk-" + std::to_string(i))) << "junk";
    std::ofstream(folder / ("fault-9" + std::to_string(i))) << "junk";
  }
  std::filesystem::create_directories(folder / "fault-9999-1.txt");  // a folder, not a record

  reportRole();
  ASSERT_TRUE(waitForRequests("/crash/index", ZRFaultGuard::kMaxStoredFaultsPerLaunch));
  ASSERT_TRUE(platform::mainQueue()->runUntil([] { return storedRecords() == 0; }, 10s));
  settleReplies();
  const auto sent = journal().withPath("operations", "/crash/index");
  ASSERT_EQ(sent.size(), ZRFaultGuard::kMaxStoredFaultsPerLaunch);
  // The newest ones.
  for (const auto& entry : sent) {
    const std::string crashLog = entry.formField("crashLog").value_or("");
    const auto at = crashLog.find("time: ");
    ASSERT_NE(at, std::string::npos) << crashLog;
    EXPECT_GE(std::stoi(crashLog.substr(at + 6)),
              1000 + kRecords - static_cast<int>(ZRFaultGuard::kMaxStoredFaultsPerLaunch))
        << crashLog;
  }
}

}  // namespace
}  // namespace gamesdk::operations_testing
