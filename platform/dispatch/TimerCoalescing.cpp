/*
 * Stateless arithmetic that picks a default leeway and rounds due times up to a grid counted from
 * the clock's epoch, so separately started timers meet on it.
 */
#include "platform/dispatch/internal/TimerCoalescing.h"

#include <algorithm>
#include <chrono>

namespace platform::detail {

Duration defaultTimerLeeway(Duration interval) {
  // A 5 s interval gives 500 ms, 30 s gives 1 s, a negative one zero.
  return std::clamp<Duration>(interval / 10, Duration::zero(), std::chrono::seconds(1));
}

TimePoint coalescedDue(TimePoint due, Duration interval, Duration leeway) {
  if (leeway <= Duration::zero() || interval <= Duration::zero()) return due;
  // Equal steps that divide the interval, none longer than the leeway.
  const auto steps =
      std::max<Duration::rep>(1, (interval.count() + leeway.count() - 1) / leeway.count());
  const Duration step = interval / steps;
  if (step <= Duration::zero()) return due;
  const Duration rest = due.time_since_epoch() % step;
  // With a 100 ms step, 1030 ms leaves a rest of 30 and moves up 70 to 1100.
  return rest == Duration::zero() ? due : due + (step - rest);
}

}  // namespace platform::detail
