// Cost of one second of ticks with 10,000 armed one-second timers, on the
// manual clock (scheduling and dispatch overhead only): the wall time of one
// advance of the clock by a second, "per tick" that time divided by the
// ticks it ran, and "ticks per advance" (10,000 when every timer fired once).
// The manual clock's second takes no real second, so no figure here is a
// rate per second of the clock.
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Timer.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace platform;
using namespace std::chrono_literals;

static void BM_TenThousandTimersOneSecond(benchmark::State& state) {
  ScopedManualClock clock;
  int64_t ticks = 0;
  std::vector<RepeatingTimer> timers;
  timers.reserve(10000);
  for (int i = 0; i < 10000; ++i)
    timers.push_back(RepeatingTimer::start(mainQueue(), 1s, [&] { ++ticks; }));
  for (auto _ : state) clock.advance(1s);
  state.counters["per tick"] =
      benchmark::Counter(double(ticks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["ticks per advance"] = double(ticks) / double(state.iterations());
}
BENCHMARK(BM_TenThousandTimersOneSecond)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_MainQueueAsync(benchmark::State& state) {
  int64_t ran = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) mainQueue()->async([&] { ++ran; });
    mainQueue()->runPending();
  }
  state.SetItemsProcessed(ran);
}
BENCHMARK(BM_MainQueueAsync);
