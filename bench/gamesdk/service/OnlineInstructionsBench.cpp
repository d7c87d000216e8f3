// The online report over long lists: a reply of N pop instructions while the
// boot index lists N menus (10, 1,000 and 100,000 rows each).
//
// BM_OnlineInstructionsHandled: what the app does with a report's
// instructions, timed per report: the online report against the stand-in
// operations server on loopback (the request, the instructions read off the
// main queue, the boot index reloaded, the instructions matched with its
// menus and the queue written on the main queue, as ZRJHTool does for every
// report), from the request to the queue written (the benchmark's time);
// "main_ms" the main queue's share of it, "longest_turn_ms" its longest
// stretch, "appended" the entries the instructions added. Target: the
// longest turn under 100 ms. BM_OnlineReportOverLongLists: the whole report against the
// stand-in operations server on loopback, from the request to the queue
// written (the reloaded boot index included); "longest_turn_ms" is the
// longest stretch the main queue was held (each stretch runs what was
// queued at its start), "longest_turn_cpu_ms" the main thread's CPU time in
// that stretch (what a loaded machine's preemption does not inflate).
// Target: under 100 ms at 100,000 rows.
//
// Each benchmark that states a target flags it in its output.
//
// BM_OnlineReportAsShipped: the same 100,000-row report as the app makes
// it: the real clock, the app's log level, the user defaults in a data
// folder on disk, the report started by the online countdown (armed for 1 s
// here instead of 60) and followed by the next ones; "longest_turn_ms" is
// the longest slice of the main queue driven as the shell drives it, over
// `reports` reports. Target: under 100 ms.
//
// BM_QuestionnaireListedManyTimes: a boot index listing the questionnaire
// (menu "21") 2,000 times and online reports of 2,000 instructions for it,
// three reports in a row, as the app makes them; "longest_turn_ms" and
// "rss_growth_mb" (resident memory at its highest over the reports, less
// before), "queued" (the pop-up queue's entries after them), "file_mb" (the
// defaults file once written) and "login_kept" (1 when the defaults read
// afresh from that file, as the next launch reads them, still hold a
// remembered login set before the reports). Targets: under 100 ms, under
// 50 MB, the file under the store's limit and the login kept.
#include <benchmark/benchmark.h>
#include <time.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/MainTurns.h"
#include "bench/Smoke.h"
#include "bench/Target.h"
#include "bench/gamesdk/service/ShippedOperations.h"
#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/service/PopQueueStore.h"
#include "gamesdk/service/PropsService.h"
#include "gamesdk/service/ZRJHTool.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/UIHarness.h"
#include "platform/values/Json.h"
#include "platform/values/JsonText.h"
#include "platform/values/RecordMapper.h"
#include "tests/support/StandInRole.h"

