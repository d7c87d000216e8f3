/*
 * Checks the countdown texts of the activities and the recolouring of a part of a text. One table
 * sends each number of seconds through three formatters, and a separate test pins the clamp to
 * whole seconds, which explains the table's extreme rows. A second table gives ranges that may run
 * past the text and compares the colour at each position with the range expected after clamping.
 * Ranges and lengths count UTF-16 units throughout, not bytes or characters.
 */
#include "gamesdk/activities/common/ActivityTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace gamesdk::activities {
namespace {

// The end text and the countdown differ only in their prefix. Both leave out units that are zero
// and show seconds only below one minute, while the third text keeps days, hours and minutes even
// at zero and has no seconds.
struct CountdownTextCase {
  double seconds;
  std::string endText;
  std::string countdown;
  std::string daysHoursMinutes;
};

class CountdownTextsTest : public ::testing::TestWithParam<CountdownTextCase> {};

TEST_P(CountdownTextsTest, AllThreeTexts) {
  const CountdownTextCase& c = GetParam();
  EXPECT_EQ(activityEndText(c.seconds), c.endText);
  EXPECT_EQ(countdownText(c.seconds), c.countdown);
  EXPECT_EQ(daysHoursMinutesText(c.seconds), c.daysHoursMinutes);
}

constexpr double kTwoTo33 = 8589934592.0;  // past what a 32-bit int holds
// Lies above the 2^53 limit, so it reaches the cap, and as a power of two it is exact in a double.
constexpr double kTwoTo60 = 1152921504606846976.0;

// For example, 3725 s is 0 days, 1 hour (3600) and 125 s more, which is 2 minutes with 5 s
// dropped. 59.9 is cut to 59, and 0.5 to 0, which leaves the bare prefix. Infinity gives the bare
// prefix too, unlike the large finite value, which is held at the limit.
INSTANTIATE_TEST_SUITE_P(
    Seconds, CountdownTextsTest,
    ::testing::Values(CountdownTextCase{90061, "活动结束：1天1时1分", "倒计时：1天1时1分",
                                        "1天1时1分"},
                      CountdownTextCase{3600, "活动结束：1时", "倒计时：1时", "0天1时0分"},
                      CountdownTextCase{86400, "活动结束：1天", "倒计时：1天", "1天0时0分"},
                      CountdownTextCase{3599, "活动结束：59分", "倒计时：59分", "0天0时59分"},
                      CountdownTextCase{3725, "活动结束：1时2分", "倒计时：1时2分", "0天1时2分"},
                      CountdownTextCase{90000, "活动结束：1天1时", "倒计时：1天1时", "1天1时0分"},
                      CountdownTextCase{60, "活动结束：1分", "倒计时：1分", "0天0时1分"},
                      CountdownTextCase{59, "活动结束：59秒", "倒计时：59秒", "0天0时0分"},
                      CountdownTextCase{59.9, "活动结束：59秒", "倒计时：59秒", "0天0时0分"},
                      CountdownTextCase{0.5, "活动结束：", "倒计时：", "0天0时0分"},
                      CountdownTextCase{0, "活动结束：", "倒计时：", "0天0时0分"},
                      CountdownTextCase{-1, "活动结束：", "倒计时：", "0天0时0分"},
                      CountdownTextCase{std::numeric_limits<double>::quiet_NaN(), "活动结束：",
                                        "倒计时：", "0天0时0分"},
                      CountdownTextCase{-std::numeric_limits<double>::infinity(), "活动结束：",
                                        "倒计时：", "0天0时0分"},
                      // 2^33 s = 99420天 + 12时 + 56分 + 32秒.
                      CountdownTextCase{kTwoTo33, "活动结束：99420天12时56分",
                                        "倒计时：99420天12时56分", "99420天12时56分"},
                      // Held at 2^53 s = 104249991374天 + 7时 + 36分 + 32秒.
                      CountdownTextCase{kTwoTo60, "活动结束：104249991374天7时36分",
                                        "倒计时：104249991374天7时36分", "104249991374天7时36分"},
                      CountdownTextCase{std::numeric_limits<double>::infinity(), "活动结束：",
                                        "倒计时：", "0天0时0分"}));

// Fractions are cut, not rounded, so 1.999 gives 1. Up to 2^53 a double holds every whole number
// exactly, so 2^33 comes back unchanged.
TEST(WholeCountdownSecondsTest, HeldInsideZeroToTwoTo53) {
  EXPECT_EQ(wholeCountdownSeconds(kTwoTo33), std::int64_t{1} << 33);
  EXPECT_EQ(wholeCountdownSeconds(kTwoTo60), kLongestCountdownSeconds);
  EXPECT_EQ(wholeCountdownSeconds(1.999), 1);
  EXPECT_EQ(wholeCountdownSeconds(-0.5), 0);
}

struct RedRangeCase {
  const char* name;
  std::string text;
  // The range as asked for: a start and a length, which may reach past the text.
  platform::TextRange red;
  // Expected red range after clamping, in UTF-16 units.
  platform::TextRange expectedRed;
  size_t length;
};

class RedRangeTextTest : public ::testing::TestWithParam<RedRangeCase> {};

// The text and its length are asserted first, because the loop relies on them. An empty expected
// range, such as {4, 0}, contains no position, so the whole text must be brown; for the empty text
// the loop does not run at all.
TEST_P(RedRangeTextTest, RecoloursOnlyTheRangeOfTheShownText) {
  const RedRangeCase& c = GetParam();
  const platform::Font font = platform::Font::systemFont(12);
  const platform::Color brown = platform::Color::rgb255(85, 53, 61);
  const platform::Color red = platform::Color::rgb255(242, 66, 66);
  const platform::AttributedString text = redRangeText(c.text, font, brown, c.red, red);
  ASSERT_EQ(text.string(), c.text);
  ASSERT_EQ(text.length(), c.length);
  for (size_t i = 0; i < text.length(); ++i) {
    const platform::TextAttributes at = text.attributesAt(i);
    // Must stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(at.font.has_value()) << i;
    EXPECT_EQ(*at.font, font) << i;
    EXPECT_EQ(at.foregroundColor, c.expectedRed.contains(i) ? red : brown) << c.name << " at " << i;
  }
}

// "12.5" has 4 units: {2, 10} would end at 12 and is cut to {2, 2}, while {9, 1} starts past the
// end and becomes the empty {4, 0}.
INSTANTIATE_TEST_SUITE_P(
    Texts, RedRangeTextTest,
    ::testing::Values(RedRangeCase{"amount", "累计充值：12.5元", {5, 4}, {5, 4}, 10},
                      RedRangeCase{"empty text", "", {0, 3}, {0, 0}, 0},
                      RedRangeCase{"past the end", "12.5", {2, 10}, {2, 2}, 4},
                      RedRangeCase{"start past the end", "12.5", {9, 1}, {4, 0}, 4},
                      // One character outside the basic plane counts two units.
                      RedRangeCase{"surrogate pair", "倒计时：𠀀", {4, 2}, {4, 2}, 6}),
    [](const ::testing::TestParamInfo<RedRangeCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "past the end"
      // becomes "past_the_end". The names must stay distinct after this change.
      std::string name = info.param.name;
      for (char& ch : name) {
        if (ch == ' ') ch = '_';
      }
      return name;
    });

// The first text has 7 units, so 2 remain from 5; the single character of the second also takes 2.
// A start past the end moves back to it: "活动" has 2 units, so 5 becomes {2, 0}.
TEST(RangeToEndTest, CountsUtf16UnitsOfTheText) {
  EXPECT_EQ(rangeToEnd("活动结束：1天", 5), (platform::TextRange{5, 2}));
  EXPECT_EQ(rangeToEnd("活动结束：𠀀", 5), (platform::TextRange{5, 2}));
  EXPECT_EQ(rangeToEnd("活动", 5), (platform::TextRange{2, 0}));
  EXPECT_EQ(rangeToEnd("", 0), (platform::TextRange{0, 0}));
}

}  // namespace
}  // namespace gamesdk::activities
