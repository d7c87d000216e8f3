#ifndef BENCH_MAINTURNS_H_
#define BENCH_MAINTURNS_H_
// The main queue driven as the desktop shell drives it (wait on its wake
// descriptor, then run a slice of what is pending), keeping the longest
// slice (wall time, and the main thread's CPU time in the longest-running
// slice by CPU, which a loaded machine's preemption does not inflate) and
// the process's resident memory at its highest (read after each slice). A
// single task longer than the slice counts whole: the queue cannot cut it.
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <chrono>

#include "bench/Memory.h"
#include "platform/dispatch/MainQueue.h"

namespace bench {

inline constexpr auto kShellSlice = std::chrono::milliseconds(8);

inline double threadCpuMillis() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class MainTurns {
 public:
  using Clock = std::chrono::steady_clock;

  // Drives the main queue until `done` answers true (checked after every
  // slice) or `limit` has passed; answers whether it was done.
  template <class Done>
  bool runUntil(Done&& done, Clock::duration limit) {
    const auto queue = platform::mainQueue();
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
      const auto start = Clock::now();
      const double cpuStart = threadCpuMillis();
      const size_t ran = queue->runPendingFor(kShellSlice);
      const std::chrono::duration<double, std::milli> turn = Clock::now() - start;
      if (ran) {
        longestMs_ = std::max(longestMs_, turn.count());
        longestCpuMs_ = std::max(longestCpuMs_, threadCpuMillis() - cpuStart);
      }
      peakMegabytes_ = std::max(peakMegabytes_, residentMegabytes());
      if (done()) return true;
      if (!queue->hasPending()) {
        pollfd wake{queue->wakeFd(), POLLIN, 0};
        ::poll(&wake, 1, 1);
      }
    }
    return false;
  }

  double longestMs() const { return longestMs_; }
  double longestCpuMs() const { return longestCpuMs_; }
  double peakMegabytes() const { return peakMegabytes_; }

 private:
  double longestMs_ = 0;
  double longestCpuMs_ = 0;
  double peakMegabytes_ = 0;
};

}  // namespace bench

#endif  // BENCH_MAINTURNS_H_