namespace {

using namespace gamesdk;
using platform::Json;
using Clock = std::chrono::steady_clock;

const long kLongestList = bench::measuredOrSmoke(100000L, 100L);

std::string benchMenuId(long i) {
  return std::to_string(1000 + i);
}

// N open menus, and one in every 97 listed twice; menu "21" among them.
std::vector<std::string> benchMenus(long rows) {
  std::vector<std::string> ids;
  for (long i = 0; i < rows; ++i) {
    ids.push_back(i == rows / 2 ? std::string("21") : benchMenuId(i));
    if (i % 97 == 0) ids.push_back(benchMenuId(i));
  }
  return ids;
}

// N instructions over the menus, closed ones, menus not open and repeats
// mixed in, and the questionnaire now and then.
Json benchInstructions(long rows) {
  Json list = Json::array();
  for (long i = 0; i < rows; ++i) {
    Json item = Json::object();
    const long menu = (i * 7) % (rows + rows / 10 + 1);
    item["menu_id"] = i % 101 == 0 ? std::string("21") : benchMenuId(menu);
    item["is_status"] = i % 4 == 3 ? 0 : 1;
    item["theme_id"] = std::to_string(1 + i % 3);
    list.push_back(std::move(item));
  }
  return list;
}

double threadCpuMillis() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs what the main queue holds now, and widens the longest stretches.
size_t timedMainTurn(double& longest, double& longestCpu) {
  const auto start = Clock::now();
  const double cpuStart = threadCpuMillis();
  const size_t ran = platform::mainQueue()->runPending();
  longest =
      std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  longestCpu = std::max(longestCpu, threadCpuMillis() - cpuStart);
  return ran;
}

Json bootReply(const std::vector<std::string>& menus) {
  Json list = Json::array();
  for (const auto& id : menus)
    list.push_back({{"menu_id", id}, {"first_times", 0}, {"extend_time", 0}});
  return {{"code", 200},
          {"msg", "success"},
          {"data", {{"menu_list", list}, {"level_list", Json::array()}}}};
}

// The operations service behind the facade over the stand-in, with a role,
// for the reports of the benchmarks below; the queue expected after one.
class LongListReports {
 public:
  LongListReports(benchmark::State& state, long rows) : menus_(benchMenus(rows)) {
    platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR);
    if (auto started = server.start(); !started.has_value()) {
      state.SkipWithError(started.error().message.c_str());
      return;
    }
    service_ = PropsService::create();
    ZRPropsSDK::installImplementation(service_);
    ZRPropsSDK::sharedInstance().props_initDatasWithDevicesInfo("device-1", "3");
    server.scenario().on("operations", "GET", "/report/boot").replyJson(bootReply(menus_));
    server.scenario()
        .on("operations", "GET", "/report/online")
        .replyJson({{"code", 200}, {"msg", "success"}, {"data", benchInstructions(rows)}});
    ZRJHTool::appendPopInstructions(ZRJHTool::popInstructionsOf(benchInstructions(rows)), menus_,
                                    expected);
    ZRJHTool::sharedInstance().setRoleinfo(role);
    started_ = true;
  }
  ~LongListReports() {
    ZRPropsSDK::installImplementation(nullptr);
    platform::mainQueue()->runPending();
    server.stop();
  }
  bool started() const { return started_; }

  devserver::DevServerFixture server;
  const std::shared_ptr<const ZRJSuperRoleModel> role =
      std::make_shared<const ZRJSuperRoleModel>(test_support::standInRole());
  std::vector<std::string> expected{"7", "2"};

 private:
  std::vector<std::string> menus_;
  std::shared_ptr<PropsService> service_;
  bool started_ = false;
};

