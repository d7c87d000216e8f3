// A gamehost that dies of a fatal signal leaves a crash record in its data
// folder; the next launch sends it to the operations server once the game
// has reported its role, and the server's journal shows it signed.
#include "tests/e2e/GamehostFixture.h"

#include "devserver/lib/Journal.h"
#include "platform/testing/SanitizerBuild.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>

#include <sys/types.h>

namespace {

using gamehost_e2e::callbackSeen;
using gamehost_e2e::kLoginThroughWindow;
using gamehost_e2e::kPageLoadedAndLoginPressed;

// Once logged in: the role reported, then a wait (for the crash, or for
// the stored record to go out).
const std::string kRoleReportAfterLogin = R"({"step": "waitPage", "js": ")" +
                                          callbackSeen("loginNotify") + R"(", "timeout": 60}
{"step": "eval", "js": "document.getElementById('uploadGameRoleInfo').click(); 'sent'"}
{"step": "waitPage", "js": ")" + callbackSeen("uploadGameRoleInfo") +
                                          R"(", "timeout": 30}
)";

class CrashAtNextLaunchTest : public gamehost_e2e::GamehostFixture {};

TEST_F(CrashAtNextLaunchTest, ASegmentationFaultIsReportedAtTheNextLaunch) {
  // ThreadSanitizer defers signals to its own points; the record is tested
  // there by the guard's own tests.
  if (platform::testing::kThreadSanitizerBuild) GTEST_SKIP() << "fatal signals under TSan";
  auto& journal = devServer_.journal();
  const auto roleReported = [&] { return !journal.withPath("sdk", "/role/index").empty(); };

  // First run: once the role is reported, the process dies of SIGSEGV.
  bool killed = false;
  whileRunning_ = [&](pid_t gamehost) {
    if (!killed && roleReported()) {
      ::kill(gamehost, SIGSEGV);
      killed = true;
    }
  };
  const int crashed = runGamehost(kPageLoadedAndLoginPressed + kLoginThroughWindow +
                                  kRoleReportAfterLogin + R"({"step": "sleep", "seconds": 120}
)");
  whileRunning_ = nullptr;
  ASSERT_TRUE(killed) << transcript_;
  // The record written, the signal goes on to the previous handler: the
  // default action, or AddressSanitizer's report and exit code.
  if (platform::testing::kAddressSanitizerBuild) {
    ASSERT_NE(crashed, 0) << transcript_;
  } else {
    ASSERT_EQ(crashed, 128 + SIGSEGV) << transcript_;
  }
  ASSERT_TRUE(journal.withPath("operations", "/crash/index").empty());
  // Shown with a failure of the second run: what the crashed run logged.
  const std::string crashedRun = transcript_;

  // Second run: the remembered account logs in by itself (the real-name
  // form closed again, its first sub-account chosen), the role is
  // reported, and the record goes out, once. The run ends (a quit, as on
  // SIGTERM) as soon as the server has the record, however long that took.
  const std::string automaticLogin = R"({"step": "tap", "id": "rz_close", "timeout": 60}
{"step": "tap", "id": "sub_row_0", "timeout": 30}
)";
  const int code =
      runGamehostUntil(kPageLoadedAndLoginPressed + automaticLogin + kRoleReportAfterLogin,
                       [&] { return !journal.withPath("operations", "/crash/index").empty(); });
  ASSERT_EQ(code, kQuitOnArrival) << transcript_ << "\nThe crashed run:\n" << crashedRun;
  const auto sent = journal.withPath("operations", "/crash/index");
  ASSERT_EQ(sent.size(), 1u) << transcript_;
  EXPECT_EQ(sent[0].sign, devserver::SignCheck::Valid) << sent[0].signNote;
  EXPECT_EQ(sent[0].formField("crashType"), std::optional<std::string>("202"));
  EXPECT_NE(sent[0].formField("crashLog").value_or("").find("fatal signal SIGSEGV"),
            std::string::npos);
}

}  // namespace
