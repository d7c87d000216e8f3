// What the log lets any call site write: lines of one kind at most so many
// a window (on the manual clock), with a count of the rest; a line cut at
// its cap before it is redacted; long texts at Warn and above by size.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/log/CaptureForTesting.h"
#include "platform/log/Log.h"
#include "platform/log/RedactSecrets.h"

namespace platform::log {
namespace {

// A sub-frame's address as a page may make it: 60 KiB, a secret inside.
std::string longAddress() {
  std::string address = "https://game.example.com/frame?token=abc&pad=";
  address.resize(60 * 1024, 'x');
  return address;
}

std::size_t bytesOf(const std::vector<std::string>& texts) {
  std::size_t bytes = 0;
  for (const auto& text : texts) bytes += text.size();
  return bytes;
}

// The lines holding `fragment` (another test's kinds may leave count lines).
std::vector<std::string> holding(const std::vector<std::string>& texts, std::string_view fragment) {
  std::vector<std::string> found;
  for (const auto& text : texts)
    if (text.find(fragment) != std::string::npos) found.push_back(text);
  return found;
}

std::size_t countHolding(const std::vector<std::string>& texts, std::string_view fragment) {
  return holding(texts, fragment).size();
}

TEST(LogBounds, AFloodOfOneKindGrowsTheLogByABoundedNumberOfBytes) {
  struct FloodCase {
    Level level;
    std::size_t maxBytes;  // over the whole flood
    const char* dropped;   // the count line
  };
  const FloodCase cases[] = {
      {Level::Warn, kLinesPerKind * 128, "… 199950 similar lines dropped: flood {}: from {}"},
      {Level::Error, kLinesPerKind * 128, "… 199950 similar lines dropped: flood {}: from {}"},
      // Below Warn the address is shown, cut at the line's cap.
      {Level::Info, kLinesPerKind * (kMaxLogLineBytes + 64),
       "… 199950 similar lines dropped: flood {}: from {}"},
  };
  const std::string address = longAddress();
  for (const FloodCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    ScopedManualClock clock;
    CaptureForTesting capture(Level::Info);
    for (int i = 0; i < 200000; ++i) {
      switch (c.level) {
        case Level::Warn: warn("flood {}: from {}", i, address); break;
        case Level::Error: error("flood {}: from {}", i, address); break;
        default: info("flood {}: from {}", i, address); break;
      }
    }
    const auto flood = holding(capture.texts(), "flood ");
    EXPECT_EQ(flood.size(), kLinesPerKind);
    EXPECT_LE(bytesOf(flood), c.maxBytes);
    EXPECT_EQ(countHolding(flood, "abc"), 0u);
    EXPECT_EQ(countHolding(flood, "similar lines dropped"), 0u);

    // The count comes with the first line asked for after the window, of any kind.
    clock.advance(kKindWindow);
    capture.clear();
    info("another kind");
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, c.dropped);
    EXPECT_EQ(lines[0].level, c.level);
    EXPECT_EQ(lines[1].text, "another kind");
  }
}

TEST(LogBounds, EachKindHasItsOwnWindowAndAFloodLeavesOneCountAWindow) {
  ScopedManualClock clock;
  CaptureForTesting capture(Level::Info);
  const auto flood = [](int lines) {
    for (int i = 0; i < lines; ++i) warn("window kind {}", i);
  };
  flood(static_cast<int>(kLinesPerKind) + 7);
  warn("a quiet kind");
  info("window kind {}", 1);  // the same format at another level is another kind
  EXPECT_TRUE(capture.contains("a quiet kind"));
  EXPECT_EQ(countHolding(capture.texts(), "window kind"), kLinesPerKind + 1);

  clock.advance(kKindWindow / 2);
  flood(3);  // still the first window
  clock.advance(kKindWindow / 2);
  flood(static_cast<int>(kLinesPerKind) + 2);  // a new window: its count line first
  clock.advance(kKindWindow);
  flood(1);
  const auto texts = capture.texts();
  EXPECT_EQ(countHolding(texts, "… 10 similar lines dropped: window kind {}"), 1u);
  EXPECT_EQ(countHolding(texts, "… 2 similar lines dropped: window kind {}"), 1u);
  // Two windows' lines, the other level's, the third window's and two counts.
  EXPECT_EQ(countHolding(texts, "window kind"), 2 * kLinesPerKind + 1 + 1 + 2);
}

TEST(LogBounds, DroppedLinesAreNeitherFormattedNorRedacted) {
  ScopedManualClock clock;
  CaptureForTesting capture(Level::Info);
  int built = 0;
  const auto costly = [&built] {
    ++built;
    return std::string("token=abc");
  };
  for (std::size_t i = 0; i < kLinesPerKind + 100; ++i) warn("lazy kind {}", lazy(costly));
  EXPECT_EQ(built, static_cast<int>(kLinesPerKind));
  // Whole messages are kinds by their head.
  for (std::size_t i = 0; i < kLinesPerKind + 5; ++i) {
    write(Level::Error,
          "whole message of one kind, the same in its first 48 bytes: " + std::to_string(i));
  }
  EXPECT_EQ(countHolding(capture.texts(), "whole message"), kLinesPerKind);
  clock.advance(kKindWindow);
  capture.clear();
  info("after the window");
  EXPECT_EQ(capture.texts(),
            (std::vector<std::string>{
                "… 100 similar lines dropped: lazy kind {}",
                "… 5 similar lines dropped: whole message of one kind, the same in its first",
                "after the window"}));
}

TEST(LogBounds, DebugLinesAreNotLimited) {
  ScopedManualClock clock;
  CaptureForTesting capture(Level::Debug);
  for (std::size_t i = 0; i < 3 * kLinesPerKind; ++i) debug("debug kind {}", i);
  EXPECT_EQ(countHolding(capture.texts(), "debug kind"), 3 * kLinesPerKind);
}

TEST(LogBounds, ALineIsCutAtItsCapBeforeItIsRedacted) {
  struct CapCase {
    std::size_t bytes;  // of the argument
    bool cut;
  };
  const CapCase cases[] = {
      {100, false},
      {kMaxLogLineBytes - 20, false},
      {kMaxLogLineBytes, true},
      {10 * 1024 * 1024, true},
  };
  ScopedManualClock clock;
  CaptureForTesting capture(Level::Debug);
  for (const CapCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::string text;
    while (text.size() < c.bytes) text += "word token=abc ";
    text.resize(c.bytes);
    for (const Level level : {Level::Debug, Level::Info}) {
      capture.clear();
      if (level == Level::Debug) {
        debug("cap: {}", text);
      } else {
        info("cap: {}", text);
      }
      const auto texts = holding(capture.texts(), "cap: ");
      ASSERT_EQ(texts.size(), 1u);
      const std::string& line = texts[0];
      EXPECT_EQ(line.find("abc"), std::string::npos);
      if (!c.cut) {
        EXPECT_EQ(line.find("not logged"), std::string::npos);
        continue;
      }
      EXPECT_LE(line.size(), kMaxLogLineBytes + 48);
      // What was left out is counted: past the cap, and the word it cut.
      const std::size_t open = line.rfind(" [");
      ASSERT_NE(open, std::string::npos);
      const std::size_t left = std::stoul(line.substr(open + 2));
      const std::size_t whole = std::string_view("cap: ").size() + c.bytes;
      EXPECT_GE(left, whole - kMaxLogLineBytes);
      EXPECT_LE(left, whole - kMaxLogLineBytes + 16);
      EXPECT_EQ(line.substr(line.size() - 23), " more bytes not logged]");
    }
  }
}

TEST(LogBounds, LongTextsAtWarnAndAboveAreShownBySize) {
  const std::string longText(kMaxShownTextBytes + 1, 'p');
  const std::string shortText(kMaxShownTextBytes, 's');
  struct SizeCase {
    Level level;
    std::string_view text;
    std::string shown;
  };
  const SizeCase cases[] = {
      {Level::Warn, longText, "<257 bytes>"},
      {Level::Error, longText, "<257 bytes>"},
      {Level::Warn, shortText, shortText},
      {Level::Info, longText, longText},
  };
  ScopedManualClock clock;
  CaptureForTesting capture(Level::Info);
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    capture.clear();
    const std::string owned(c.text);
    const char* pointer = owned.c_str();
    const auto made = lazy([&owned] { return owned; });
    if (c.level == Level::Info) {
      info("size: {} {} {} {}", owned, c.text, pointer, made);
    } else if (c.level == Level::Warn) {
      warn("size: {} {} {} {}", owned, c.text, pointer, made);
    } else {
      error("size: {} {} {} {}", owned, c.text, pointer, made);
    }
    const std::string expected = "size: " + c.shown + " " + c.shown + " " + c.shown + " " + c.shown;
    EXPECT_EQ(holding(capture.texts(), "size: "), std::vector<std::string>{expected});
  }
  // Other arguments, and the gate's own, are as they were.
  capture.clear();
  warn("size: {} {:>4} {}", 7, "ab", sizeOf(longText));
  EXPECT_EQ(holding(capture.texts(), "size: "),
            std::vector<std::string>{"size: 7   ab <257 bytes>"});
}

}  // namespace
}  // namespace platform::log
