#pragma once
// Timers on the dispatch clock. A timer belongs to the object it serves and
// is cancelled when destroyed, so its callback may use its owner.
#include "platform/dispatch/Queue.h"

#include <memory>

namespace platform {

struct TimerState;

// Ticks on `queue` every `interval`, first after `firstFireAfter` (the
// interval unless given). Ticks are due at fixed points from the start, so
// they do not drift with the time a tick takes. On the real clock the first
// tick may come up to a hundredth of the interval (10ms at most) late, so that
// timers started together tick together; under a manual clock it is exact.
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
  void cancel();
  bool isRunning() const;

 private:
  std::shared_ptr<TimerState> state_;
};

}  // namespace platform
