/*
 * Follows a log line from the call to the output: the level decides whether it is built, the
 * arguments are formatted into it, secrets are masked, and then a capture stores it. The tests
 * read the result through a CaptureForTesting, which holds only lines written while it lives. The
 * level is shared between tests, so a test that changes it sets it again before it ends.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/log/CaptureForTesting.h"

namespace platform::log {
namespace {

TEST(Log, CapturedLinesAreRedactedBeforeAnyOutputSeesThem) {
  CaptureForTesting capture;
  info("login {} with {}", "ok", R"({"token":"abc","uid":7})");
  // The key stands in the format and its value in an argument, so masking works only on the
  // finished line, not on each argument.
  warn("GET /pay?sign={}&amount={}", "deadbeef", 6);
  write(Level::Error, "password=hunter2 {braces} are not a format here");

  const auto lines = capture.lines();
  // Stops the test here on a wrong count, because the indexing below would run past the end.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, Level::Info);
  EXPECT_EQ(lines[0].text, R"(login ok with {"token":"***","uid":7})");
  EXPECT_EQ(lines[1].level, Level::Warn);
  EXPECT_EQ(lines[1].text, "GET /pay?sign=***&amount=6");
  EXPECT_EQ(lines[2].level, Level::Error);
  EXPECT_EQ(lines[2].text, "password=*** {braces} are not a format here");
  for (const auto& line : lines) {
    EXPECT_EQ(line.text.find("abc"), std::string::npos);
    EXPECT_EQ(line.text.find("deadbeef"), std::string::npos);
    EXPECT_EQ(line.text.find("hunter2"), std::string::npos);
  }
}

TEST(Log, LevelFiltersAndCaptureRestoresIt) {
  setLevel(Level::Warn);
  {
    CaptureForTesting capture(Level::Info);
    EXPECT_EQ(level(), Level::Info);
    debug("not written");
    info("written");
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"written"});
  }
  EXPECT_EQ(level(), Level::Warn);
  EXPECT_FALSE(isEnabled(Level::Info));
  EXPECT_TRUE(isEnabled(Level::Error));
  setLevel(Level::Info);
}

TEST(Log, LazyArgumentsAreBuiltOnlyForLinesWritten) {
  int built = 0;
  const auto costly = [&built] {
    ++built;
    return std::string("token=abc");
  };
  CaptureForTesting capture;
  setLevel(Level::Warn);
  info("skipped {}", lazy(costly));
  debug("skipped {}", lazy(costly));
  EXPECT_EQ(built, 0);
  warn("written {} {}", lazy(costly), lazy([] { return 42; }));
  // One, not two: the second lazy argument has no counter, and the skipped lines built nothing.
  EXPECT_EQ(built, 1);
  EXPECT_EQ(capture.texts(), std::vector<std::string>{"written token=*** 42"});
  setLevel(Level::Debug);
}

TEST(Log, CaptureSeesOnlyItsOwnLifetime) {
  info("before");
  CaptureForTesting capture;
  info("during");
  EXPECT_FALSE(capture.contains("before"));
  EXPECT_TRUE(capture.contains("during"));
  capture.clear();
  EXPECT_TRUE(capture.lines().empty());
}

TEST(Log, SyslogCanBeSwitchedOnAndOffWhileOthersLog) {
  CaptureForTesting capture;
  std::thread writer([] {
    for (int i = 0; i < 50; ++i) debug("line {} token={}", i, "t");
  });
  enableSyslog("gamehost-test");
  enableSyslog("gamehost-test");  // replacing it is fine
  disableSyslog();
  // The count is exact only after the join, which also ends the thread before the capture goes
  // away.
  writer.join();
  EXPECT_EQ(capture.lines().size(), 50u);
  EXPECT_TRUE(capture.contains("line 49 token=***"));
}

}  // namespace
}  // namespace platform::log
