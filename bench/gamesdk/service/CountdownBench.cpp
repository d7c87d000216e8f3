// Cost of the countdown registry's ticks with 10,000 live countdowns on the
// manual clock, beside an empty loop of the same advances and beside 10,000
// bare one-second timers on the default global queue; and a check that
// nothing fires or reaches the main queue between ticks or after the
// countdowns end. Times are wall-clock times (the bare timers tick on the
// thread pool). BM_CountdownOverBareTimers runs the countdowns' advances and
// the bare timers' in turn, so the machine's load moves both alike; read its
// medians.
//
// On the real clock, BM_CountdownsOnTheRealClock starts 1,000, 10,000 and
// 100,000 countdowns with a progress callback spread over one second, and
// measures start-up and steady ticking apart. Start-up lasts from the first
// start until every countdown has delivered its first progress call
// (however long the starts themselves take): "startup_s" and
// "startup_cpu_percent". Then, after one more second for the start-up's
// last hand-overs, steady ticking is watched for ten seconds, one second at
// a time (each ends with the first tick after its second, so that the watch
// adds no wake-up of its own; the CPU time its reading of the wake-ups takes
// is left out): the process's CPU time as a percentage of one core over the
// ten ("cpu_percent") and in the worst second ("cpu_percent_worst_second"); the
// wake-ups of every thread of the process (its voluntary context switches,
// read from /proc/self/task/*/status: each time a thread slept and was woken)
// per second ("wakeups_per_s"), those of the main thread and of the busiest
// other thread; the involuntary switches of every thread (a running thread
// preempted by another process: the machine's load, not a wake-up) per
// second beside them ("preemptions_per_s"); the wake-ups of
// the countdowns' shared tick and the progress calls delivered, per second.
// BM_BareTimersOnTheRealClock is the same number of plain one-second timers,
// whose start-up ends one period after the last start.
// Targets, up to 10,000 countdowns: at most 0.7 % of a core and at most 100
// wake-ups a second in all threads together (the shared tick wakes the main
// thread alone, only at the 10 ms steps where some key is due: keys spread
// over the second wake it about 100 times a second).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "bench/Smoke.h"
#include "bench/Target.h"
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

namespace {

// The wake-ups of each thread of the process so far (voluntary context
// switches: it slept and was woken) and its preemptions (involuntary ones),
// by thread id, with its name.
struct ThreadWakeups {
  std::string name;
  double wakeups = 0;
  double preemptions = 0;
};
using WakeupsByThread = std::map<std::string, ThreadWakeups>;

WakeupsByThread threadWakeups() {
  WakeupsByThread threads;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream status(task.path() / "status");
    ThreadWakeups thread;
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("Name:", 0) == 0) {
        thread.name = line.substr(line.find_first_not_of(" \t", 5));
      } else if (line.rfind("voluntary_ctxt_switches:", 0) == 0) {
        thread.wakeups = std::stod(line.substr(line.find(':') + 1));
      } else if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
        thread.preemptions = std::stod(line.substr(line.find(':') + 1));
      }
    }
    threads[task.path().filename().string()] = thread;
  }
  return threads;
}

// What the process spent while the main loop ran on the real clock.
struct RealClockCost {
  double seconds = 0;
  double cpuSeconds = 0;
  // Wake-ups of every thread (a thread that ended in between is left out),
  // of the main thread and of the busiest other thread.
  double wakeups = 0;
  double preemptions = 0;
  double mainWakeups = 0;
  double busiestOtherWakeups = 0;
  std::string busiestOther;
};

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Measures what `run` costs the process.
// The CPU time spent reading the wake-ups is left out (reading them is not
// what is measured); the time they take to read is not, so that what falls
// due meanwhile counts against the time it came in.
template <typename Run>
RealClockCost costOf(Run&& run) {
  using Clock = std::chrono::steady_clock;
  const std::string mainThread = std::to_string(::gettid());
  const auto start = Clock::now();
  const WakeupsByThread before = threadWakeups();
  const double cpu = processCpuSeconds();
  run();
  const double cpuSpent = processCpuSeconds() - cpu;
  const WakeupsByThread after = threadWakeups();
  RealClockCost cost{std::chrono::duration<double>(Clock::now() - start).count(), cpuSpent};
  for (const auto& [tid, thread] : after) {
    const auto earlier = before.find(tid);
    const bool fresh = earlier == before.end();
    const double woke = thread.wakeups - (fresh ? 0 : earlier->second.wakeups);
    cost.wakeups += woke;
    cost.preemptions += thread.preemptions - (fresh ? 0 : earlier->second.preemptions);
    if (tid == mainThread) {
      cost.mainWakeups = woke;
    } else if (woke > cost.busiestOtherWakeups) {
      cost.busiestOtherWakeups = woke;
      cost.busiestOther = thread.name;
    }
  }
  return cost;
}

