/*
 * Sets up the surroundings the core's tests run in and removes the folder afterwards. The
 * constructor writes both property lists into a fresh temporary folder, makes that folder the main
 * bundle and then installs the HUD, the platform-id source and the machine name. A test can call
 * writeGameList later to replace the game list in the same folder.
 */
#include "tests/gamesdk/core/CoreTestEnvironment.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/core/CoreRequestHeaders.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/PropertyList.h"

namespace gamesdk::testing {

CoreTestOptions defaultCoreTestOptions() {
  CoreTestOptions options;
  options.gameId = 101996;
  return options;
}

CoreTestEnvironment::CoreTestEnvironment(const CoreTestOptions& options)
    : hud_(std::make_shared<RecordingHudPresenter>()) {
  // The process id keeps parallel test runs apart, and the object's address keeps two environments
  // alive in one process apart.
  bundleFolder_ = std::filesystem::temp_directory_path() /
                  ("gamesdk-core-bundle-" + std::to_string(::getpid()) + "-" +
                   std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  std::filesystem::create_directories(bundleFolder_);

  platform::Json gameList = platform::Json::object();
  if (!options.gameId.is_null()) gameList["game_id"] = options.gameId;
  writeGameList(gameList);
  platform::Json info = platform::Json::object();
  if (options.bundleIdentifier) info["CFBundleIdentifier"] = *options.bundleIdentifier;
  EXPECT_TRUE(platform::writePropertyList(bundleFolder_ / "Info.plist", info).has_value());
  platform::Bundle::setMainBundle(bundleFolder_);

  setHudPresenter(hud_);
  if (options.platformId) {
    // The source holds its own copy of the id, so it stays valid after `options` is gone.
    CoreRequestHeaders::setPlatformIdSource(
        [id = *options.platformId] { return std::optional<std::string>(id); });
  }
  platform::DeviceInfo::current().setMachine(options.machine);
}

CoreTestEnvironment::~CoreTestEnvironment() {
  // The HUD, the platform-id source, the device facts and the main bundle
  // are the test's application context's and end with it.
  std::error_code ignored;
  // The error_code overload reports a failed removal instead of throwing, which would end the
  // process from a destructor.
  std::filesystem::remove_all(bundleFolder_, ignored);
}

void CoreTestEnvironment::writeGameList(const platform::Json& values) const {
  EXPECT_TRUE(platform::writePropertyList(bundleFolder_ / "ZRJHPLIST.plist", values).has_value());
}

}  // namespace gamesdk::testing
