// Cost of the countdown registry's ticks with 10,000 live countdowns on the
// manual clock, beside an empty loop of the same advances and beside 10,000
// bare one-second timers on the same global queue; and a check that nothing
// fires or reaches the main queue between ticks or after the countdowns end.
// Ticks fire on the thread pool, so times are wall-clock times.
// BM_CountdownOverBareTimers runs the countdowns' advances and the bare
// timers' in turn, so the machine's load moves both alike; read its medians.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/Smoke.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Timer.h"
#include "platform/foundation/ApplicationContext.h"

using namespace std::chrono_literals;
using gamesdk::ZRJHCountdown;

namespace {

const int kCountdowns = bench::measuredOrSmoke(10000, 100);
constexpr double kSeconds = 120;
constexpr int kAdvances = 60;
const double kTicksPerIteration = double(kCountdowns) * kAdvances;

std::vector<std::string> makeKeys() {
  std::vector<std::string> keys;
  keys.reserve(kCountdowns);
  for (int i = 0; i < kCountdowns; ++i) keys.push_back("8-" + std::to_string(i) + "在线");
  return keys;
}

void startAll(ZRJHCountdown& registry, const std::vector<std::string>& keys) {
  for (const auto& key : keys)
    registry.time(
        kSeconds, [](double) {}, [](const std::string&) {}, key);
}

// The main-queue tasks the registry hands over, counted on their way.
class CountingHandOff {
 public:
  explicit CountingHandOff(ZRJHCountdown& registry) : registry_(registry) {
    registry.setMainHandOffForTesting([this](platform::Task task) {
      tasks_.fetch_add(1, std::memory_order_relaxed);
      platform::mainQueue()->async(std::move(task));
    });
  }
  ~CountingHandOff() { registry_.setMainHandOffForTesting(nullptr); }
  std::uint64_t tasks() const { return tasks_.load(std::memory_order_relaxed); }

 private:
  ZRJHCountdown& registry_;
  std::atomic<std::uint64_t> tasks_{0};
};

}  // namespace

