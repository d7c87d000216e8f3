#include "shell/lib/ApplicationMain.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/log/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "shell/lib/DesktopSession.h"
#include "shell/lib/LaunchTrace.h"
#include "shell/lib/ScriptRunner.h"
#include "shell/lib/ShellOptions.h"
#include "shell/lib/XServer.h"

#include <glib-unix.h>
#include <glib.h>

#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

#ifndef GAMEHOST_RESOURCES_DIR
#define GAMEHOST_RESOURCES_DIR "resources"
#endif

namespace shell {
namespace {

int fail(int code, const std::string& message) {
  std::cerr << "gamehost: " << message << "\n";
  return code;
}

}  // namespace

int applicationMain(int argc, char** argv, DelegateMaker makeDelegate, Preparation prepare) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  auto parsed = parseShellOptions(arguments);
  if (!parsed.has_value()) {
    std::cerr << "gamehost: " << parsed.error().message << "\n" << shellUsage();
    return 2;
  }
  const ShellOptions options = std::move(parsed).value();
  if (options.help) {
    std::cout << shellUsage();
    return 0;
  }

  // The bundle, the data folder and the deployment's settings.
  const std::filesystem::path bundle = options.bundle.value_or(GAMEHOST_RESOURCES_DIR);
  if (!std::filesystem::is_directory(bundle))
    return fail(2, "the bundle folder " + bundle.string() + " does not exist");
  platform::Bundle::setMainBundle(bundle);
  const std::filesystem::path data = options.dataDir.value_or(platform::defaultDataDirectory());
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  if (ec) return fail(2, "cannot create the data folder " + data.string() + ": " + ec.message());
  platform::setDataDirectory(data);
  if (options.logLevel) platform::log::setLevel(*options.logLevel);
  traceLaunch("command line read");
  if (prepare) {
    if (auto ready = prepare(); !ready.has_value()) return fail(1, ready.error().message);
    // The app's preparation sets its own level; the command line's wins.
    if (options.logLevel) platform::log::setLevel(*options.logLevel);
  } else if (auto settings = platform::Settings::fromBundle(platform::Bundle::mainBundle());
             settings.has_value()) {
    platform::Settings::install(std::move(settings).value());
  } else {
    std::cerr << "gamehost: " << settings.error().message
              << " (running without deployment settings)\n";
  }
  if (options.gamePage) {
    platform::Settings::install(platform::Settings::shared().replacing(
        platform::settings_keys::GamePageURL, *options.gamePage));
  }

  traceLaunch("settings and the app's views installed");

  platform::Screen screen;
  screen.configure(options.screen, options.orientation);
  SessionOptions sessionOptions;
  sessionOptions.screenSize = screen.bounds().size;
  sessionOptions.orientation = screen.orientation();
  sessionOptions.scale = options.scale;
  sessionOptions.webDataDirectory = data / "WebKit";
  auto started = DesktopSession::start(sessionOptions);
  if (!started.has_value()) return fail(2, started.error().message);
  auto session = std::move(started).value();
  platform::Application::shared().setStatusBarOrientation(screen.orientation());

  std::unique_ptr<ScriptRunner> runner;
  if (options.script) {
    auto loaded = ScriptRunner::fromFile(*options.script, *session, std::cout);
    if (!loaded.has_value()) return fail(2, "script: " + loaded.error().message);
    runner = std::move(loaded).value();
  }

  DesktopSession* s = session.get();
  const guint interrupt = g_unix_signal_add(
      SIGINT,
      [](gpointer p) -> gboolean {
        static_cast<DesktopSession*>(p)->requestQuit(130);
        return G_SOURCE_CONTINUE;
      },
      s);
  const guint terminate = g_unix_signal_add(
      SIGTERM,
      [](gpointer p) -> gboolean {
        static_cast<DesktopSession*>(p)->requestQuit(143);
        return G_SOURCE_CONTINUE;
      },
      s);
  struct ExitAfter {
    DesktopSession* session;
    ScriptRunner* runner;
    bool fired = false;
  } exitAfter{s, runner.get()};
  guint exitTimer = 0;
  if (options.exitAfter) {
    exitTimer = g_timeout_add(
        guint(*options.exitAfter * 1000),
        [](gpointer p) -> gboolean {
          auto* e = static_cast<ExitAfter*>(p);
          e->fired = true;
          if (e->runner && !e->runner->isFinished()) e->runner->abort("--exit-after passed");
          e->session->requestQuit(0);
          return G_SOURCE_REMOVE;
        },
        &exitAfter);
  }

  auto& app = platform::Application::shared();
  app.setDelegate(makeDelegate());
  ScriptRunner* script = runner.get();
  platform::mainQueue()->async([&app, script, s] {
    traceLaunch("the application launches");
    if (!app.launch()) std::cerr << "gamehost: the application did not finish launching\n";
    app.becomeActive();
    traceLaunch("the application is active");
    if (script) script->start([s](int code) { s->requestQuit(code); });
  });

  const int code = session->run();

  if (exitTimer && !exitAfter.fired) g_source_remove(exitTimer);
  g_source_remove(interrupt);
  g_source_remove(terminate);
  app.terminate();
  runner.reset();
  // The process's services end, newest first (the core, the application
  // and its windows, the defaults...), while the window system is there.
  platform::ApplicationContext::current().tearDown();
  platform::mainQueue()->runPending();
  session.reset();
  stopStartedXServer();
  return code;
}

}  // namespace shell
