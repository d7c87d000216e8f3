#ifndef GAMESDK_ACTIVITIES_COMMON_ACTIVITYTEXTS_H_
#define GAMESDK_ACTIVITIES_COMMON_ACTIVITYTEXTS_H_
// Texts the activity cells share: one text in one font and colour with one
// range recoloured, and the countdown texts built from remaining seconds.
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextRange.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace gamesdk::activities {

// The largest whole number of seconds a countdown text shows (2^53, the
// largest integer a double holds exactly).
inline constexpr std::int64_t kLongestCountdownSeconds = std::int64_t{1} << 53;

// The whole seconds of a remaining time: the integer part, 0 below 0 or when
// not finite, held at kLongestCountdownSeconds above it.
std::int64_t wholeCountdownSeconds(double seconds);

// "活动结束：" then the day, hour and minute parts ("1天1时1分"), parts that are
// 0 left out; under a minute the seconds part ("59秒"), or nothing at 0.
std::string activityEndText(double seconds);
// The same with "倒计时：" in front.
std::string countdownText(double seconds);
// "%d天%d时%d分" with every part shown; under a minute "0天0时0分".
std::string daysHoursMinutesText(double seconds);

// `text` in `font` and `color`, with `redRange` (UTF-16 units of the text as
// given, clamped to it) in `redColor`.
platform::AttributedString redRangeText(std::string_view text, const platform::Font& font,
                                        platform::Color color, platform::TextRange redRange,
                                        platform::Color redColor);
// The range from UTF-16 unit `from` to the end of `text` (empty when `from`
// is past it).
platform::TextRange rangeToEnd(std::string_view text, size_t from);

}  // namespace gamesdk::activities

#endif  // GAMESDK_ACTIVITIES_COMMON_ACTIVITYTEXTS_H_
