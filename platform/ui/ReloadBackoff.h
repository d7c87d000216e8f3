#ifndef PLATFORM_UI_RELOADBACKOFF_H_
#define PLATFORM_UI_RELOADBACKOFF_H_
// The pause before a web page is loaded again after a failed load: 1 s
// at first, doubling with each failure in a row up to 30 s, and 1 s again
// once a load finished.
#include "platform/dispatch/Clock.h"

namespace platform {

class ReloadBackoff {
 public:
  static constexpr Duration kFirstDelay = std::chrono::seconds(1);
  static constexpr Duration kLongestDelay = std::chrono::seconds(30);

  // The pause before the next reload; the one after it is longer.
  Duration nextDelay();
  void reset() { next_ = kFirstDelay; }

 private:
  Duration next_ = kFirstDelay;
};

}  // namespace platform

#endif  // PLATFORM_UI_RELOADBACKOFF_H_
