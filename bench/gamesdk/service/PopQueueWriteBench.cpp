// The main queue's turn after a burst of pop-up queue changes (five
// writers in one turn, as a push burst or a pop-up's close makes them):
// what that turn costs the main queue while the user defaults file, in a
// data folder on the disk under /var/tmp, is rewritten and flushed.
// "file writes" counts the defaults file's writes per turn.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Smoke.h"
#include "gamesdk/service/PopQueueStore.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/values/Json.h"

using namespace std::chrono_literals;

namespace {

void BM_PopQueueWriteTurn(benchmark::State& state) {
  char pattern[] = "/var/tmp/pop-queue-bench-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  platform::setDataDirectory(folder);
  {
    platform::ScopedApplicationContext context;
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // A defaults file of a played account's size.
    for (int i = 0; i < 200; ++i)
      defaults.stageObject(platform::Json(std::string(64, 'x')), "key" + std::to_string(i));
    defaults.synchronize();
    const auto writes = defaults.fileWrites();
    int round = 0;
    for (auto _ : state) {
      ++round;
      for (int i = 0; i < 5; ++i)
        gamesdk::writePopQueue({std::to_string(round), std::to_string(i)});
      platform::mainQueue()->runPending();  // the turn that writes
      state.PauseTiming();
      platform::mainQueue()->runUntil([&] { return !defaults.hasUnsavedChanges(); }, 10s);
      state.ResumeTiming();
    }
    state.counters["file writes"] =
        static_cast<double>(defaults.fileWrites() - writes) / static_cast<double>(round);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PopQueueWriteTurn)
    ->Iterations(bench::iterations(50))
    ->Repetitions(bench::repetitions(3))
    ->Unit(benchmark::kMillisecond);

}  // namespace
