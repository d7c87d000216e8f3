// The foundation's own warnings reach the project's log, redacted like any
// other line (and so every output the log has, syslog included).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/UserDefaults.h"
#include "platform/log/CaptureForTesting.h"
#include "tests/platform/foundation/TempFolder.h"

namespace platform {
namespace {

TEST(FoundationLines, ADamagedDefaultsFileIsReportedThroughTheLog) {
  testing::TempFolder folder;
  const std::filesystem::path secretFolder = folder.path() / "token=abc";
  std::filesystem::create_directory(secretFolder);
  std::ofstream(secretFolder / "UserDefaults.json") << "{damaged";

  log::CaptureForTesting capture;
  UserDefaults defaults(secretFolder / "UserDefaults.json");
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].level, log::Level::Warn);
  EXPECT_TRUE(capture.contains("user defaults file was damaged; moved to"));
  EXPECT_TRUE(capture.contains("token=***"));
  EXPECT_FALSE(capture.contains("abc"));
}

}  // namespace
}  // namespace platform
