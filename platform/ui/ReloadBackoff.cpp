/*
 * Each call returns the stored pause and doubles it up to the cap: 1, 2, 4, 8, 16, 30, 30 s.
 */
#include "platform/ui/ReloadBackoff.h"

#include <algorithm>

namespace platform {

Duration ReloadBackoff::nextDelay() {
  const Duration delay = next_;
  next_ = std::min<Duration>(next_ * 2, kLongestDelay);
  return delay;
}

}  // namespace platform
