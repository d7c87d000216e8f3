#ifndef BENCH_GAMESCREEN_H_
#define BENCH_GAMESCREEN_H_
// The game screen as the bridge benchmarks meet it: the app's view
// controller over a page that takes every script and keeps nothing (the
// scripted engine of the tests records every script, so over a benchmark's
// million messages it would measure its own growth), a core that answers
// at once with replies it holds (as a fast server would, so the bridge's
// way back to the page is measured and the core's own work is not), at the
// log level the shipped app runs at (app::kShippedLogLevel).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/AppLaunch.h"
#include "app/GameCore.h"
#include "app/ViewController.h"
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
#include "platform/values/Json.h"

namespace bench {

inline constexpr const char* kPageURL = "https://game.example.com:8443/index.html?v=3";

inline constexpr const char* kPay =
    R"({"action":"pay","data":{"good_id":"60","good_name":"60 元宝","game_order_sn":"CP20240501123456",)"
    R"("role_level":"35","money":"6.00","service_id":"1001","service_name":"1服 仙界",)"
    R"("role_id":"R-778899","role_name":"剑客","remark":"from-bench"}})";
inline constexpr const char* kLogin = R"({"action":"login","data":{}})";
inline constexpr const char* kRole =
    R"({"action":"uploadGameRoleInfo","data":{"role_id":"R-778899","service_id":"1001",)"
    R"("service_name":"1服 仙界","role_name":"剑客","role_level":"35","power_value":"12000"}})";

// What the core answers: every call, or only a login (a flood of the rest
// then costs only the bridge).
enum class CoreAnswers { Every, LoginOnly };

class AnsweringCore : public app::GameCore {
 public:
  explicit AnsweringCore(CoreAnswers answers) : answers_(answers) {}
  void zrjh_setStartLoginListener(std::weak_ptr<gamesdk::JHLCoreEntityDelegate> l) override {
    listener_ = std::move(l);
  }
  void zrjh_lightLoginStart() override {
    if (auto l = listener_.lock()) l->zrjh_LightGetChannelLoginCallBack(loginReply_);
  }
  void zrjh_logout() override {}
  void zrjh_openGmShop() override {}
  void zrjh_openResourceStore() override {}
  void zrjh_openSuperDiscount() override {}
  void zrjh_superRoleUpdate(const std::string&) override {
    if (answers_ != CoreAnswers::Every) return;
    if (auto l = listener_.lock()) l->getUpdateRoleCallBack(roleReply_);
  }
  void zrjh_superOrder(const std::string&) override {
    if (answers_ != CoreAnswers::Every) return;
    if (auto l = listener_.lock()) l->getPaySuccessCallBack(payReply_);
  }

 private:
  CoreAnswers answers_;
  const platform::Json loginReply_{{"super_user_id", "10086"},
                                   {"token", "6f1c2d3e4f5a6b7c8d9e0f1a2b3c4d5e"}};
  const platform::Json roleReply_{{"code", 200}, {"msg", "ok"}};
  const platform::Json payReply_{{"order_id", "SDK-1"}, {"cp_order", "CP20240501123456"}};
  std::weak_ptr<gamesdk::JHLCoreEntityDelegate> listener_;
};

// When the page runs a script's completion: at once, or on a later turn of
// the main queue, as a web engine does.
enum class PageAnswers { AtOnce, OnALaterTurn };

// Takes every script and keeps nothing; counts the loginNotify callbacks
// handed to it.
class AnsweringPage final : public platform::WebViewBackend {
 public:
  AnsweringPage(PageAnswers answers, std::shared_ptr<int> loginAnswers)
      : answers_(answers), loginAnswers_(std::move(loginAnswers)) {}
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
    if (answers_ == PageAnswers::AtOnce) {
      completion(platform::JavaScriptResult(platform::Json()));
      return;
    }
    platform::mainQueue()->async([completion = std::move(completion)] {
      completion(platform::JavaScriptResult(platform::Json()));
    });
  }
  std::optional<std::string> evaluateJavaScriptNow(const std::string&) override {
    return std::string();
  }
  void frameChanged(const platform::Rect&) override {}
  void hiddenChanged(bool) override {}
  void userContentChanged(const std::vector<std::string>&) override {}

 private:
  PageAnswers answers_;
  std::shared_ptr<int> loginAnswers_;
  platform::NavigationId loads_ = 0;
};

// The game screen on the answering page, in a window of its own, at the
// shipped app's log level (put back when it goes).
class GameScreen {
 public:
  GameScreen(CoreAnswers core, PageAnswers page) {
    platform::setWebViewBackendFactory(
        [page, answers = loginAnswers_](platform::WebViewBackendHost&, platform::WebViewKind) {
          return std::make_unique<AnsweringPage>(page, answers);
        });
    platform::Settings::install(
        platform::Settings(platform::Json{{platform::settings_keys::GamePageURL, kPageURL}}));
    screen_ = std::make_shared<app::ViewController>(std::make_shared<AnsweringCore>(core));
    ui_.window()->setRootViewController(screen_);
    ui_.driver().layout();
    platform::log::setLevel(app::kShippedLogLevel);
  }
  ~GameScreen() {
    platform::setWebViewBackendFactory({});
    platform::log::setLevel(levelBefore_);
  }
  GameScreen(const GameScreen&) = delete;
  GameScreen& operator=(const GameScreen&) = delete;

  // `text` as the page's main frame posts it to the screen's handler.
  static platform::ScriptMessage pageMessage(const char* text) {
    return platform::ScriptMessage::withText(app::ViewController::kMessageHandlerName, text,
                                             platform::FrameInfo::mainFrame(kPageURL));
  }

  // A message the page posted, handed to the screen as the web view hands
  // it (no main-queue turn after it).
  void receive(const platform::ScriptMessage& message) {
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

}  // namespace bench

#endif  // BENCH_GAMESCREEN_H_
