// A page that floods the bridge: the game screen behind a web view's
// script-message gate (shell/lib/WebKitEngineBridge.h), fed envelopes as
// the web engine's signal hands them over, a dispatch of kDispatch messages
// at a time with a main-queue slice (as the shell drives it) after each.
// Two ways for each flood:
//   *InTheHandler  as the engine used to: each envelope parsed and handed
//                  to the screen inside the signal handler (the baseline);
//   *ThroughTheGate  the handler only hands the text to the gate.
// Floods, 100x the tests' 10,000 messages: a million role reports, a million pay
// requests, and 200,000 messages of a sub-frame whose address is 60 KiB.
// Counters:
//   handler ns    time in our signal handler per message (the engine's own
//                 delivery of a script message comes on top, not measured here)
//   longest turn ms   the longest main-queue slice, handler calls of its
//                 dispatch included (target: at most 100 ms)
//   later request ms  a login posted after the flood until its answer
//                 reaches the page
//   peak MB       resident memory at its highest (target: at most 300 MB)
//   dropped       messages of the flood the gate dropped unread
// The targets are flagged as bench/Target.h flags them (in the label and
// "targets_missed" too, for the stderr line is lost when, as meant, the
// release build runs with standard error sent to /dev/null).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/GameScreen.h"
#include "bench/MainTurns.h"
#include "bench/Memory.h"
#include "bench/Smoke.h"
#include "bench/Target.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/values/Json.h"
#include "platform/values/JsonText.h"
#include "shell/lib/WebKitEngineBridge.h"

namespace {

using platform::Json;
using Clock = std::chrono::steady_clock;

using bench::kLogin;
using bench::kPageURL;
using bench::kPay;
using bench::kRole;
constexpr int kDispatch = 64;

// The bridge world's envelope of a text the page posted.
std::string envelope(const std::string& body, bool main, const std::string& url) {
  return platform::dumpJson(
      Json{{"message", platform::dumpJson(Json::array({"eventComplete", "s" + body}))},
           {"main", main},
           {"origin", "https://game.example.com:8443"},
           {"url", url}});
}

// One main-queue slice as the shell runs it; answers its length in ms.
double slice() {
  const auto start = Clock::now();
  platform::mainQueue()->runPendingFor(bench::kShellSlice);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// `name` names the run where a target is missed.
void flood(benchmark::State& state, const std::string& name, const std::string& text, long count,
           bool throughTheGate) {
  // The core answers only a login (a sub-frame's logins are never heard);
  // the page runs each completion at once.
  bench::GameScreen screen(bench::CoreAnswers::LoginOnly, bench::PageAnswers::AtOnce);
  shell::BridgeMessageGate gate([&](const platform::ScriptMessage& m) { screen.receive(m); });
  // As the engine's handler: through the gate, or read and handed on at once.
  const auto handle = [&](const std::string& envelope) {
    if (throughTheGate) {
      gate.take(std::string(envelope));
    } else if (auto message = shell::readBridgeEnvelope(envelope)) {
      screen.receive(*message);
    }
  };
  const std::string login = envelope(kLogin, true, kPageURL);
  double longestTurn = 0, laterRequest = 0, handlerNs = 0, peak = 0, dropped = 0;
  for (auto _ : state) {
    Clock::duration inHandler{};
    for (long i = 0; i < count;) {
      const auto start = Clock::now();
      for (int k = 0; k < kDispatch && i < count; ++k, ++i) handle(text);
      const auto handled = Clock::now() - start;
      inHandler += handled;
      longestTurn = std::max(longestTurn,
                             std::chrono::duration<double, std::milli>(handled).count() + slice());
      if (i % (kDispatch * 256) == 0) peak = std::max(peak, bench::residentMegabytes());
    }
    handlerNs = std::chrono::duration<double, std::nano>(inHandler).count() / double(count);
    dropped = double(gate.dropped());
    // The page pauses, then asks again: posted until taken (a full gate
    // drops it), answered once it reaches the page.
    const int answered = screen.loginAnswers();
    const auto start = Clock::now();
    bool taken = !throughTheGate;
    if (throughTheGate) {
      while (!(taken = gate.take(std::string(login)))) longestTurn = std::max(longestTurn, slice());
    } else {
      handle(login);
    }
    while (screen.loginAnswers() == answered && Clock::now() - start < std::chrono::minutes(1))
      longestTurn = std::max(longestTurn, slice());
    laterRequest = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    while (gate.waiting() > 0) slice();
    platform::mainQueue()->runPending();
    peak = std::max(peak, bench::residentMegabytes());
  }
  state.counters["handler ns"] = handlerNs;
  state.counters["longest turn ms"] = longestTurn;
  state.counters["later request ms"] = laterRequest;
  state.counters["peak MB"] = peak;
  state.counters["dropped"] = dropped;
  bench::Targets targets(state, name);
  targets.atMost("longest turn ms", longestTurn, 100);
  targets.atMost("peak MB", peak, 300);
}

const long kMessages = bench::measuredOrSmoke(1000000L, 1000L);
const long kSubFrameMessages = bench::measuredOrSmoke(200000L, 100L);

void BM_RoleReportFloodInTheHandler(benchmark::State& state) {
  flood(state, "BM_RoleReportFloodInTheHandler", envelope(kRole, true, kPageURL), kMessages, false);
}
void BM_RoleReportFloodThroughTheGate(benchmark::State& state) {
  flood(state, "BM_RoleReportFloodThroughTheGate", envelope(kRole, true, kPageURL), kMessages,
        true);
}
void BM_PayFloodInTheHandler(benchmark::State& state) {
  flood(state, "BM_PayFloodInTheHandler", envelope(kPay, true, kPageURL), kMessages, false);
}
void BM_PayFloodThroughTheGate(benchmark::State& state) {
  flood(state, "BM_PayFloodThroughTheGate", envelope(kPay, true, kPageURL), kMessages, true);
}
const std::string kLongAddress = std::string(kPageURL) + "&" + std::string(60 * 1024, 'a');
void BM_SubFrameFloodInTheHandler(benchmark::State& state) {
  flood(state, "BM_SubFrameFloodInTheHandler", envelope(kLogin, false, kLongAddress),
        kSubFrameMessages, false);
}
void BM_SubFrameFloodThroughTheGate(benchmark::State& state) {
  flood(state, "BM_SubFrameFloodThroughTheGate", envelope(kLogin, false, kLongAddress),
        kSubFrameMessages, true);
}

BENCHMARK(BM_RoleReportFloodInTheHandler)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RoleReportFloodThroughTheGate)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PayFloodInTheHandler)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PayFloodThroughTheGate)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SubFrameFloodInTheHandler)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SubFrameFloodThroughTheGate)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