// 60 one-second advances of 10,000 countdowns (each restarted at 120 s before
// the timed part, so none finishes): the time per countdown tick.
static void BM_CountdownTicks(benchmark::State& state) {
  platform::mainQueue()->bindToCurrentThread();
  platform::ScopedManualClock clock;
  platform::ScopedApplicationContext context;
  ZRJHCountdown& registry = ZRJHCountdown::shareInstance();
  const auto keys = makeKeys();
  for (auto _ : state) {
    state.PauseTiming();
    startAll(registry, keys);
    clock->runPending();
    state.ResumeTiming();
    for (int i = 0; i < kAdvances; ++i) clock.advance(1s);
  }
  state.counters["per tick"] =
      benchmark::Counter(kTicksPerIteration, benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_CountdownTicks)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 60 advances with nothing armed.
static void BM_EmptyAdvances(benchmark::State& state) {
  platform::mainQueue()->bindToCurrentThread();
  platform::ScopedManualClock clock;
  for (auto _ : state)
    for (int i = 0; i < kAdvances; ++i) clock.advance(1s);
}
BENCHMARK(BM_EmptyAdvances)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 bare one-second timers with empty ticks on the default global queue,
// where the countdowns' timers fire: the floor of the countdowns' cost.
static void BM_BareTimerTicks(benchmark::State& state) {
  platform::mainQueue()->bindToCurrentThread();
  platform::ScopedManualClock clock;
  std::vector<platform::RepeatingTimer> timers;
  timers.reserve(kCountdowns);
  for (int i = 0; i < kCountdowns; ++i)
    timers.push_back(platform::RepeatingTimer::start(
        platform::globalQueue(platform::QueuePriority::Default), 1s, [] {}));
  for (auto _ : state)
    for (int i = 0; i < kAdvances; ++i) clock.advance(1s);
  state.counters["per tick"] =
      benchmark::Counter(kTicksPerIteration, benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareTimerTicks)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 60 advances of the two benchmarks above, one after the other in each
// iteration (each on a clock and context of its own; only the advances are
// timed).
static void BM_CountdownOverBareTimers(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  platform::mainQueue()->bindToCurrentThread();
  const auto keys = makeKeys();
  Clock::duration countdowns{}, bare{};
  for (auto _ : state) {
    {
      platform::ScopedManualClock clock;
      platform::ScopedApplicationContext context;
      ZRJHCountdown& registry = ZRJHCountdown::shareInstance();
      startAll(registry, keys);
      clock->runPending();
      const auto start = Clock::now();
      for (int i = 0; i < kAdvances; ++i) clock.advance(1s);
      countdowns += Clock::now() - start;
    }
    {
      platform::ScopedManualClock clock;
      std::vector<platform::RepeatingTimer> timers;
      timers.reserve(kCountdowns);
      for (int i = 0; i < kCountdowns; ++i)
        timers.push_back(platform::RepeatingTimer::start(
            platform::globalQueue(platform::QueuePriority::Default), 1s, [] {}));
      const auto start = Clock::now();
      for (int i = 0; i < kAdvances; ++i) clock.advance(1s);
      bare += Clock::now() - start;
    }
  }
  const double ticks = double(state.iterations()) * kTicksPerIteration;
  const auto ns = [](Clock::duration d) {
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
  };
  state.counters["countdown_tick_ns"] = ns(countdowns) / ticks;
  state.counters["bare_tick_ns"] = ns(bare) / ticks;
  state.counters["countdown_over_bare"] = bare.count() > 0 ? ns(countdowns) / ns(bare) : 0;
}
BENCHMARK(BM_CountdownOverBareTimers)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(bench::iterations(2))
    ->Repetitions(bench::repetitions(3))
    ->ReportAggregatesOnly(true);

// 10,000 countdowns of 120 s run out in half-second steps, then 60 s more.
// Counts the main-queue tasks and timer firings in the half-seconds between
// ticks and after every countdown ended: both must read 0.
static void BM_CountdownIdleBetweenTicks(benchmark::State& state) {
  platform::mainQueue()->bindToCurrentThread();
  std::uint64_t betweenTasks = 0, betweenFirings = 0, afterTasks = 0, afterFirings = 0;
  std::uint64_t tickTasks = 0;
  for (auto _ : state) {
    platform::ScopedManualClock clock;
    platform::ScopedApplicationContext context;
    ZRJHCountdown& registry = ZRJHCountdown::shareInstance();
    CountingHandOff handOff(registry);
    startAll(registry, makeKeys());
    clock->runPending();
    for (int second = 0; second < int(kSeconds); ++second) {
      auto tasks = handOff.tasks();
      auto firings = registry.firings();
      clock.advance(500ms);
      betweenTasks += handOff.tasks() - tasks;
      betweenFirings += registry.firings() - firings;
      tasks = handOff.tasks();
      clock.advance(500ms);
      tickTasks += handOff.tasks() - tasks;
    }
    if (!registry.timerDictionary().empty()) state.SkipWithError("countdowns still running");
    const auto tasks = handOff.tasks();
    const auto firings = registry.firings();
    clock.advance(60s);
    afterTasks += handOff.tasks() - tasks;
    afterFirings += registry.firings() - firings;
  }
  state.counters["between ticks: main tasks"] = double(betweenTasks);
  state.counters["between ticks: firings"] = double(betweenFirings);
  state.counters["after end: main tasks"] = double(afterTasks);
  state.counters["after end: firings"] = double(afterFirings);
  state.counters["main tasks per tick"] =
      double(tickTasks) / (double(state.iterations()) * kSeconds);
  if (betweenTasks + betweenFirings + afterTasks + afterFirings != 0)
    state.SkipWithError("work between ticks or after the end");
}
BENCHMARK(BM_CountdownIdleBetweenTicks)->Unit(benchmark::kMillisecond)->Iterations(1);
