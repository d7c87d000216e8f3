// One message through the game screen's bridge (read, log line, action,
// the core's answer back to the page as CallbackFromIOS text, handed to the
// page and its completion run) against a bare parse of the same text, at
// the log level the shipped app runs at (app::kShippedLogLevel, which
// app::prepareApplication() sets): the bridge should cost within 3x of the
// parse. The *BridgeOverParse benchmarks measure that ratio with both in
// turn; read their medians. Run it with standard error sent to /dev/null so
// that the lines the app writes cost what a write costs, not a terminal.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/GameScreen.h"
#include "bench/Smoke.h"
#include "bench/Target.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/values/JsonText.h"

namespace {

using bench::kLogin;
using bench::kPay;
using bench::kRole;

// The game screen whose core answers every call and whose page runs each
// completion on a later turn, as a web engine does.
class Bridge : public bench::GameScreen {
 public:
  Bridge() : GameScreen(bench::CoreAnswers::Every, bench::PageAnswers::OnALaterTurn) {}
  // A message and the main-queue turn after it.
  void post(const platform::ScriptMessage& message) {
    receive(message);
    platform::mainQueue()->runPending();
  }
};

void throughTheBridge(benchmark::State& state, const char* text) {
  Bridge bridge;
  const auto message = Bridge::pageMessage(text);
  for (auto _ : state) bridge.post(message);
}

void bareParse(benchmark::State& state, const char* text) {
  const std::string body = text;
  for (auto _ : state) {
    auto parsed = platform::parseJson(body);
    benchmark::DoNotOptimize(parsed);
  }
}

// The bridge and the bare parse in turn, a batch of each per iteration, so
// the machine's load moves both alike: bridge_over_parse is the ratio of
// their times (the target: at most 3, flagged as bench/Target.h flags it),
// the other counters ns per message.
// `name` names the run where the target is missed.
void bridgeOverParse(benchmark::State& state, const std::string& name, const char* text) {
  const int batch = bench::measuredOrSmoke(2000, 10);
  Bridge bridge;
  const auto message = Bridge::pageMessage(text);
  const std::string body = text;
  using Clock = std::chrono::steady_clock;
  Clock::duration throughBridge{}, parsing{};
  for (auto _ : state) {
    auto start = Clock::now();
    for (int i = 0; i < batch; ++i) bridge.post(message);
    throughBridge += Clock::now() - start;
    start = Clock::now();
    for (int i = 0; i < batch; ++i) {
      auto parsed = platform::parseJson(body);
      benchmark::DoNotOptimize(parsed);
    }
    parsing += Clock::now() - start;
  }
  const double messages = static_cast<double>(state.iterations()) * batch;
  const auto nanoseconds = [](Clock::duration d) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
  };
  state.counters["bridge_ns"] = nanoseconds(throughBridge) / messages;
  state.counters["parse_ns"] = nanoseconds(parsing) / messages;
  const double ratio = parsing.count() > 0 ? nanoseconds(throughBridge) / nanoseconds(parsing) : 0;
  state.counters["bridge_over_parse"] = ratio;
  bench::Targets(state, name).atMost("bridge_over_parse", ratio, 3);
}

void BM_PayThroughTheBridge(benchmark::State& state) {
  throughTheBridge(state, kPay);
}
void BM_PayBareParse(benchmark::State& state) {
  bareParse(state, kPay);
}
void BM_PayBridgeOverParse(benchmark::State& state) {
  bridgeOverParse(state, "BM_PayBridgeOverParse", kPay);
}
void BM_LoginThroughTheBridge(benchmark::State& state) {
  throughTheBridge(state, kLogin);
}
void BM_LoginBareParse(benchmark::State& state) {
  bareParse(state, kLogin);
}
void BM_LoginBridgeOverParse(benchmark::State& state) {
  bridgeOverParse(state, "BM_LoginBridgeOverParse", kLogin);
}
void BM_RoleReportThroughTheBridge(benchmark::State& state) {
  throughTheBridge(state, kRole);
}
void BM_RoleReportBareParse(benchmark::State& state) {
  bareParse(state, kRole);
}
void BM_RoleReportBridgeOverParse(benchmark::State& state) {
  bridgeOverParse(state, "BM_RoleReportBridgeOverParse", kRole);
}

// A page posting pay requests in a loop, then a login: how long the login's
// answer takes to reach the page behind the flood (manual time), and the
// process's peak memory.
void BM_LoginAnsweredBehindAPayFlood(benchmark::State& state) {
  const int flood = bench::measuredOrSmoke(1000000, 100);
  Bridge bridge;
  const auto pay = Bridge::pageMessage(kPay);
  const auto login = Bridge::pageMessage(kLogin);
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    for (int i = 0; i < flood; ++i) bridge.receive(pay);
    const int answered = bridge.loginAnswers();
    const auto start = Clock::now();
    bridge.receive(login);
    platform::mainQueue()->runUntil([&] { return bridge.loginAnswers() > answered; },
                                    std::chrono::minutes(5));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    platform::mainQueue()->runPending();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_LoginAnsweredBehindAPayFlood)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

double minimum(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

BENCHMARK(BM_PayThroughTheBridge);
BENCHMARK(BM_PayBareParse);
BENCHMARK(BM_PayBridgeOverParse)
    ->Iterations(bench::iterations(200))
    ->Repetitions(bench::repetitions(5))
    ->ComputeStatistics("min", minimum)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoginThroughTheBridge);
BENCHMARK(BM_LoginBareParse);
BENCHMARK(BM_LoginBridgeOverParse)
    ->Iterations(bench::iterations(400))
    ->Repetitions(bench::repetitions(5))
    ->ComputeStatistics("min", minimum)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RoleReportThroughTheBridge);
BENCHMARK(BM_RoleReportBareParse);
BENCHMARK(BM_RoleReportBridgeOverParse)
    ->Iterations(bench::iterations(200))
    ->Repetitions(bench::repetitions(5))
    ->ComputeStatistics("min", minimum)
    ->ReportAggregatesOnly(true);

}  // namespace
