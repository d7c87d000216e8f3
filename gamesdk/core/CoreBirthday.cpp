/*
 * Takes today's local date back in three steps, years, then months, then one day, with pinned()
 * keeping the date valid after each of the first two.
 */
#include "gamesdk/core/CoreBirthday.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace gamesdk {
namespace {

using namespace std::chrono;

// Moves to another month of the same day, pinned to that month's last day.
year_month_day pinned(year_month target, day wanted) {
  // A 31 moved to a 30-day month becomes 30, while a 15 stays 15.
  return year_month_day{target / std::min(wanted, (target / last).day())};
}

}  // namespace

std::string birthdayText(platform::WallTime now) {
  const std::time_t seconds = system_clock::to_time_t(floor<std::chrono::seconds>(now));
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return {};

  const year_month_day today{year{local.tm_year + 1900},
                             month{static_cast<unsigned>(local.tm_mon + 1)},
                             day{static_cast<unsigned>(local.tm_mday)}};
  year_month_day date = pinned(year_month{today.year() - years{19}, today.month()}, today.day());
  // The month arithmetic carries into the year: 2005-01 less 2 months is 2004-11.
  date = pinned(year_month{date.year(), date.month()} - months{2}, date.day());
  // Counting in days lets the first of a month roll back: 2005-03-01 becomes 2005-02-28.
  date = year_month_day{sys_days{date} - days{1}};

  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace gamesdk
