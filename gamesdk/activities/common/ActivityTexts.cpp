/*
 * Turns remaining seconds into countdown texts and builds texts with one recoloured range. Each
 * countdown text goes through countdownPartsOf, which first cuts the time to whole seconds with
 * wholeCountdownSeconds, so negative, non-finite and huge times are handled in one place. The
 * functions keep no state.
 */
#include "gamesdk/activities/common/ActivityTexts.h"

#include <cmath>
#include <cstdio>

namespace gamesdk::activities {

namespace {

struct CountdownParts {
  std::int64_t days = 0;
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
  std::int64_t seconds = 0;
};

// Days are not wrapped, the smaller parts are. For 90061.9 the whole is 90061: 1 day, 25 % 24 = 1
// hour, 1501 % 60 = 1 minute and 1 second.
CountdownParts countdownPartsOf(double remaining) {
  const std::int64_t whole = wholeCountdownSeconds(remaining);
  return {whole / 86400, (whole / 3600) % 24, (whole / 60) % 60, whole % 60};
}

std::string countdownPartText(std::int64_t value, const char* unit) {
  if (value == 0) return {};
  return std::to_string(value) + unit;
}

// Seconds show only when the larger parts are all 0: 3605 gives "1时" after the prefix, 59.9 gives
// "59秒", and 0 gives the prefix alone.
std::string prefixedCountdownText(std::string prefix, double remaining) {
  const CountdownParts parts = countdownPartsOf(remaining);
  if (parts.days != 0 || parts.hours != 0 || parts.minutes != 0) {
    return prefix + countdownPartText(parts.days, "天") + countdownPartText(parts.hours, "时") +
           countdownPartText(parts.minutes, "分");
  }
  return prefix + countdownPartText(parts.seconds, "秒");
}

}  // namespace

std::int64_t wholeCountdownSeconds(double seconds) {
  // Tested before the cast, because converting NaN or an out-of-range double to an integer is
  // undefined. Positive infinity also gives 0, not the upper limit.
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  if (seconds >= static_cast<double>(kLongestCountdownSeconds)) return kLongestCountdownSeconds;
  return static_cast<std::int64_t>(seconds);
}

std::string activityEndText(double seconds) {
  return prefixedCountdownText("活动结束：", seconds);
}

std::string countdownText(double seconds) {
  return prefixedCountdownText("倒计时：", seconds);
}

std::string daysHoursMinutesText(double seconds) {
  const CountdownParts parts = countdownPartsOf(seconds);
  return std::to_string(parts.days) + "天" + std::to_string(parts.hours) + "时" +
         std::to_string(parts.minutes) + "分";
}

platform::AttributedString redRangeText(std::string_view text, const platform::Font& font,
                                        platform::Color color, platform::TextRange redRange,
                                        platform::Color redColor) {
  platform::TextAttributes base;
  base.font = font;
  base.foregroundColor = color;
  platform::AttributedString result(text, base);
  const platform::TextRange red = redRange.clamped(result.length());
  if (red.length > 0) {
    platform::TextAttributes recolour;
    recolour.foregroundColor = redColor;
    result.addAttributes(recolour, red);
  }
  return result;
}

platform::TextRange rangeToEnd(std::string_view text, size_t from) {
  // Counted in UTF-16 units, not in the bytes of `text`: "天" is one unit but three bytes.
  const size_t length = platform::AttributedString(text).length();
  // The test keeps the unsigned subtraction from wrapping. With a length of 5, `from` 3 gives {3,
  // 2} and `from` 9 an empty range.
  return platform::TextRange{from, length > from ? length - from : 0}.clamped(length);
}

}  // namespace gamesdk::activities
