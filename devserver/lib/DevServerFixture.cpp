/*
 * Builds a test environment step by step and takes it down again: a temporary folder, the servers,
 * their settings file in that folder and, if asked for, the process-wide settings and data folder.
 * The members dataFolder_, servers_ and installed_ record which steps were taken, and stop()
 * undoes just those. That is why start() can call stop() after a failure at a later step, and why
 * the destructor can call it whatever happened before.
 */
#include "devserver/lib/DevServerFixture.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "devserver/lib/DevServerPaths.h"
#include "devserver/lib/HttpStandIn.h"
#include "devserver/lib/Scenario.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Settings.h"

namespace devserver {

// What start() replaced process-wide, to put back.
struct DevServerFixture::Installed {
  platform::Settings settings;
  std::filesystem::path dataFolder;
};

namespace {

platform::Expected<std::filesystem::path> makeTemporaryFolder() {
  std::error_code error;
  const auto parent = std::filesystem::temp_directory_path(error);
  // Falls back to /tmp when the system names no usable temporary folder.
  std::string pattern =
      ((error ? std::filesystem::path("/tmp") : parent) / "gamehost-devserver-XXXXXX").string();
  // mkdtemp() replaces the X's in place, so the pattern must be a writable buffer and afterwards
  // holds the real folder name.
  if (mkdtemp(pattern.data()) == nullptr)
    return platform::unexpected(
        errno, std::string("cannot make a temporary folder: ") + std::strerror(errno));
  return std::filesystem::path(pattern);
}

}  // namespace

DevServerFixture::DevServerFixture() = default;

DevServerFixture::~DevServerFixture() {
  stop();
}

platform::Expected<void> DevServerFixture::start(DevServerFixtureOptions options) {
  if (isRunning())
    return platform::unexpected(kStandInAlreadyRunning, "the stand-in servers already run");
  auto folder = makeTemporaryFolder();
  if (!folder.has_value()) return platform::unexpected(std::move(folder).error());
  dataFolder_ = std::move(folder).value();

  auto servers = StandInServers::start(std::move(options.servers));
  if (!servers.has_value()) {
    stop();
    return platform::unexpected(std::move(servers).error());
  }
  servers_ = std::move(servers).value();
  if (options.loadDemoScenario) {
    if (auto loaded = servers_->loadScenarioFile(demoScenarioFile()); !loaded.has_value()) {
      stop();
      return loaded;
    }
  }
  if (auto written = servers_->writeSettings(settingsPath()); !written.has_value()) {
    stop();
    return written;
  }
  if (options.installSettings) {
    // Both old values are saved before either is replaced; stop() could not restore them
    // otherwise.
    installed_ = std::make_unique<Installed>(
        Installed{platform::Settings::shared(), platform::dataDirectory()});
    platform::Settings::install(servers_->settings());
    platform::setDataDirectory(dataFolder_);
  }
  return {};
}

// The servers go first and the folder last, once the process no longer uses it as its data folder.
// A failed removal is ignored.
void DevServerFixture::stop() {
  if (servers_) {
    servers_->stop();
    servers_.reset();
  }
  if (installed_) {
    platform::Settings::install(std::move(installed_->settings));
    platform::setDataDirectory(installed_->dataFolder);
    installed_.reset();
  }
  if (!dataFolder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder_, ignored);
    dataFolder_.clear();
  }
}

bool DevServerFixture::isRunning() const {
  return servers_ != nullptr;
}

StandInServers& DevServerFixture::servers() {
  return *servers_;
}
Scenario& DevServerFixture::scenario() {
  return servers_->scenario();
}
Journal& DevServerFixture::journal() {
  return servers_->journal();
}
const std::filesystem::path& DevServerFixture::dataFolder() const {
  return dataFolder_;
}
// Without a running fixture the folder is empty, and this yields the bare relative file name.
std::filesystem::path DevServerFixture::settingsPath() const {
  return dataFolder_ / kSettingsFileName;
}

}  // namespace devserver
