// A page flooding the log: 200,000 warnings of one kind, each naming a
// sub-frame's 60 KiB address as the game screen's warning for an ignored
// bridge message does, written through the log as the app ships it (its
// shipped level, app::kShippedLogLevel, the real clock, standard error as
// the output, here counted and dropped). Each warning
// is one task on the main queue, driven as the shell drives it
// (bench/MainTurns.h). Counters:
//   log_bytes         what the log wrote over the whole flood
//   ns_per_call       a warning's cost, the turns' overhead included
//   longest_turn_ms   the longest main-queue turn (target: at most 100 ms)
//   peak_rss_mb       the process's resident memory at its highest (target:
//                     at most 300 MB)
// The targets are flagged as bench/Target.h flags them.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/AppLaunch.h"
#include "bench/MainTurns.h"
#include "bench/Smoke.h"
#include "bench/Target.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/log/Log.h"

namespace {

constexpr double kTurnGoalMs = 100;
constexpr double kMemoryGoalMb = 300;

// Standard error sent, while it lives, to a pipe whose reader counts what
// comes and keeps none of it.
class StandardErrorCounted {
 public:
  StandardErrorCounted() {
    int ends[2] = {-1, -1};
    if (::pipe(ends) != 0) std::abort();
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(ends[1], STDERR_FILENO);
    ::close(ends[1]);
    reader_ = std::thread([this, in = ends[0]] {
      char buffer[64 * 1024];
      for (ssize_t got; (got = ::read(in, buffer, sizeof buffer)) != 0;) {
        if (got > 0) bytes_ += static_cast<std::uintmax_t>(got);
      }
      ::close(in);
    });
  }
  ~StandardErrorCounted() { finish(); }
  StandardErrorCounted(const StandardErrorCounted&) = delete;
  StandardErrorCounted& operator=(const StandardErrorCounted&) = delete;

  // Puts standard error back and answers how many bytes came.
  std::uintmax_t finish() {
    if (reader_.joinable()) {
      std::fflush(stderr);
      ::dup2(saved_, STDERR_FILENO);  // the pipe's last writing end closes
      ::close(saved_);
      reader_.join();
    }
    return bytes_;
  }

 private:
  int saved_ = -1;
  std::uintmax_t bytes_ = 0;
  std::thread reader_;
};

void BM_WarningFloodWithLongAddresses(benchmark::State& state) {
  const int warnings = bench::measuredOrSmoke(200000, 200);
  auto address = std::make_shared<std::string>("https://game.example.com/sub/frame?token=abc&pad=");
  address->resize(60 * 1024, 'x');
  const platform::log::Level levelBefore = platform::log::level();
  platform::log::setLevel(app::kShippedLogLevel);
  double bytes = 0;
  double nsPerCall = 0;
  bench::MainTurns turns;
  for (auto _ : state) {
    StandardErrorCounted output;
    auto done = std::make_shared<int>(0);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < warnings; ++i) {
      platform::mainQueue()->async([address, done] {
        platform::log::warn("game screen: ignored a message \"{}\" from {} frame {}",
                            "eventComplete", "a sub", *address);
        ++*done;
      });
    }
    turns.runUntil([&] { return *done == warnings; }, std::chrono::minutes(10));
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    nsPerCall = took.count() / warnings;
    bytes = static_cast<double>(output.finish());
  }
  platform::log::setLevel(levelBefore);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double peak =
      std::max(turns.peakMegabytes(), static_cast<double>(usage.ru_maxrss) / 1024.0);
  state.counters["log_bytes"] = bytes;
  state.counters["ns_per_call"] = nsPerCall;
  state.counters["longest_turn_ms"] = turns.longestMs();
  state.counters["peak_rss_mb"] = peak;
  bench::Targets targets(state, "BM_WarningFloodWithLongAddresses");
  targets.atMost("longest_turn_ms", turns.longestMs(), kTurnGoalMs);
  targets.atMost("peak_rss_mb", peak, kMemoryGoalMb);
}
BENCHMARK(BM_WarningFloodWithLongAddresses)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
