// A crash folder holding 20,000 files that are not records (and a few
// records), as a hostile or broken disk could leave it, at the launch's
// first role report. BM_StoredCrashesOnMainQueue is what the main queue
// spends on them: the launch's call (which hands the folder to a serial
// queue) and, once the scan has posted its records back, the main-queue
// task that hands them to the handler ("call ms" and "hand-over ms" apart,
// the scan between them not timed); BM_StoredCrashesInAll the time
// until the folder is read and cleared, off the main queue, with the
// records handed on; BM_ListingEveryRecord reads every record file the
// way the whole folder used to be read on the main queue.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "bench/Smoke.h"
#include "gamesdk/service/FaultGuard.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/FatalFaultRecorder.h"

using namespace std::chrono_literals;

namespace {

const int kJunkFiles = bench::measuredOrSmoke(20000, 50);
constexpr int kRecords = 4;

class CountingHandler : public gamesdk::FaultGuardHandler {
 public:
  void handleCrashException(const std::string&, std::int64_t, const platform::Json&) override {}
  void handleStoredCrash(const std::string&, std::int64_t) override { ++handed; }
  int handed = 0;
};

void fillFolder(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (int i = 0; i < kJunkFiles; ++i)
    std::ofstream(folder / ("fault-junk-" + std::to_string(i))) << "not a record";
  for (int i = 0; i < kRecords; ++i)
    std::ofstream(folder / ("fault-" + std::to_string(1000 + i) + "-1.txt"))
        << "gamehost-fault 1\nkind signal\nfault SIGSEGV\ntime " << 1000 + i << "\nstack\nf1\n";
}

bool isEmpty(const std::filesystem::path& folder) {
  std::error_code ignored;
  return std::filesystem::is_empty(folder, ignored);
}

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Waits, without running the main queue, until the scan is done: the folder
// cleared and its records posted to the main queue.
bool waitForScan(const std::filesystem::path& folder) {
  const auto limit = Clock::now() + 60s;
  while (!(isEmpty(folder) && platform::mainQueue()->hasPending())) {
    if (Clock::now() > limit) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

template <bool kMainQueueOnly>
void storedCrashes(benchmark::State& state) {
  char pattern[] = "/tmp/stored-crash-bench-XXXXXX";
  const std::filesystem::path root = ::mkdtemp(pattern);
  platform::setDataDirectory(root);
  double callMs = 0, handOverMs = 0;
  {
    platform::ScopedApplicationContext context;
    auto handler = std::make_shared<CountingHandler>();
    auto& guard = gamesdk::ZRFaultGuard::shared();
    guard.setHandler(handler);
    guard.setCategoryMask(2);
    guard.start();
    const auto folder = gamesdk::ZRFaultGuard::recordsFolder();
    const auto handedAll = [&] { return isEmpty(folder) && handler->handed == kRecords; };
    for (auto _ : state) {
      state.PauseTiming();
      fillFolder(folder);
      handler->handed = 0;
      state.ResumeTiming();
      if (!kMainQueueOnly) {
        guard.reportStoredFaults();
        platform::mainQueue()->runUntil(handedAll, 60s);
        continue;
      }
      // The main queue's two steps, timed by hand around the untimed scan.
      auto start = Clock::now();
      guard.reportStoredFaults();
      const double call = millisecondsSince(start);
      if (!waitForScan(folder)) {
        state.SkipWithError("the scan did not finish");
        break;
      }
      start = Clock::now();
      platform::mainQueue()->runUntil(handedAll, 60s);
      const double handOver = millisecondsSince(start);
      if (handler->handed != kRecords) {
        state.SkipWithError("the records were not handed");
        break;
      }
      callMs += call;
      handOverMs += handOver;
      state.SetIterationTime((call + handOver) / 1000);
    }
  }
  std::filesystem::remove_all(root);
  if (kMainQueueOnly && state.iterations() > 0) {
    state.counters["call ms"] = callMs / double(state.iterations());
    state.counters["hand-over ms"] = handOverMs / double(state.iterations());
  }
}

void BM_StoredCrashesOnMainQueue(benchmark::State& state) {
  storedCrashes<true>(state);
}
BENCHMARK(BM_StoredCrashesOnMainQueue)
    ->Iterations(bench::iterations(5))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_StoredCrashesInAll(benchmark::State& state) {
  storedCrashes<false>(state);
}
BENCHMARK(BM_StoredCrashesInAll)->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

void BM_ListingEveryRecord(benchmark::State& state) {
  char pattern[] = "/tmp/stored-crash-bench-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  fillFolder(folder);
  for (auto _ : state)
    benchmark::DoNotOptimize(platform::FatalFaultRecorder::storedRecords(folder));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ListingEveryRecord)->Iterations(bench::iterations(5))->Unit(benchmark::kMillisecond);

}  // namespace
