#ifndef TESTS_E2E_SHELLFIXTURE_H_
#define TESTS_E2E_SHELLFIXTURE_H_
// A desktop session for one test: the GTK window (on a private Xvfb),
// WebKitGTK behind every web view, a fresh application context with a fresh application
// with a visible key window whose root view fills the screen, and a local
// web server whose pages the test writes.
#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "shell/lib/DesktopSession.h"
#include "shell/lib/XServer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace shell::testing {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_.emplace();
    // A private Xvfb for each test process: tests running side by side
    // on one shared display would click into each other's windows.
    if (!startedXServer()) ::unsetenv("DISPLAY");
    SessionOptions options;
    options.screenSize = {480, 320};
    options.scale = 1;
    auto started = DesktopSession::start(options);
    ASSERT_TRUE(started.has_value()) << started.error().message;
    session_ = std::move(started).value();

    window_ = std::make_shared<platform::Window>();
    controller_ = std::make_shared<platform::ViewController>();
    window_->setRootViewController(controller_);
    controller_->view()->setBackgroundColor(platform::Color::black());
    window_->makeKeyAndVisible();

    server_ = std::make_unique<devserver::HttpStandIn>(
        "web", std::make_shared<devserver::Scenario>(), std::make_shared<devserver::Journal>());
    server_->addRoute(
        "GET", "/*",
        [this](const devserver::JournalEntry& request) -> std::optional<devserver::Reply> {
          std::lock_guard lock(pagesMutex_);
          auto it = pages_.find(request.path);
          if (it == pages_.end()) return devserver::Reply::text("no such page", 404);
          return devserver::Reply::text(it->second, 200, "text/html; charset=utf-8");
        });
    auto running = server_->start();
    ASSERT_TRUE(running.has_value()) << running.error().message;
  }

  void TearDown() override {
    if (server_) server_->stop();
    controller_.reset();
    if (window_) window_->setHidden(true);
    window_.reset();
    context_.reset();
    session_.reset();
  }

  void addPage(const std::string& path, std::string html) {
    std::lock_guard lock(pagesMutex_);
    pages_[path] = std::move(html);
  }
  // The page's address on 127.0.0.1 and, for a second origin, on localhost.
  std::string url(const std::string& path) const { return server_->baseUrl() + path; }
  std::string otherOriginUrl(const std::string& path) const {
    return "http://localhost:" + std::to_string(server_->port()) + path;
  }

  // A web view filling the root view.
  std::shared_ptr<platform::WebView> addWebView(platform::WebViewConfiguration config = {}) {
    auto web =
        std::make_shared<platform::WebView>(controller_->view()->bounds(), std::move(config));
    controller_->view()->addSubview(web);
    return web;
  }

  bool runUntil(const std::function<bool()>& done, double seconds = 20) {
    return session_->runUntil(done, seconds);
  }
  // For a `done` that runs the loop itself (a snapshot, a script): asked
  // again after each 50 ms of the loop, until it holds or `seconds` passed.
  bool pollUntil(const std::function<bool()>& done, double seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      session_->runFor(0.05);
    }
    return true;
  }

  // Evaluates and waits for the answer.
  platform::JavaScriptResult evaluate(platform::WebView& web, const std::string& script) {
    std::optional<platform::JavaScriptResult> result;
    web.evaluateJavaScript(script, [&](const platform::JavaScriptResult& r) { result = r; });
    if (!runUntil([&] { return result.has_value(); }))
      return platform::Unexpected<platform::WebError>(
          platform::WebError{"test", -1, "no answer", {}});
    return *result;
  }

  // Loads and waits until the page finished (through the page's own
  // readiness, so no listener is needed).
  bool loadAndWait(platform::WebView& web, const std::string& address) {
    web.load(platform::URLRequest(address));
    return runUntil([&] { return web.url() == address && !web.isLoading(); });
  }

  std::optional<platform::ScopedApplicationContext> context_;
  std::unique_ptr<DesktopSession> session_;
  std::shared_ptr<platform::Window> window_;
  std::shared_ptr<platform::ViewController> controller_;
  std::unique_ptr<devserver::HttpStandIn> server_;
  std::mutex pagesMutex_;
  std::map<std::string, std::string> pages_;
};

}  // namespace shell::testing

#endif  // TESTS_E2E_SHELLFIXTURE_H_
