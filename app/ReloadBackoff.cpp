/*
 * Returns successive pauses of 1, 2, 4, 8, 16, then 30 seconds.
 */
#include "app/ReloadBackoff.h"

#include <algorithm>

namespace app {

platform::Duration ReloadBackoff::nextDelay() {
  const platform::Duration delay = next_;
  next_ = std::min<platform::Duration>(next_ * 2, kLongestDelay);
  return delay;
}

}  // namespace app
