#ifndef BENCH_INTERLEAVED_H_
#define BENCH_INTERLEAVED_H_
// Two sides of a ratio measured in turn, a batch of each per iteration, so
// the machine's load moves both alike (run apart, a ratio swings with the
// load). Sets `<name>_ns` and `<base>_ns` (per run of each side) and
// `<name>_over_<base>`; read the medians of a few repetitions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench {

template <class Measured, class Baseline>
void interleaved(benchmark::State& state, int batch, const std::string& name, Measured&& measured,
                 const std::string& base, Baseline&& baseline) {
  using Clock = std::chrono::steady_clock;
  Clock::duration measuredTime{}, baselineTime{};
  for (auto _ : state) {
    auto start = Clock::now();
    for (int i = 0; i < batch; ++i) measured();
    measuredTime += Clock::now() - start;
    start = Clock::now();
    for (int i = 0; i < batch; ++i) baseline();
    baselineTime += Clock::now() - start;
  }
  const double runs = static_cast<double>(state.iterations()) * batch;
  const auto nanoseconds = [](Clock::duration d) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
  };
  state.counters[name + "_ns"] = nanoseconds(measuredTime) / runs;
  state.counters[base + "_ns"] = nanoseconds(baselineTime) / runs;
  state.counters[name + "_over_" + base] =
      baselineTime.count() > 0 ? nanoseconds(measuredTime) / nanoseconds(baselineTime) : 0;
}

}  // namespace bench

#endif  // BENCH_INTERLEAVED_H_