double cpuPercent(const RealClockCost& cost) {
  return cost.seconds > 0 ? 100 * cost.cpuSeconds / cost.seconds : 0;
}

const platform::Duration kRealWatch = bench::measuredOrSmoke<platform::Duration>(1s, 100ms);
const int kRealWatchSeconds = bench::measuredOrSmoke(10, 2);
const platform::Duration kRealSpread = bench::measuredOrSmoke<platform::Duration>(1s, 50ms);
const platform::Duration kRealSettle = bench::measuredOrSmoke<platform::Duration>(1s, 50ms);
constexpr auto kStartUpLimit = 120s;
constexpr int kSpreadSlices = 100;
// The targets hold up to this many countdowns.
constexpr int kTargetCountdowns = 10000;
constexpr double kTargetCpuPercent = 0.7;
constexpr double kTargetWakeupsPerSecond = 100;

// Starts `count` things in kSpreadSlices slices over kRealSpread, running the
// main loop between slices.
template <typename StartOne>
void startSpread(int count, StartOne&& startOne) {
  int started = 0;
  for (int slice = 0; slice < kSpreadSlices; ++slice) {
    const int until = count * (slice + 1) / kSpreadSlices;
    for (; started < until; ++started) startOne(started);
    platform::mainQueue()->runFor(kRealSpread / kSpreadSlices);
  }
}

void reportStartUp(benchmark::State& state, const RealClockCost& cost) {
  state.counters["startup_s"] = cost.seconds;
  state.counters["startup_cpu_percent"] = cpuPercent(cost);
}

// How a watched window ends.
enum class WindowEnd {
  // kRealWatch later, on a wake-up of its own.
  OwnWakeup,
  // With the first main-queue turn at or after kRealWatch (on the countdowns'
  // tick), so the watch adds no wake-up to those it counts; one with nothing
  // due ends kRealWatch later still.
  NextTurn,
};

void runWindow(WindowEnd end, platform::Duration length = kRealWatch) {
  if (end == WindowEnd::OwnWakeup) {
    platform::mainQueue()->runFor(length);
    return;
  }
  const auto until = std::chrono::steady_clock::now() + length;
  platform::mainQueue()->runUntilTurn([until] { return std::chrono::steady_clock::now() >= until; },
                                      2 * length);
}

// Steady ticking, watched in kRealWatchSeconds windows of about kRealWatch:
// the CPU over them all and in the worst, and the wake-ups.
RealClockCost watchSteady(benchmark::State& state, WindowEnd end) {
  RealClockCost whole;
  double worst = 0;
  for (int second = 0; second < kRealWatchSeconds; ++second) {
    const RealClockCost cost = costOf([end] { runWindow(end); });
    worst = std::max(worst, cpuPercent(cost));
    whole.seconds += cost.seconds;
    whole.cpuSeconds += cost.cpuSeconds;
    whole.wakeups += cost.wakeups;
    whole.preemptions += cost.preemptions;
    whole.mainWakeups += cost.mainWakeups;
    if (cost.busiestOtherWakeups > whole.busiestOtherWakeups) {
      whole.busiestOtherWakeups = cost.busiestOtherWakeups;
      whole.busiestOther = cost.busiestOther;
    }
  }
  state.counters["cpu_percent"] = cpuPercent(whole);
  state.counters["cpu_percent_worst_second"] = worst;
  state.counters["wakeups_per_s"] = whole.wakeups / whole.seconds;
  state.counters["main_thread_wakeups_per_s"] = whole.mainWakeups / whole.seconds;
  state.counters["preemptions_per_s"] = whole.preemptions / whole.seconds;
  // The busiest other thread in its busiest second.
  state.counters["busiest_other_thread_wakeups_in_a_second"] = whole.busiestOtherWakeups;
  return whole;
}

