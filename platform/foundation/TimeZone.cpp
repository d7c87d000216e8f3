/*
 * Turns seconds since 1970 into a calendar date, using the fixed offset held in a context slot or,
 * when none is set, the host's local zone.
 */
#include "platform/foundation/TimeZone.h"

#include <cstdio>
#include <ctime>

#include "platform/foundation/ContextSlot.h"

namespace platform {
namespace {

struct TimeZoneOffsetTag;
using TimeZoneOffset = ContextSlot<std::optional<std::int64_t>, TimeZoneOffsetTag>;

}  // namespace

std::string CalendarDate::text() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
  return buffer;
}

void TimeZone::setFixedOffset(std::optional<std::int64_t> secondsFromUtc) {
  TimeZoneOffset::set(secondsFromUtc);
}

std::optional<std::int64_t> TimeZone::fixedOffset() {
  return TimeZoneOffset::get();
}

CalendarDate TimeZone::calendarDate(std::int64_t secondsSince1970) {
  std::tm parts{};
  if (const auto offset = fixedOffset()) {
    // Shifting the instant lets gmtime_r give the zone's date: 1735574400 is 16:00 UTC on
    // 2024-12-30, and adding 28800 reaches midnight of 2024-12-31.
    const std::time_t shifted = static_cast<std::time_t>(secondsSince1970 + *offset);
    gmtime_r(&shifted, &parts);
  } else {
    const std::time_t seconds = static_cast<std::time_t>(secondsSince1970);
    localtime_r(&seconds, &parts);
  }
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 11 become 2024 and 12.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

}  // namespace platform
