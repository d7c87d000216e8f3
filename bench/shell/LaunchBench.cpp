// How long a player waits from starting gamehost: the process is started
// against the stand-in servers (demo scenario, a fresh data folder each
// time) and the servers' journal tells when the first request of the SDK
// server and the game page's first request arrived. `gamehost --help` is
// timed in the same iteration, the floor of any start (loading the program
// and its libraries). Counters, in seconds from the fork:
//   help_s        gamehost --help, start to exit
//   first_sdk_s   the SDK server's first request      (goal: 1.3x help_s)
//   first_page_s  the game page's first request
//   page_floor_s  the floor first_page_s is held to: after forwarding the
//                 launch (the SDK's first request leaves then) the app holds
//                 the main thread for the launch's 2.0 s
//                 (app::AppDelegate::kLaunchHoldSeconds), and the page loads
//                 when the hold ends: first_sdk_s + 2.0 s
//   page_over_floor_s  first_page_s - page_floor_s, the page's own start
//                 after the hold (goal: under 0.5 s with a display)
//   sdk_over_help first_sdk_s / help_s
// *OwnXServer runs without DISPLAY (gamehost starts its own Xvfb, as the
// demo tour does); *WithDisplay with an Xvfb already running. Read the
// min and median rows; run by hand with the release preset. Each run says
// whether it met its goals (bench/Target.h): sdk_over_help in both, and
// page_over_floor_s in *WithDisplay.
// GAMEHOST_LAUNCH_BINARY=PATH starts that gamehost instead of this build's
// (another build's, to compare them on one machine in one run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/AppDelegate.h"
#include "bench/Smoke.h"
#include "bench/Target.h"
#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/SdkServer.h"
#include "devserver/lib/StandInServers.h"