// Flags the targets for up to kTargetCountdowns countdowns.
void checkTargets(benchmark::State& state, const std::string& name, int count,
                  const RealClockCost& steady) {
  if (count > kTargetCountdowns) return;
  bench::Targets targets(state, name + "/" + std::to_string(count));
  targets.atMost("cpu_percent", cpuPercent(steady), kTargetCpuPercent);
  targets.atMost("wakeups_per_s", steady.wakeups / steady.seconds, kTargetWakeupsPerSecond);
}

}  // namespace

// Countdowns of 600 s with a progress callback, started in 100 slices over
// one second: start-up until each has ticked once, then steady ticking.
static void BM_CountdownsOnTheRealClock(benchmark::State& state) {
  const int count = bench::measuredOrSmoke(int(state.range(0)), 100);
  platform::mainQueue()->bindToCurrentThread();
  RealClockCost steady;
  for (auto _ : state) {
    platform::ScopedApplicationContext context;
    ZRJHCountdown& registry = ZRJHCountdown::shareInstance();
    // Progress calls arrive on the main queue, where these are read.
    std::uint64_t progressCalls = 0;
    int firstTicks = 0;
    std::vector<char> ticked(std::size_t(count), 0);
    const RealClockCost startUp = costOf([&] {
      startSpread(count, [&](int i) {
        registry.time(
            600,
            [&progressCalls, &firstTicks, &ticked, i](double) {
              ++progressCalls;
              if (!ticked[std::size_t(i)]) {
                ticked[std::size_t(i)] = 1;
                ++firstTicks;
              }
            },
            [](const std::string&) {}, "8-" + std::to_string(i) + "在线");
      });
      platform::mainQueue()->runUntil([&] { return firstTicks == count; }, kStartUpLimit);
    });
    if (firstTicks != count) {
      state.SkipWithError("not every countdown ticked");
      break;
    }
    reportStartUp(state, startUp);
    // Ends on a tick too, so the first window runs from one tick to another
    // like the rest rather than holding one tick more.
    runWindow(WindowEnd::NextTurn, kRealSettle);
    const auto wakeups = registry.tickWakeups();
    const auto calls = progressCalls;
    steady = watchSteady(state, WindowEnd::NextTurn);
    state.counters["tick_wakeups_per_s"] =
        double(registry.tickWakeups() - wakeups) / steady.seconds;
    state.counters["progress_per_s"] = double(progressCalls - calls) / steady.seconds;
    for (const auto& key : registry.timerDictionary()) registry.cancelTimer(key);
    platform::mainQueue()->runFor(100ms);
  }
  checkTargets(state, "BM_CountdownsOnTheRealClock", count, steady);
}
BENCHMARK(BM_CountdownsOnTheRealClock)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(bench::repetitions(3));

// The same number of plain one-second timers with empty ticks, started the
// same way; start-up ends one period after the last start.
static void BM_BareTimersOnTheRealClock(benchmark::State& state) {
  const int count = bench::measuredOrSmoke(int(state.range(0)), 100);
  platform::mainQueue()->bindToCurrentThread();
  for (auto _ : state) {
    std::vector<platform::RepeatingTimer> timers;
    timers.reserve(std::size_t(count));
    const RealClockCost startUp = costOf([&] {
      startSpread(count, [&](int) {
        timers.push_back(platform::RepeatingTimer::start(
            platform::globalQueue(platform::QueuePriority::Default), 1s, [] {}));
      });
      platform::mainQueue()->runFor(1s);
    });
    reportStartUp(state, startUp);
    platform::mainQueue()->runFor(kRealSettle);
    watchSteady(state, WindowEnd::OwnWakeup);
  }
}
BENCHMARK(BM_BareTimersOnTheRealClock)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(bench::repetitions(3));
