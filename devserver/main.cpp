// gamehost-devserver: the stand-in servers of the demo deployment on
// loopback, until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <pthread.h>

#include "devserver/lib/DevServerCommandLine.h"
#include "devserver/lib/DevServerPaths.h"
#include "devserver/lib/StandInServers.h"
#include "platform/foundation/Settings.h"

namespace {

// Prints to stderr and hands back 1, so a startup failure in main is a single "return fail(...)".
// Bad arguments leave with 2 instead.
int fail(const std::string& message) {
  std::cerr << "gamehost-devserver: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Leaves out the program name. The views point into argv, which lives as long as main, so
  // nothing is copied.
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  auto commandLine = devserver::parseDevServerCommandLine(arguments);
  if (!commandLine.has_value()) {
    std::cerr << "gamehost-devserver: " << commandLine.error().message << "\n"
              << devserver::devServerUsage();
    return 2;
  }
  if (commandLine->help) {
    std::cout << devserver::devServerUsage();
    return 0;
  }

  // Every thread the servers start inherits this mask, so the signals wait
  // for sigwait below instead of killing the process mid-request.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  devserver::StandInOptions options;
  options.portBase = commandLine->portBase;
  if (commandLine->siteRoot) options.siteRoot = *commandLine->siteRoot;
  // Without a keys file, options.secrets keeps its default. With one, a file that cannot be loaded
  // or lacks usable secrets ends the start before any server runs.
  if (commandLine->keysFrom) {
    auto settings = platform::Settings::load(*commandLine->keysFrom);
    if (!settings.has_value()) return fail(settings.error().message);
    auto secrets = devserver::DeploymentSecrets::fromSettings(*settings);
    if (!secrets.has_value()) return fail(secrets.error().message);
    options.secrets = std::move(secrets).value();
  }

  auto servers = devserver::StandInServers::start(std::move(options));
  if (!servers.has_value()) return fail(servers.error().message);
  auto scenarioFiles = commandLine->scenarioFiles;
  // The demo scenario is a fallback: naming one scenario replaces it rather than adding to it.
  if (scenarioFiles.empty()) scenarioFiles.push_back(devserver::demoScenarioFile());
  // Files load in the order given, and the first failure ends the program with 1.
  for (const auto& file : scenarioFiles) {
    if (auto loaded = (*servers)->loadScenarioFile(file); !loaded.has_value())
      return fail("scenario " + file.string() + ": " + loaded.error().message);
  }
  // Written after the start and the scenarios succeeded, so a failed run does not leave a new
  // settings file behind.
  if (commandLine->settingsFile) {
    if (auto written = (*servers)->writeSettings(*commandLine->settingsFile); !written.has_value())
      return fail("cannot write " + commandLine->settingsFile->string() + ": " +
                  written.error().message);
  }

  // Names are padded to 11 columns plus a space, which lines up with the 12 characters of
  // "settings" and its blanks below.
  for (const auto& [name, url] : (*servers)->addresses())
    std::printf("%-11s %s\n", name.c_str(), url.c_str());
  if (commandLine->settingsFile)
    std::printf("settings    %s\n", commandLine->settingsFile->c_str());
  std::printf("ready; stop with Ctrl-C\n");
  // A piped stdout is buffered in blocks. Without the flush, a parent process waiting for the
  // ready line would not see it while sigwait blocks.
  std::fflush(stdout);

  int received = 0;
  // Takes one pending signal and stores its number. A Ctrl-C pressed during startup stays pending
  // under the mask, so this returns at once and the servers still stop in order.
  sigwait(&stopSignals, &received);
  (*servers)->stop();
  std::printf("stopped (signal %d)\n", received);
  return 0;
}
