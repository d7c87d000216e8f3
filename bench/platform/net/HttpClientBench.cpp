// Sequential small requests over loopback against a stand-in server, GETs
// and form POSTs, each answered on either queue. A cost paid per request (a
// new connection, a new thread, a DNS lookup) shows up as a low rate and as
// a "connections" counter above 1.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <future>
#include <memory>
#include <optional>

#include "bench/Smoke.h"
#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/net/HttpClient.h"

namespace {

using namespace std::chrono_literals;

// One scripted server for the length of a benchmark. The routes are registered before the server
// starts, so the first request already finds its reply. A failed start is only recorded in
// started, and each caller has to check it before sending.
struct StandIn {
  StandIn() {
    scenario->on("bench", "GET", "/ping").replyJson({{"code", 200}, {"msg", "ok"}, {"data", {}}});
    scenario->on("bench", "POST", "/role/index")
        .replyJson({{"code", 200}, {"msg", "ok"}, {"data", {}}});
    started = server.start().has_value();
  }
  // Declared ahead of server because members are initialised in declaration order and server's
  // initialiser reads both pointers.
  std::shared_ptr<devserver::Scenario> scenario = std::make_shared<devserver::Scenario>();
  std::shared_ptr<devserver::Journal> journal = std::make_shared<devserver::Journal>();
  devserver::HttpStandIn server{"bench", scenario, journal};
  bool started = false;
};

// One iteration is one request, so the iteration count is also the item count. The connection
// count is a plain total, not a rate: over 1000 iterations a reused connection reads 1, one opened
// per request reads 1000.
void reportConnections(benchmark::State& state, const platform::HttpClient& client) {
  state.SetItemsProcessed(state.iterations());
  state.counters["connections"] = static_cast<double>(client.stats().connectionsOpened);
}

platform::HttpRequest pingRequest(const StandIn& standIn) {
  return platform::HttpRequest::get(standIn.server.baseUrl() + "/ping");
}

// The path has to match the POST route that StandIn registers.
platform::HttpRequest formPostRequest(const StandIn& standIn) {
  return platform::HttpRequest::postForm(standIn.server.baseUrl() + "/role/index",
                                         {{"game_id", "101996"},
                                          {"role_name", "角色名"},
                                          {"random", "12345"},
                                          {"sign", "0123456789abcdef"}});
}

// The reply delivered on the client's session queue; the benchmark thread
// (the process's main thread, where fetchSync is not allowed) waits for it.
void sequentialOnSessionQueue(benchmark::State& state,
                              platform::HttpRequest (*makeRequest)(const StandIn&)) {
  // Declared before the client, so it is destroyed after it and the server outlives the client.
  StandIn standIn;
  if (!standIn.started) return state.SkipWithError("stand-in did not start");
  platform::HttpClient client;
  // Built once outside the loop, so the timing leaves out encoding the request.
  const auto request = makeRequest(standIn);
  for (auto _ : state) {
    // A promise can be set only once, so each iteration needs its own.
    std::promise<bool> answered;
    client.send(request, platform::DeliverOn::SessionQueue, [&](platform::HttpResult r) {
      answered.set_value(r.has_value() && r->status == 200);
    });
    // Blocking here keeps one request in flight at a time. A transport error and a status other
    // than 200 both arrive as false.
    if (!answered.get_future().get()) return state.SkipWithError("request failed");
  }
  reportConnections(state, client);
}

// The reply delivered on the main queue, as the product's callbacks are.
void sequentialOnMainQueue(benchmark::State& state,
                           platform::HttpRequest (*makeRequest)(const StandIn&)) {
  StandIn standIn;
  if (!standIn.started) return state.SkipWithError("stand-in did not start");
  platform::HttpClient client;
  const auto request = makeRequest(standIn);
  for (auto _ : state) {
    // Empty means no answer yet; an answer that is an error still fills it, which ends the wait.
    std::optional<platform::HttpResult> result;
    client.send(request, platform::DeliverOn::MainQueue,
                [&](platform::HttpResult r) { result = std::move(r); });
    // The reply needs this thread to run the main queue, so blocking on a future as above would
    // never end. The order of the tests matters: a timeout leaves result empty, and the short
    // circuit keeps it from being dereferenced.
    if (!platform::mainQueue()->runUntil([&] { return result.has_value(); }, 10s) ||
        !result->has_value() || (*result)->status != 200) {
      return state.SkipWithError("request failed");
    }
  }
  reportConnections(state, client);
}

void BM_SequentialGet_SessionQueue(benchmark::State& state) {
  sequentialOnSessionQueue(state, pingRequest);
}
void BM_SequentialFormPost_SessionQueue(benchmark::State& state) {
  sequentialOnSessionQueue(state, formPostRequest);
}
void BM_SequentialGet_MainQueue(benchmark::State& state) {
  sequentialOnMainQueue(state, pingRequest);
}
void BM_SequentialFormPost_MainQueue(benchmark::State& state) {
  sequentialOnMainQueue(state, formPostRequest);
}

// Real time, because this thread mostly waits while other threads do the work; its own CPU time
// would make the rate look too high.
BENCHMARK(BM_SequentialGet_SessionQueue)
    ->Iterations(bench::iterations(1000))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SequentialFormPost_SessionQueue)
    ->Iterations(bench::iterations(1000))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SequentialGet_MainQueue)
    ->Iterations(bench::iterations(1000))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SequentialFormPost_MainQueue)
    ->Iterations(bench::iterations(1000))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
