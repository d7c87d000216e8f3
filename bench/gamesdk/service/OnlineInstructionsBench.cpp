// The online report over long lists: a reply of N pop instructions while the
// boot index lists N menus (10, 1,000 and 100,000 rows each).
//
// BM_AppendPopInstructions: the step that joins the instructions to the
// queue, alone. BM_OnlineReportOverLongLists: the whole report against the
// stand-in operations server on loopback, from the request to the queue
// written (the reloaded boot index included); "longest_turn_ms" is the
// longest stretch the main queue was held (each stretch runs what was
// queued at its start), "longest_turn_cpu_ms" the main thread's CPU time in
// that stretch (what a loaded machine's preemption does not inflate).
// Target: under 100 ms at 100,000 rows.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/Smoke.h"
#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/Scenario.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/service/PropsService.h"
#include "gamesdk/service/ZRJHTool.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Bundle.h"
#include "platform/testing/UIHarness.h"
#include "platform/values/Json.h"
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

void BM_AppendPopInstructions(benchmark::State& state) {
  const long rows = state.range(0);
  const auto menus = benchMenus(rows);
  const auto instructions = ZRJHTool::popInstructionsOf(benchInstructions(rows));
  size_t appended = 0;
  for (auto _ : state) {
    std::vector<std::string> queue{"7", "2"};
    ZRJHTool::appendPopInstructions(instructions, menus, queue);
    appended = queue.size() - 2;
    benchmark::DoNotOptimize(queue);
  }
  state.counters["appended"] = static_cast<double>(appended);
}
BENCHMARK(BM_AppendPopInstructions)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(bench::measuredOrSmoke(10000L, 100L))
    ->Arg(kLongestList)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

Json bootReply(const std::vector<std::string>& menus) {
  Json list = Json::array();
  for (const auto& id : menus)
    list.push_back({{"menu_id", id}, {"first_times", 0}, {"extend_time", 0}});
  return {{"code", 200},
          {"msg", "success"},
          {"data", {{"menu_list", list}, {"level_list", Json::array()}}}};
}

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
    ZRJHTool::writePopQueue({"7", "2"});
    platform::mainQueue()->runPending();
    tool.bootOnlineWith(role, {}, {});
    const auto limit = Clock::now() + std::chrono::seconds(120);
    while (Clock::now() < limit) {
      const size_t ran = timedMainTurn(longest, longestCpu);
      if (ZRJHTool::popQueue().size() == expected.size()) break;
      if (ran == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The turn that writes the file.
    timedMainTurn(longest, longestCpu);
    if (ZRJHTool::popQueue() != expected) state.SkipWithError("the queue is not what was asked");
  }
  state.counters["longest_turn_ms"] = longest;
  state.counters["longest_turn_cpu_ms"] = longestCpu;
  state.counters["queued"] = static_cast<double>(expected.size());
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

}  // namespace
