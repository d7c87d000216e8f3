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
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AppLaunch.h"
#include "app/GameCore.h"
#include "app/ViewController.h"
#include "bench/Smoke.h"
#include "bench/Target.h"
#include "gamesdk/core/JHLCoreEntityDelegate.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/log/Log.h"
#include "platform/testing/UIHarness.h"
#include "platform/ui/ScriptMessage.h"
#include "platform/ui/UserContentController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/WebViewBackend.h"
#include "platform/ui/WebViewConfiguration.h"
#include "platform/ui/Window.h"
#include "platform/values/JsonText.h"

namespace {

using platform::Json;

constexpr const char* kPageURL = "https://game.example.com:8443/index.html?v=3";

constexpr const char* kPay =
    R"({"action":"pay","data":{"good_id":"60","good_name":"60 元宝","game_order_sn":"CP20240501123456",)"
    R"("role_level":"35","money":"6.00","service_id":"1001","service_name":"1服 仙界",)"
    R"("role_id":"R-778899","role_name":"剑客","remark":"from-bench"}})";
constexpr const char* kLogin = R"({"action":"login","data":{}})";
constexpr const char* kRole =
    R"({"action":"uploadGameRoleInfo","data":{"role_id":"R-778899","service_id":"1001",)"
    R"("service_name":"1服 仙界","role_name":"剑客","role_level":"35","power_value":"12000"}})";

// A core that answers each call at once with a reply it holds, as a fast
// server would, so the bridge's way back to the page is part of the measure
// and the core's own work is not.
class AnsweringCore : public app::GameCore {
 public:
  void zrjh_setStartLoginListener(std::weak_ptr<gamesdk::JHLCoreEntityDelegate> l) override {
    listener_ = std::move(l);
  }
  void zrjh_lightLoginStart() override {
    if (auto l = listener_.lock()) l->zrjh_LightGetChannelLoginCallBack(kLoginReply);
  }
  void zrjh_logout() override {}
  void zrjh_openGmShop() override {}
  void zrjh_openResourceStore() override {}
  void zrjh_openSuperDiscount() override {}
  void zrjh_superRoleUpdate(const std::string&) override {
    if (auto l = listener_.lock()) l->getUpdateRoleCallBack(kRoleReply);
  }
  void zrjh_superOrder(const std::string&) override {
    if (auto l = listener_.lock()) l->getPaySuccessCallBack(kPayReply);
  }

 private:
  const Json kLoginReply{{"super_user_id", "10086"}, {"token", "6f1c2d3e4f5a6b7c8d9e0f1a2b3c4d5e"}};
  const Json kRoleReply{{"code", 200}, {"msg", "ok"}};
  const Json kPayReply{{"order_id", "SDK-1"}, {"cp_order", "CP20240501123456"}};
  std::weak_ptr<gamesdk::JHLCoreEntityDelegate> listener_;
};

// The page as the bridge meets it: every script is taken and answered on a
// later turn, and nothing is kept. (The scripted engine of the tests records
// every script, so over a benchmark's million messages it would measure its
// own growth.)
class AnsweringPage final : public platform::WebViewBackend {
 public:
  // `loginAnswers` counts the loginNotify callbacks handed to the page.
  explicit AnsweringPage(std::shared_ptr<int> loginAnswers)
      : loginAnswers_(std::move(loginAnswers)) {}
  platform::NavigationId loadRequest(const platform::URLRequest&) override { return ++loads_; }
  platform::NavigationId loadHTMLString(const std::string&, const std::string&) override {
    return ++loads_;
  }
  platform::NavigationId reload() override { return ++loads_; }
  platform::NavigationId goBack() override { return 0; }
  platform::NavigationId goForward() override { return 0; }
  void stopLoading() override {}
  void evaluateJavaScript(
      const std::string& script,
      std::function<void(const platform::JavaScriptResult&)> completion) override {
    benchmark::DoNotOptimize(script.data());
    if (script.find("loginNotify") != std::string::npos) ++*loginAnswers_;
    if (!completion) return;
    platform::mainQueue()->async(
        [completion = std::move(completion)] { completion(platform::JavaScriptResult(Json())); });
  }
  std::optional<std::string> evaluateJavaScriptNow(const std::string&) override {
    return std::string();
  }
  void frameChanged(const platform::Rect&) override {}
  void hiddenChanged(bool) override {}
  void userContentChanged(const std::vector<std::string>&) override {}

 private:
  std::shared_ptr<int> loginAnswers_;
  platform::NavigationId loads_ = 0;
};

// The game screen on the answering page, at the shipped app's log level.
class Bridge {
 public:
  Bridge() {
    platform::setWebViewBackendFactory(
        [answers = loginAnswers_](platform::WebViewBackendHost&, platform::WebViewKind) {
          return std::make_unique<AnsweringPage>(answers);
        });
    platform::Settings::install(
        platform::Settings(Json{{platform::settings_keys::GamePageURL, kPageURL}}));
    screen_ = std::make_shared<app::ViewController>(std::make_shared<AnsweringCore>());
    ui_.window()->setRootViewController(screen_);
    ui_.driver().layout();
    platform::log::setLevel(app::kShippedLogLevel);
  }
  ~Bridge() {
    platform::setWebViewBackendFactory({});
    platform::log::setLevel(levelBefore_);
  }
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  void post(const platform::ScriptMessage& message) {
    postWithoutATurn(message);
    platform::mainQueue()->runPending();
  }
  // As the page's messages come when it posts faster than the main queue
  // turns.
  void postWithoutATurn(const platform::ScriptMessage& message) {
    screen_->userContentController(*screen_->wkWebView()->configuration().userContentController(),
                                   message);
  }
  int loginAnswers() const { return *loginAnswers_; }

 private:
  std::shared_ptr<int> loginAnswers_ = std::make_shared<int>(0);
  platform::log::Level levelBefore_ = platform::log::level();
  platform::testing::UIHarness ui_;
  std::shared_ptr<app::ViewController> screen_;
};

void throughTheBridge(benchmark::State& state, const char* text) {
  Bridge bridge;
  const auto message = platform::ScriptMessage::withText(
      app::ViewController::kMessageHandlerName, text, platform::FrameInfo::mainFrame(kPageURL));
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
  const auto message = platform::ScriptMessage::withText(
      app::ViewController::kMessageHandlerName, text, platform::FrameInfo::mainFrame(kPageURL));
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
  const auto pay = platform::ScriptMessage::withText(app::ViewController::kMessageHandlerName, kPay,
                                                     platform::FrameInfo::mainFrame(kPageURL));
  const auto login = platform::ScriptMessage::withText(
      app::ViewController::kMessageHandlerName, kLogin, platform::FrameInfo::mainFrame(kPageURL));
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    for (int i = 0; i < flood; ++i) bridge.postWithoutATurn(pay);
    const int answered = bridge.loginAnswers();
    const auto start = Clock::now();
    bridge.postWithoutATurn(login);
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
