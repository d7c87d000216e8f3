/*
 * One flag refuses entry while set; release also cancels the timer, so it cannot end a later hold
 * early.
 */
#include "platform/dispatch/ReentryGuard.h"

#include "platform/dispatch/MainQueue.h"

namespace platform {

bool ReentryGuard::tryEnter() {
  if (held_) return false;
  held_ = true;
  timer_.start(mainQueue(), hold_, [this] { held_ = false; });
  return true;
}

void ReentryGuard::release() {
  timer_.cancel();
  held_ = false;
}

}  // namespace platform
