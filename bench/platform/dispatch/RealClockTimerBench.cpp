// Timers on the real clock, with the main queue driven as the desktop shell
// drives it: poll the queue's wake descriptor, then run what is pending.
//   cpu/s      share of one core the process spends per second of real time
//   wakes/s    times the main loop woke up (the descriptor became readable)
//   switches/s context switches of every thread of the process (the
//              scheduler thread waking counts here)
// Timers started in one burst share their ticks however they are scheduled;
// started spread over an interval (as a process starts them) they share
// only what the timers' leeway lets them. The goal for 10,000 one-second
// timers started spread over a second: under 1% of a core and at most 20
// wake-ups a second in all threads (switches/s); that run says whether it
// met it (bench/Target.h).
#include "bench/Smoke.h"
#include "bench/Target.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Timer.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <poll.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using namespace platform;
using namespace std::chrono_literals;

namespace {

// What is measured: 10,000 one-second timers, each iteration one second of
// the loop after a second and a half of settling.
const int kTimers = bench::measuredOrSmoke(10000, 100);
const Duration kOneSecond = bench::measuredOrSmoke<Duration>(1s, 10ms);
const Duration kSettling = bench::measuredOrSmoke<Duration>(1500ms, 30ms);
const Duration kMeasuredPerIteration = bench::measuredOrSmoke<Duration>(1s, 20ms);

double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Voluntary and involuntary context switches summed over the process's threads.
long processContextSwitches() {
  long total = 0;
  DIR* tasks = opendir("/proc/self/task");
  if (!tasks) return 0;
  while (dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    std::string path = std::string("/proc/self/task/") + entry->d_name + "/status";
    FILE* status = std::fopen(path.c_str(), "r");
    if (!status) continue;
    char line[256];
    long value = 0;
    while (std::fgets(line, sizeof line, status)) {
      if (std::sscanf(line, "voluntary_ctxt_switches: %ld", &value) == 1 ||
          std::sscanf(line, "nonvoluntary_ctxt_switches: %ld", &value) == 1)
        total += value;
    }
    std::fclose(status);
  }
  closedir(tasks);
  return total;
}

// Runs the main queue for `d` of real time the way the shell's GLib source
// does; answers how many times the loop woke with work.
long driveMainLoop(Duration d) {
  auto main = mainQueue();
  const auto deadline = std::chrono::steady_clock::now() + d;
  long wakes = 0;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left <= 0ms) return wakes;
    pollfd fd{main->wakeFd(), POLLIN, 0};
    if (::poll(&fd, 1, int(left.count()) + 1) > 0) {
      ++wakes;
      main->runPending();
    }
  }
}

enum class Start { Burst, Spread };

constexpr double kSpreadGoalCpuPercent = 1;
constexpr double kSpreadGoalWakeupsPerSecond = 20;

// Arms `count` timers of `interval` on the main queue (all at once, or at
// even steps over one interval), then measures one second of the loop per
// iteration.
void measureTimers(benchmark::State& state, Duration interval, Start start) {
  mainQueue()->bindToCurrentThread();
  const int count = int(state.range(0));
  int64_t ticks = 0;
  std::vector<RepeatingTimer> timers;
  timers.reserve(count);
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    if (start == Start::Spread) std::this_thread::sleep_until(begin + interval * i / count);
    timers.push_back(RepeatingTimer::start(mainQueue(), interval, [&] { ++ticks; }));
  }
  driveMainLoop(kSettling);  // past the first ticks, so every iteration is steady
  ticks = 0;
  double cpu = 0;
  long wakes = 0, switches = 0;
  for (auto _ : state) {
    const double cpuStart = processCpuSeconds();
    const long switchesStart = processContextSwitches();
    wakes += driveMainLoop(kMeasuredPerIteration);
    switches += processContextSwitches() - switchesStart;
    cpu += processCpuSeconds() - cpuStart;
  }
  const double seconds =
      double(state.iterations()) * std::chrono::duration<double>(kMeasuredPerIteration).count();
  state.counters["cpu/s"] = cpu / seconds;
  state.counters["ticks/s"] = double(ticks) / seconds;
  state.counters["wakes/s"] = double(wakes) / seconds;
  state.counters["switches/s"] = double(switches) / seconds;
  if (start == Start::Spread && interval == 1s && count == 10000) {
    bench::Targets targets(state, "BM_RealClockOneSecondTimersStartedOverASecond/10000");
    targets.atMost("cpu_percent", 100 * cpu / seconds, kSpreadGoalCpuPercent);
    targets.atMost("switches/s", double(switches) / seconds, kSpreadGoalWakeupsPerSecond);
  }
}

void BM_RealClockTickingOneSecondTimers(benchmark::State& state) {
  measureTimers(state, kOneSecond, Start::Burst);
}
BENCHMARK(BM_RealClockTickingOneSecondTimers)
    ->Arg(kTimers)
    ->Iterations(bench::iterations(5))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_RealClockOneSecondTimersStartedOverASecond(benchmark::State& state) {
  measureTimers(state, kOneSecond, Start::Spread);
}
BENCHMARK(BM_RealClockOneSecondTimersStartedOverASecond)
    ->Arg(kTimers)
    ->Iterations(bench::iterations(5))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Armed but never due while measured: the loop should not wake at all.
void BM_RealClockIdleArmedTimers(benchmark::State& state) {
  measureTimers(state, 1h, Start::Burst);
}
BENCHMARK(BM_RealClockIdleArmedTimers)
    ->Arg(kTimers)
    ->Iterations(bench::iterations(3))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
