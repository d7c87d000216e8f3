#ifndef PLATFORM_DISPATCH_INTERNAL_TIMERCOALESCING_H_
#define PLATFORM_DISPATCH_INTERNAL_TIMERCOALESCING_H_
// Where a timer's ticks fall on the real clock. A tick may come a little
// late (its leeway) so that timers started at different moments share their
// ticks and the process wakes once for all of them: the first tick is
// moved up to the next point of a grid that cuts the interval into equal
// steps no longer than the leeway. Later ticks follow at whole intervals,
// so they stay on the grid and timers of one interval wake the process at
// most interval/step times per interval, whenever they were started.
#include "platform/dispatch/Clock.h"

namespace platform::detail {

// A tenth of the interval (at most a second), as desktop and mobile
// platforms allow a timer by default.
Duration defaultTimerLeeway(Duration interval);

// The instant a tick due at `due` runs at; `due` itself when the leeway is
// zero. Never earlier than `due`, never later than due + leeway, and
// monotonic in `due` for one interval and leeway (ticks keep their order).
TimePoint coalescedDue(TimePoint due, Duration interval, Duration leeway);

}  // namespace platform::detail

#endif  // PLATFORM_DISPATCH_INTERNAL_TIMERCOALESCING_H_
