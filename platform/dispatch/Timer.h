#ifndef PLATFORM_DISPATCH_TIMER_H_
#define PLATFORM_DISPATCH_TIMER_H_
// Timers on the dispatch clock. A timer belongs to the object it serves and
// is cancelled when destroyed, so its callback may use its owner.
#include "platform/dispatch/Queue.h"

#include <memory>

namespace platform {

struct TimerState;

// Ticks on `queue` every `interval`, first after `firstFireAfter` (the
// interval unless given). Ticks are due at fixed points from the start, so
// they do not drift with the time a tick takes. On the real clock ticks may
// come up to the leeway late (a tenth of the interval, at most a second,
// unless given), so that timers of one interval tick together whenever they
// were started; under a manual clock they are exact. A one-shot timer's
// leeway is a tenth of its delay, at most a second.
class RepeatingTimer {
 public:
  RepeatingTimer() = default;
  RepeatingTimer(QueueRef queue, Duration interval, Task tick);
  ~RepeatingTimer();
  RepeatingTimer(RepeatingTimer&&) noexcept;
  RepeatingTimer& operator=(RepeatingTimer&&) noexcept;

  static RepeatingTimer start(QueueRef queue, Duration interval, Task tick);
  static RepeatingTimer start(QueueRef queue, Duration interval, Duration firstFireAfter,
                              Duration leeway, Task tick);

  void cancel();
  // Re-arms from now with the same interval and callback.
  void restart();
  bool isRunning() const;

 private:
  std::shared_ptr<TimerState> state_;
};

// Runs a task once after a delay unless cancelled first.
class OneShotTimer {
 public:
  OneShotTimer() = default;
  ~OneShotTimer();
  OneShotTimer(OneShotTimer&&) noexcept;
  OneShotTimer& operator=(OneShotTimer&&) noexcept;

  void start(QueueRef queue, Duration delay, Task task);
  // The same with the leeway given (zero: exactly at the delay).
  void start(QueueRef queue, Duration delay, Duration leeway, Task task);
  void cancel();
  bool isRunning() const;

 private:
  std::shared_ptr<TimerState> state_;
};

}  // namespace platform

#endif  // PLATFORM_DISPATCH_TIMER_H_