namespace {

namespace fs = std::filesystem;
using WallClock = std::chrono::system_clock;

constexpr auto kLaunchLimit = std::chrono::seconds(60);

std::string gamehostBinary() {
  const char* other = std::getenv("GAMEHOST_LAUNCH_BINARY");
  return other && *other ? other : GAMEHOST_BINARY;
}

double secondsBetween(WallClock::time_point from, WallClock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Starts `arguments` with standard output and error to /dev/null, DISPLAY
// set to `display` (unset when empty).
pid_t spawn(const std::vector<std::string>& arguments, const std::string& display) {
  std::vector<const char*> argv;
  for (const auto& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    const int devnull = ::open("/dev/null", O_RDWR);
    ::dup2(devnull, 0);
    ::dup2(devnull, 1);
    ::dup2(devnull, 2);
    if (display.empty())
      ::unsetenv("DISPLAY");
    else
      ::setenv("DISPLAY", display.c_str(), 1);
    ::execv(argv[0], const_cast<char* const*>(argv.data()));
    ::_exit(127);
  }
  return child;
}

int waitExit(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

// An Xvfb of our own for the runs "with a display".
class XDisplay {
 public:
  XDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const int devnull = ::open("/dev/null", O_RDWR);
      ::dup2(devnull, 1);
      ::dup2(devnull, 2);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1334x750x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string text;
    pollfd p{fds[0], POLLIN, 0};
    char buffer[32];
    while (text.find('\n') == std::string::npos && ::poll(&p, 1, 15000) > 0) {
      const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      text.append(buffer, size_t(n));
    }
    ::close(fds[0]);
    if (text.find('\n') == std::string::npos) throw std::runtime_error("Xvfb did not start");
    name_ = ":" + text.substr(0, text.find('\n'));
  }
  ~XDisplay() {
    ::kill(pid_, SIGTERM);
    waitExit(pid_);
  }
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// The stand-in servers and the app's bundle pointing at them.
class Deployment {
 public:
  Deployment() {
    devserver::DevServerFixtureOptions options;
    options.loadDemoScenario = true;
    options.installSettings = false;
    if (auto started = servers_.start(options); !started.has_value())
      throw std::runtime_error(started.error().message);
    bundle_ = servers_.dataFolder() / "bundle";
    fs::create_directories(bundle_);
    fs::copy(GAMEHOST_BUNDLE_DIR, bundle_,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(servers_.settingsPath(), bundle_ / "Settings.plist",
                  fs::copy_options::overwrite_existing);
  }

  struct Launch {
    double firstSdk = 0;
    double firstPage = 0;
  };

  // One start of gamehost with a fresh data folder, ended once both
  // requests came.
  Launch launch(const std::string& display) {
    const fs::path data = servers_.dataFolder() / ("data-" + std::to_string(++runs_));
    auto& journal = servers_.journal();
    journal.clear();
    const auto start = WallClock::now();
    const pid_t child = spawn({gamehostBinary(), "--bundle", bundle_.string(), "--data-dir",
                               data.string(), "--screen", "667x375", "--orientation", "landscape"},
                              display);
    const auto sdk = journal.waitFor(
        [](const devserver::JournalEntry& e) { return e.server == devserver::SdkServer::kName; },
        kLaunchLimit);
    const auto page = journal.waitFor(
        [](const devserver::JournalEntry& e) {
          return e.server == devserver::StandInServers::kWebName &&
                 e.path == devserver::StandInServers::kGamePagePath;
        },
        kLaunchLimit);
    ::kill(child, SIGTERM);
    waitExit(child);
    fs::remove_all(data);
    if (!sdk || !page) throw std::runtime_error("gamehost made no SDK or page request");
    return {secondsBetween(start, sdk->time), secondsBetween(start, page->time)};
  }

  static double help() {
    const auto start = WallClock::now();
    waitExit(spawn({gamehostBinary(), "--help"}, ""));
    return secondsBetween(start, WallClock::now());
  }

 private:
  devserver::DevServerFixture servers_;
  fs::path bundle_;
  int runs_ = 0;
};

constexpr double kSdkOverHelpGoal = 1.3;
constexpr double kPageOverFloorGoalSeconds = 0.5;

enum class PageGoal { None, WithDisplay };

void launchTimes(benchmark::State& state, const std::string& display, const std::string& name,
                 PageGoal pageGoal) {
  Deployment deployment;
  double help = 0, sdk = 0, page = 0;
  for (auto _ : state) {
    help += Deployment::help();
    const auto launch = deployment.launch(display);
    sdk += launch.firstSdk;
    page += launch.firstPage;
    state.SetIterationTime(launch.firstPage);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["help_s"] = help / n;
  state.counters["first_sdk_s"] = sdk / n;
  state.counters["first_page_s"] = page / n;
  const double floor = sdk / n + app::AppDelegate::kLaunchHoldSeconds;
  state.counters["page_floor_s"] = floor;
  state.counters["page_over_floor_s"] = page / n - floor;
  state.counters["sdk_over_help"] = help > 0 ? sdk / help : 0;
  bench::Targets targets(state, name);
  targets.atMost("sdk_over_help", help > 0 ? sdk / help : 0, kSdkOverHelpGoal);
  if (pageGoal == PageGoal::WithDisplay)
    targets.atMost("page_over_floor_s", page / n - floor, kPageOverFloorGoalSeconds);
}

void BM_LaunchOwnXServer(benchmark::State& state) {
  launchTimes(state, "", "BM_LaunchOwnXServer", PageGoal::None);
}

void BM_LaunchWithDisplay(benchmark::State& state) {
  XDisplay display;
  launchTimes(state, display.name(), "BM_LaunchWithDisplay", PageGoal::WithDisplay);
}

double minimum(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

BENCHMARK(BM_LaunchOwnXServer)
    ->Iterations(1)
    ->Repetitions(bench::repetitions(3))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", minimum)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LaunchWithDisplay)
    ->Iterations(1)
    ->Repetitions(bench::repetitions(3))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", minimum)
    ->ReportAggregatesOnly(true);

}  // namespace
