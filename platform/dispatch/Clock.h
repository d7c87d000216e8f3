#ifndef PLATFORM_DISPATCH_CLOCK_H_
#define PLATFORM_DISPATCH_CLOCK_H_
// The one clock every queue, timer and delayed task reads. The process runs on
// the real clock; a test installs a ManualClock and moves time by hand.
#include <chrono>
#include <mutex>

namespace platform {

using Duration = std::chrono::steady_clock::duration;
using TimePoint = std::chrono::steady_clock::time_point;
using WallTime = std::chrono::system_clock::time_point;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint now() const = 0;
  virtual WallTime wallNow() const = 0;
  virtual bool isManual() const { return false; }
};

// The clock in force: the real one unless a test installed a manual one.
Clock& clock();
inline TimePoint now() {
  return clock().now();
}
inline WallTime wallNow() {
  return clock().wallNow();
}

// Seconds of wall time since 1970 (UTC), with a fraction.
double secondsSince1970();

// A clock that moves only when told. Advancing it runs, in time order, every
// delayed task and timer tick that falls due, and waits for the work they
// start on other queues to finish before going on, so hops between queues keep
// their order. Install it for a test's lifetime with ScopedManualClock.
class ManualClock final : public Clock {
 public:
  ManualClock();
  TimePoint now() const override;
  WallTime wallNow() const override;
  bool isManual() const override { return true; }

  // Runs what is due, moving time forward to each due point and then to now+d.
  // Call on the main thread.
  void advance(Duration d);
  // Runs what is due now and what that work posts, without moving time.
  void runPending();
  void setWallTime(WallTime t);
  // Time that passed while the main thread was blocked (sleepOnMainThread).
  Duration totalSlept() const;

 private:
  friend void sleepOnMainThread(double seconds);
  void sleep(Duration d);

  mutable std::mutex mutex_;
  TimePoint now_;
  WallTime wallBase_;
  TimePoint wallAnchor_;
  Duration slept_{};
};

// Installs a fresh ManualClock as the process clock; on destruction cancels
// every pending delayed task, drops queued main-queue work and restores the
// real clock, so no test inherits another's timers.
class ScopedManualClock {
 public:
  ScopedManualClock();
  ~ScopedManualClock();
  ScopedManualClock(const ScopedManualClock&) = delete;
  ScopedManualClock& operator=(const ScopedManualClock&) = delete;

  ManualClock& operator*() { return clock_; }
  ManualClock* operator->() { return &clock_; }
  void advance(Duration d) { clock_.advance(d); }

 private:
  ManualClock clock_;
};

}  // namespace platform

#endif  // PLATFORM_DISPATCH_CLOCK_H_
