#ifndef GAMESDK_CORE_COREBIRTHDAY_H_
#define GAMESDK_CORE_COREBIRTHDAY_H_
// The birthday the core reports with a login: 19 years, 2 months and 1 day
// before `now`, as "yyyy-MM-dd" in the device's time zone.
//
// Units are applied one after another, largest first, in the Gregorian
// calendar, and a day of the month that the new month lacks is pinned to its
// last day after each step (2024-04-30 -> 2005-04-30 -> 2005-02-28 ->
// 2005-02-27).
#include <string>

#include "platform/dispatch/Clock.h"

namespace gamesdk {

std::string birthdayText(platform::WallTime now);

}  // namespace gamesdk

#endif  // GAMESDK_CORE_COREBIRTHDAY_H_
