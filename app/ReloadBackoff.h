#pragma once
// The pause before the game page is loaded again after a failed load: 1 s
// at first, doubling with each failure in a row up to 30 s, and 1 s again
// once a load finished.
#include "platform/dispatch/Clock.h"

namespace app {

class ReloadBackoff {
 public:
  static constexpr platform::Duration kFirstDelay = std::chrono::seconds(1);
  static constexpr platform::Duration kLongestDelay = std::chrono::seconds(30);

  // The pause before the next reload; the one after it is longer.
  platform::Duration nextDelay();
  void reset() { next_ = kFirstDelay; }

 private:
  platform::Duration next_ = kFirstDelay;
};

}  // namespace app
