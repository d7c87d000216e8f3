/*
 * Turns a command line into one run of the app and an exit code. Process-wide state is set first
 * (bundle, data folder, settings, main screen), since the delegate and the app read it from their
 * launch on. The window opens from inside `app.launch()`, through the hold callback, or right
 * after it, so a failure there is stored and acted on once the launch has returned. After that the
 * session's main loop drives everything, and each way out goes through `requestQuit`. The teardown
 * runs in a strict order, because the script runner uses the session and the session needs the X
 * server.
 */
#include "shell/lib/ApplicationMain.h"

#include "app/LaunchHold.h"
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
#include "shell/lib/GLibMainQueue.h"
#include "shell/lib/LaunchTrace.h"
#include "shell/lib/ScriptRunner.h"
#include "shell/lib/ShellOptions.h"
#include "shell/lib/WebKitEngine.h"
#include "shell/lib/XServer.h"

#include <glib-unix.h>
#include <glib.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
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

// Reads the whole file into memory. An empty file gives an empty string, not an error; only a file
// that cannot be opened gives one, and the caller keeps just its message.
platform::Expected<std::string> readScriptFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return platform::unexpected(2, "cannot read the script " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int applicationMain(int argc, char** argv, DelegateMaker makeDelegate, Preparation prepare) {
  // The views point into `argv`, without the program's name.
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
  // A preparation takes over the settings completely: the bundle's own are read only when there is
  // none. A failed preparation ends the run, while missing bundle settings only print a line and
  // the run goes on.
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
  // Done after either way of installing settings, so the command line's page replaces theirs.
  // `gamePage` below reads the merged result.
  if (options.gamePage) {
    platform::Settings::install(platform::Settings::shared().replacing(
        platform::settings_keys::GamePageURL, *options.gamePage));
  }

  traceLaunch("settings and the app's views installed");

  // A local screen that only works out the size and orientation from the options; the main screen
  // is set from these by `configureMainScreen`.
  platform::Screen screen;
  screen.configure(options.screen, options.orientation);
  SessionOptions sessionOptions;
  sessionOptions.screenSize = screen.bounds().size;
  sessionOptions.orientation = screen.orientation();
  sessionOptions.scale = options.scale;
  sessionOptions.webDataDirectory = data / "WebKit";
  std::string scriptText;
  // Read before the application launches, so a missing script ends the run early. Its text is
  // turned into a runner only in `openWindow`, which has the session it needs.
  if (options.script) {
    auto text = readScriptFile(*options.script);
    if (!text.has_value()) return fail(2, "script: " + text.error().message);
    scriptText = std::move(text).value();
  }
  const std::string gamePage =
      platform::Settings::shared().string(platform::settings_keys::GamePageURL).value_or("");

  // The window, the script and the ways out, once: in the launch's hold
  // (below) or, for a delegate that does not hold, after its launch.
  std::unique_ptr<DesktopSession> session;
  std::unique_ptr<ScriptRunner> runner;
  std::optional<std::pair<int, std::string>> failure;
  guint interrupt = 0, terminate = 0, exitTimer = 0;
  // Handed to the exit timer by address, so it has to live in this function's frame until the
  // timer is gone. `fired` records that the source has removed itself.
  struct ExitAfter {
    DesktopSession* session = nullptr;
    ScriptRunner* runner = nullptr;
    bool fired = false;
  } exitAfter;
  // Does its work once: a session or a stored failure makes a later call return at once. It cannot
  // end the run itself, because it may be running deep inside `app.launch()`.
  auto openWindow = [&] {
    if (session || failure) return;
    auto started = DesktopSession::start(sessionOptions);
    if (!started.has_value()) {
      failure.emplace(2, started.error().message);
      return;
    }
    session = std::move(started).value();
    if (!gamePage.empty()) session->prepareForPage(gamePage);
    if (options.script) {
      auto loaded =
          ScriptRunner::fromText(scriptText, *session, std::cout, options.script->parent_path());
      if (!loaded.has_value()) {
        failure.emplace(2, "script: " + loaded.error().message);
        return;
      }
      runner = std::move(loaded).value();
    }
    DesktopSession* s = session.get();
    // GLib delivers these signals in the main loop, not in a signal handler, so the callbacks may
    // call GTK. The codes are 128 plus the signal number: 130 for SIGINT (2), 143 for SIGTERM
    // (15). Continuing keeps the source ids valid for the removal at the end.
    interrupt = g_unix_signal_add(
        SIGINT,
        [](gpointer p) -> gboolean {
          static_cast<DesktopSession*>(p)->requestQuit(130);
          return G_SOURCE_CONTINUE;
        },
        s);
    terminate = g_unix_signal_add(
        SIGTERM,
        [](gpointer p) -> gboolean {
          static_cast<DesktopSession*>(p)->requestQuit(143);
          return G_SOURCE_CONTINUE;
        },
        s);
    exitAfter = {s, runner.get()};
    if (options.exitAfter) {
      // Seconds become whole milliseconds: 2.5 gives 2500. The time counts from the opening of the
      // window, not from the start of the process.
      exitTimer = g_timeout_add(
          guint(*options.exitAfter * 1000),
          [](gpointer p) -> gboolean {
            auto* e = static_cast<ExitAfter*>(p);
            e->fired = true;
            // The script is aborted first because `requestQuit` keeps the first code it gets: a
            // code the script's end reports by then stands, and the 0 below is ignored.
            if (e->runner && !e->runner->isFinished()) e->runner->abort("--exit-after passed");
            e->session->requestQuit(0);
            return G_SOURCE_REMOVE;
          },
          &exitAfter);
    }
  };

  // The application launches first, so the SDK's launch requests leave at
  // once; the display (a private Xvfb starting meanwhile), GTK, the window
  // and the web engine's processes come up in the main thread's hold after
  // the core's launch, during which the app runs nothing on it.
  if (auto display = beginXDisplay(); !display.has_value()) return fail(2, display.error().message);
  attachMainQueueToGLib();
  // The app lays out against the main screen during its launch, before there is a window, so the
  // size, scale and orientation must be in place by now.
  DesktopSession::configureMainScreen(sessionOptions);
  platform::Application::shared().setStatusBarOrientation(screen.orientation());
  app::setLaunchHold([&](double seconds) {
    // Opening the window counts towards the hold. With a hold of 1 second and 0.4 seconds spent
    // opening, 0.6 remain to wait; if opening took longer, the hold ends at once.
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(seconds));
    openWindow();
    traceLaunch("the window is open in the launch's hold");
    const auto rest = std::chrono::duration<double>(until - std::chrono::steady_clock::now());
    if (rest.count() <= 0) return;
    // With a window the wait keeps the GLib loop turning, and the predicate is never true, so only
    // the time ends it. Without one there is nothing to serve and the thread just sleeps.
    if (session)
      waitNested([] { return false; }, rest.count());
    else
      std::this_thread::sleep_for(rest);
  });
  auto& app = platform::Application::shared();
  app.setDelegate(makeDelegate());
  traceLaunch("the application launches");
  const bool launched = app.launch();
  // The hold captures this function's locals by reference, so it is taken back as soon as the
  // launch is over.
  app::setLaunchHold({});
  openWindow();
  if (failure) return fail(failure->first, failure->second);
  if (!launched) std::cerr << "gamehost: the application did not finish launching\n";
  app.becomeActive();
  traceLaunch("the application is active");
  if (runner) {
    DesktopSession* s = session.get();
    // The script's result becomes the exit code, unless a quit was requested before.
    runner->start([s](int code) { s->requestQuit(code); });
  }

  // Returns at once if a quit was already requested, for example by a signal during the hold.
  const int code = session->run();

  // A fired timer has already left the loop, and GLib complains about removing an id that is gone.
  if (exitTimer && !exitAfter.fired) g_source_remove(exitTimer);
  g_source_remove(interrupt);
  g_source_remove(terminate);
  app.terminate();
  // The runner was built on `*session`, so it goes first.
  runner.reset();
  // The process's services end, newest first (the core, the application
  // and its windows, the defaults...), while the window system is there.
  platform::ApplicationContext::current().tearDown();
  // Tasks that the teardown put on the main queue run now, while the session still exists.
  platform::mainQueue()->runPending();
  // The session's end destroys GTK widgets and turns the loop, so the X server may stop only
  // afterwards.
  session.reset();
  stopStartedXServer();
  return code;
}

}  // namespace shell
