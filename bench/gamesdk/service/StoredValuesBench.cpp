// Stored values as the app makes them (the real clock, the app's log
// level, the user defaults in a data folder on disk).
//
// BM_BootReplyRepeatingASubEntry: boot replies from the stand-in
// operations server whose menu list names the coin-shop sub-entry "211"
// N times (800,000 by hand: about 100 times the size of a usual reply),
// `replies` in a row, through the whole boot-reply road: the request, the
// reply read off the main queue, the main queue taking it over and the
// sub-entries stored. "longest_turn_ms" is the longest slice of the main
// queue driven as the shell drives it, "longest_turn_cpu_ms" the main
// thread's CPU time in its longest slice by CPU, "peak_rss_mb" the
// process's resident memory at its highest and "rss_growth_mb" that less
// what it was before the first request (the stand-in server, in this
// process, holds the reply it sends), "stored_entries" the entries
// of "kextraMenuArray", "file_kb" the defaults file once written and
// "next_launch_load_ms" the time the next launch takes to load that file.
// Targets: the longest turn at most 100 ms, the growth at most 300 MB, the
// login kept.
//
// BM_SetterOnMainQueue: one setString on the main queue, as the login
// stores the channel's account, over a defaults file of a usual size; the
// time is per call. Target: at most 1 ms a call (a frame is 8 ms).
//
// Each flags its targets as bench/Target.h does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "bench/MainTurns.h"
#include "bench/Memory.h"
#include "bench/Smoke.h"
#include "bench/Target.h"
#include "bench/gamesdk/service/ShippedOperations.h"
#include "devserver/lib/Scenario.h"
#include "gamesdk/service/ZRJHTool.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/values/Json.h"
#include "platform/values/JsonText.h"

namespace {

using namespace gamesdk;
using platform::Json;
using Clock = std::chrono::steady_clock;

constexpr double kTurnTargetMs = 100;
constexpr double kPeakTargetMb = 300;
constexpr double kSetterTargetMs = 1;

void BM_BootReplyRepeatingASubEntry(benchmark::State& state) {
  const long listings = state.range(0);
  const long replies = bench::measuredOrSmoke(3L, 1L);
  bench::ShippedOperations shipped(state, GAMEHOST_BUNDLE_DIR);
  if (!shipped.started()) return;
  {
    Json list = Json::array();
    for (long i = 0; i < listings; ++i) list.push_back({{"menu_id", "211"}});
    const Json reply = {{"code", 200},
                        {"msg", "success"},
                        {"data", {{"menu_list", std::move(list)}, {"level_list", Json::array()}}}};
    state.counters["reply_mb"] =
        static_cast<double>(platform::dumpJson(reply).size()) / (1024.0 * 1024.0);
    shipped.server.scenario().on("operations", "GET", "/report/boot").replyJson(reply);
  }
  auto& defaults = platform::UserDefaults::standardUserDefaults();
  defaults.setString("player-1", "VL_username");
  auto& tool = ZRJHTool::sharedInstance();
  bench::MainTurns turns;
  // The stand-in server in this process keeps its copy of the reply.
  const double before = bench::residentMegabytes();
  double firstGrowth = 0;
  for (auto _ : state) {
    for (long r = 0; r < replies; ++r) {
      int successes = 0;
      tool.bootIndexWithRoleInfo(
          shipped.role, true, false, [&successes](const ZRJHTool::MenuLists&) { ++successes; },
          [] {});
      if (!turns.runUntil([&] { return successes > 0; }, std::chrono::seconds(300)))
        state.SkipWithError("a boot reply did not come back");
      if (r == 0) firstGrowth = turns.peakMegabytes() - before;
    }
    // What the replies leave behind (their ends, the file's write).
    turns.runUntil([] { return false; }, std::chrono::milliseconds(500));
  }
  const auto stored = defaults.arrayForKey("kextraMenuArray");
  bench::flushDefaults(defaults);
  const auto file = defaults.filePath();
  std::error_code error;
  const auto bytes = std::filesystem::file_size(file, error);
  // The next launch loads the file on its main queue at the defaults' first use.
  const auto loadStart = Clock::now();
  const platform::UserDefaults relaunched(file);
  const std::chrono::duration<double, std::milli> load = Clock::now() - loadStart;

  state.counters["longest_turn_ms"] = turns.longestMs();
  state.counters["longest_turn_cpu_ms"] = turns.longestCpuMs();
  state.counters["peak_rss_mb"] = turns.peakMegabytes();
  state.counters["rss_before_mb"] = before;
  state.counters["rss_growth_mb"] = turns.peakMegabytes() - before;
  state.counters["first_reply_growth_mb"] = firstGrowth;
  state.counters["stored_entries"] = stored ? static_cast<double>(stored->size()) : -1.0;
  state.counters["file_kb"] = error ? -1.0 : static_cast<double>(bytes) / 1024.0;
  state.counters["next_launch_load_ms"] = load.count();
  const bool loginKept =
      relaunched.stringForKey("VL_username") == std::optional<std::string>("player-1");
  bench::Targets targets(state, "BM_BootReplyRepeatingASubEntry/" + std::to_string(listings));
  targets.atMost("longest_turn_ms", turns.longestMs(), kTurnTargetMs);
  targets.atMost("rss_growth_mb", turns.peakMegabytes() - before, kPeakTargetMb);
  targets.atLeast("login_kept", loginKept ? 1 : 0, 1);
}
BENCHMARK(BM_BootReplyRepeatingASubEntry)
    ->Arg(bench::measuredOrSmoke(800000L, 800L))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_SetterOnMainQueue(benchmark::State& state) {
  platform::mainQueue()->bindToCurrentThread();
  platform::ScopedApplicationContext context;
  auto& defaults = platform::UserDefaults::standardUserDefaults();
  // A usual file: the channel's account keys, the queue, the sub-entries.
  for (int i = 0; i < 12; ++i)
    defaults.setString("value-" + std::to_string(i), "VL_key" + std::to_string(i));
  defaults.setObject(Json::array({"7", "212", "21-2"}), "kPopViewMenu");
  defaults.setObject(Json::array({{{"id", "211"}, {"menu_id", "9"}}}), "kextraMenuArray");
  bench::flushDefaults(defaults);
  long n = 0;
  double longestMs = 0;
  const auto start = Clock::now();
  for (auto _ : state) {
    const auto call = Clock::now();
    defaults.setString("player-" + std::to_string(++n), "VL_username");
    longestMs =
        std::max(longestMs, std::chrono::duration<double, std::milli>(Clock::now() - call).count());
  }
  const std::chrono::duration<double, std::milli> all = Clock::now() - start;
  bench::flushDefaults(defaults);
  const double perCallMs = n > 0 ? all.count() / static_cast<double>(n) : 0;
  state.counters["per_call_ms"] = perCallMs;
  state.counters["longest_call_ms"] = longestMs;
  state.counters["file_writes"] = static_cast<double>(defaults.fileWrites());
  bench::Targets(state, "BM_SetterOnMainQueue").atMost("per_call_ms", perCallMs, kSetterTargetMs);
}
BENCHMARK(BM_SetterOnMainQueue)
    ->Iterations(bench::iterations(2000))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
