#ifndef PLATFORM_DISPATCH_REENTRYGUARD_H_
#define PLATFORM_DISPATCH_REENTRYGUARD_H_
// A re-entry guard: entering holds it for a fixed time, during which every
// further entry is refused; a timer on the main queue releases it. The
// product's 1 s, 2 s and 3 s guards on login, role report, order and window
// openings are each one of these. Main queue only; the guard's timer is
// cancelled with it, so it never outlives its owner.
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Timer.h"

namespace platform {

class ReentryGuard {
 public:
  explicit ReentryGuard(Duration hold) : hold_(hold) {}

  // Answers false while held; otherwise holds the guard for its time and
  // answers true.
  bool tryEnter();
  bool isHeld() const { return held_; }
  // Lets the next entry through at once.
  void release();

 private:
  Duration hold_;
  bool held_ = false;
  OneShotTimer timer_;
};

}  // namespace platform

#endif  // PLATFORM_DISPATCH_REENTRYGUARD_H_
