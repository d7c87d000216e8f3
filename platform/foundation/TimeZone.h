#ifndef PLATFORM_FOUNDATION_TIMEZONE_H_
#define PLATFORM_FOUNDATION_TIMEZONE_H_
// The device's time zone: the host's local zone, or a fixed offset from UTC
// that tests (and the desktop shell's settings) put in place per
// application context.
//
//   platform::TimeZone::setFixedOffset(8 * 3600);   // UTC+8
//   auto day = platform::TimeZone::calendarDate(1735574400);  // 2024-12-31
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct CalendarDate {
  int year = 1970;  // the calendar year (not the week-numbering year)
  int month = 1;    // 1-12
  int day = 1;      // 1-31
  // "yyyy-MM-dd".
  std::string text() const;
};

class TimeZone {
 public:
  // Seconds east of UTC; nothing restores the host's local zone.
  static void setFixedOffset(std::optional<std::int64_t> secondsFromUtc);
  static std::optional<std::int64_t> fixedOffset();
  // The date of `secondsSince1970` in the device's zone.
  static CalendarDate calendarDate(std::int64_t secondsSince1970);
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_TIMEZONE_H_
