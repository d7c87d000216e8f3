// The two time texts of the countdown registry.
#include <cmath>
#include <cstdint>
#include <string>

#include "gamesdk/service/countdown/ZRJHCountdown.h"

namespace gamesdk {
namespace {

// Whole seconds, truncated toward zero; a value too large for them is capped
// (nothing that large is a countdown), one that is not a number is 0.
std::int64_t wholeSeconds(double seconds) {
  constexpr double kLargest = 9.0e15;
  if (std::isnan(seconds)) return 0;
  if (seconds >= kLargest) return static_cast<std::int64_t>(kLargest);
  return static_cast<std::int64_t>(seconds);
}

// "%d", with a "0" before it below 10.
std::string twoDigits(std::int64_t part) {
  return part < 10 ? "0" + std::to_string(part) : std::to_string(part);
}

}  // namespace

std::string ZRJHCountdown::createTimeStingWithTime(double seconds) {
  if (seconds < 0 || std::isnan(seconds)) return "00:00:00";
  const std::int64_t t = wholeSeconds(seconds);
  return twoDigits(t / 3600) + ":" + twoDigits(t % 3600 / 60) + ":" + twoDigits(t % 60);
}

std::string ZRJHCountdown::createMMSS(double seconds) {
  if (seconds < 0 || std::isnan(seconds)) return "00:00";
  const std::int64_t t = wholeSeconds(seconds);
  return twoDigits(t / 60) + ":" + twoDigits(t % 60);
}

}  // namespace gamesdk