void BM_OnlineInstructionsHandled(benchmark::State& state) {
  const long rows = state.range(0);
  platform::testing::UIHarness ui(platform::testing::ScreenSetup::landscape({896, 414}));
  LongListReports reports(state, rows);
  if (!reports.started()) return;
  auto& tool = ZRJHTool::sharedInstance();
  double longest = 0, longestCpu = 0, mainMs = 0;
  for (auto _ : state) {
    gamesdk::writePopQueue({"7", "2"});
    platform::mainQueue()->runPending();
    const auto start = Clock::now();
    tool.bootOnlineWith(reports.role, {}, {});
    const auto limit = start + std::chrono::seconds(120);
    while (Clock::now() < limit) {
      const auto turnStart = Clock::now();
      const size_t ran = timedMainTurn(longest, longestCpu);
      mainMs += std::chrono::duration<double, std::milli>(Clock::now() - turnStart).count();
      if (gamesdk::popQueue().size() == reports.expected.size()) break;
      if (ran == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (gamesdk::popQueue() != reports.expected)
      state.SkipWithError("the queue is not what the instructions ask");
  }
  state.counters["main_ms"] = mainMs / static_cast<double>(state.iterations());
  state.counters["longest_turn_ms"] = longest;
  state.counters["longest_turn_cpu_ms"] = longestCpu;
  state.counters["appended"] = static_cast<double>(reports.expected.size() - 2);
  bench::Targets(state, "BM_OnlineInstructionsHandled/" + std::to_string(rows))
      .atMost("longest_turn_ms", longest, 100);
}
BENCHMARK(BM_OnlineInstructionsHandled)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(bench::measuredOrSmoke(10000L, 100L))
    ->Arg(kLongestList)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(bench::iterations(3));

void BM_OnlineReportOverLongLists(benchmark::State& state) {
  const long rows = state.range(0);
  platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR);
  platform::testing::UIHarness ui(platform::testing::ScreenSetup::landscape({896, 414}));
  devserver::DevServerFixture server;
  if (auto started = server.start(); !started.has_value()) {
    state.SkipWithError(started.error().message.c_str());
    return;
  }
  auto service = PropsService::create();
  ZRPropsSDK::installImplementation(service);
  ZRPropsSDK::sharedInstance().props_initDatasWithDevicesInfo("device-1", "3");
  const auto menus = benchMenus(rows);
  server.scenario().on("operations", "GET", "/report/boot").replyJson(bootReply(menus));
  server.scenario()
      .on("operations", "GET", "/report/online")
      .replyJson({{"code", 200}, {"msg", "success"}, {"data", benchInstructions(rows)}});
  std::vector<std::string> expected{"7", "2"};
  ZRJHTool::appendPopInstructions(ZRJHTool::popInstructionsOf(benchInstructions(rows)), menus,
                                  expected);

  auto& tool = ZRJHTool::sharedInstance();
  const auto role = std::make_shared<const ZRJSuperRoleModel>(test_support::standInRole());
  tool.setRoleinfo(role);
  double longest = 0, longestCpu = 0;
  for (auto _ : state) {
    gamesdk::writePopQueue({"7", "2"});
    platform::mainQueue()->runPending();
    tool.bootOnlineWith(role, {}, {});
    const auto limit = Clock::now() + std::chrono::seconds(120);
    while (Clock::now() < limit) {
      const size_t ran = timedMainTurn(longest, longestCpu);
      if (gamesdk::popQueue().size() == expected.size()) break;
      if (ran == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The turn that writes the file.
    timedMainTurn(longest, longestCpu);
    if (gamesdk::popQueue() != expected) state.SkipWithError("the queue is not what was asked");
  }
  state.counters["longest_turn_ms"] = longest;
  state.counters["longest_turn_cpu_ms"] = longestCpu;
  state.counters["queued"] = static_cast<double>(expected.size());
  if (rows == kLongestList)
    bench::Targets(state, "BM_OnlineReportOverLongLists/" + std::to_string(rows))
        .atMost("longest_turn_ms", longest, 100);
  ZRPropsSDK::installImplementation(nullptr);
  platform::mainQueue()->runPending();
  server.stop();
}
BENCHMARK(BM_OnlineReportOverLongLists)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(kLongestList)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The operations service as shipped (bench/gamesdk/service/ShippedOperations.h)
// with the stand-in role reported; its end stops the online-time report's
// timer first.
class ShippedOperations : public bench::ShippedOperations {
 public:
  explicit ShippedOperations(benchmark::State& state)
      : bench::ShippedOperations(state, GAMEHOST_BUNDLE_DIR) {
    if (started()) ZRJHTool::sharedInstance().setRoleinfo(role);
  }
  ~ShippedOperations() {
    ZRJHCountdown::shareInstance().cancelTimer(ZRJHTool::kOnlineTimeReportKey);
  }
  ShippedOperations(const ShippedOperations&) = delete;
  ShippedOperations& operator=(const ShippedOperations&) = delete;

  size_t requests(const char* path) { return server.journal().withPath("operations", path).size(); }
};

void BM_OnlineReportAsShipped(benchmark::State& state) {
  const long rows = state.range(0);
  const long reports = bench::measuredOrSmoke(3L, 1L);
  ShippedOperations operations(state);
  if (!operations.started()) return;
  const auto menus = benchMenus(rows);
  const Json boot = bootReply(menus);
  operations.server.scenario().on("operations", "GET", "/report/boot").replyJson(boot);
  operations.server.scenario()
      .on("operations", "GET", "/report/online")
      .replyJson({{"code", 200}, {"msg", "success"}, {"data", benchInstructions(rows)}});
  // The timers' start hands the loop the boot index and its lists.
  const auto bootIndex = platform::recordFrom<ZRJHBootIndex>(boot["data"]);
  std::vector<ZRJHMenuItem> extra;
  const auto lists = ZRJHTool::menuListsOf(bootIndex, ZRJHTool::menuCatalogue(), extra);
  auto& tool = ZRJHTool::sharedInstance();
  bench::MainTurns turns;
  for (auto _ : state) {
    gamesdk::writePopQueue({"7", "2"});
    const size_t before = operations.requests("/report/boot");
    const auto runs = tool.popLogicRuns();
    tool.repeatOnlineTimeWithTime(1, operations.role, bootIndex, lists);
    // Each report ends with the queue run 1 s after its instructions joined.
    const bool done = turns.runUntil(
        [&] {
          return operations.requests("/report/boot") >= before + static_cast<size_t>(reports) &&
                 tool.popLogicRuns() >= runs + 1;
        },
        std::chrono::seconds(60 + 30 * reports));
    ZRJHCountdown::shareInstance().cancelTimer(ZRJHTool::kOnlineTimeReportKey);
    turns.runUntil([] { return false; }, std::chrono::milliseconds(1500));
    if (!done) state.SkipWithError("the reports did not come back");
  }
  state.counters["longest_turn_ms"] = turns.longestMs();
  state.counters["longest_turn_cpu_ms"] = turns.longestCpuMs();
  state.counters["reports"] = static_cast<double>(operations.requests("/report/boot"));
  bench::Targets(state, "BM_OnlineReportAsShipped/" + std::to_string(rows))
      .atMost("longest_turn_ms", turns.longestMs(), 100);
}
BENCHMARK(BM_OnlineReportAsShipped)
    ->Arg(kLongestList)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

constexpr const char* kRememberedLoginKey = "VL_username";

void BM_QuestionnaireListedManyTimes(benchmark::State& state) {
  const long listings = state.range(0);
  const long instructionCount = state.range(0);
  const long reports = bench::measuredOrSmoke(3L, 1L);
  ShippedOperations operations(state);
  if (!operations.started()) return;
  operations.server.scenario()
      .on("operations", "GET", "/report/boot")
      .replyJson(bootReply(std::vector<std::string>(static_cast<size_t>(listings), "21")));
  Json instructions = Json::array();
  for (long i = 0; i < instructionCount; ++i)
    instructions.push_back({{"menu_id", "21"}, {"is_status", 1}, {"theme_id", "2"}});
  operations.server.scenario()
      .on("operations", "GET", "/report/online")
      .replyJson({{"code", 200}, {"msg", "success"}, {"data", instructions}});
  auto& defaults = platform::UserDefaults::standardUserDefaults();
  defaults.setString("player-1", kRememberedLoginKey);
  auto& tool = ZRJHTool::sharedInstance();
  bench::MainTurns turns;
  double growth = 0;
  for (auto _ : state) {
    const double before = bench::residentMegabytes();
    for (long report = 0; report < reports; ++report) {
      const auto runs = tool.popLogicRuns();
      tool.bootOnlineWith(operations.role, {}, {});
      // The report ends with the queue run 1 s after its instructions joined.
      if (!turns.runUntil([&] { return tool.popLogicRuns() > runs; }, std::chrono::seconds(300)))
        state.SkipWithError("a report did not come back");
    }
    turns.runUntil([] { return false; }, std::chrono::milliseconds(500));
    growth = std::max(growth, turns.peakMegabytes() - before);
  }
  state.counters["longest_turn_ms"] = turns.longestMs();
  state.counters["longest_turn_cpu_ms"] = turns.longestCpuMs();
  state.counters["rss_growth_mb"] = growth;
  state.counters["queued"] = static_cast<double>(gamesdk::popQueue().size());
  // What the exit writes, then the file read afresh as the next launch reads it.
  defaults.synchronize();
  const auto file = defaults.filePath();
  std::error_code error;
  const auto bytes = std::filesystem::file_size(file, error);
  state.counters["file_mb"] = error ? -1.0 : static_cast<double>(bytes) / (1024.0 * 1024.0);
  platform::UserDefaults relaunched(file);
  const bool loginKept =
      relaunched.stringForKey(kRememberedLoginKey) == std::optional<std::string>("player-1");
  state.counters["login_kept"] = loginKept ? 1 : 0;
  bench::Targets targets(state, "BM_QuestionnaireListedManyTimes/" + std::to_string(listings));
  targets.atMost("longest_turn_ms", turns.longestMs(), 100);
  targets.atMost("rss_growth_mb", growth, 50);
  // A file that cannot be read misses too.
  targets.atMost("file_mb", error ? HUGE_VAL : static_cast<double>(state.counters["file_mb"]),
                 static_cast<double>(platform::kMaxJsonTextBytes) / (1024.0 * 1024.0));
  targets.atLeast("login_kept", loginKept ? 1 : 0, 1);
}
BENCHMARK(BM_QuestionnaireListedManyTimes)
    ->Arg(bench::measuredOrSmoke(2000L, 20L))
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
