#ifndef TESTS_GAMESDK_CORE_CORETESTENVIRONMENT_H_
#define TESTS_GAMESDK_CORE_CORETESTENVIRONMENT_H_
// What the core's tests need around the stand-in servers: a main bundle
// holding ZRJHPLIST.plist and an Info.plist, a recording HUD, the channel's
// platform id, and device facts of a known phone. It lives inside a test's
// fresh application context (UITest, CoreEntityTest, ContextTest), which
// ends the HUD, the source, the facts and the main bundle with the test.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>
#include "gamesdk/common/testing/RecordingHudPresenter.h"

#include "platform/values/Json.h"

namespace gamesdk::testing {

struct CoreTestOptions {
  // "game_id" of ZRJHPLIST.plist; null leaves the key out.
  platform::Json gameId;
  // CFBundleIdentifier of Info.plist; nothing leaves the key out.
  std::optional<std::string> bundleIdentifier = "com.example.webgame";
  // Answered by the platform-id source; nothing installs no source.
  std::optional<std::string> platformId = "256";
  std::string machine = "iPhone12,1";
};

class CoreTestEnvironment {
 public:
  explicit CoreTestEnvironment(const CoreTestOptions& options);
  ~CoreTestEnvironment();
  CoreTestEnvironment(const CoreTestEnvironment&) = delete;
  CoreTestEnvironment& operator=(const CoreTestEnvironment&) = delete;

  RecordingHudPresenter& hud() { return *hud_; }
  const std::filesystem::path& bundleFolder() const { return bundleFolder_; }
  // Rewrites ZRJHPLIST.plist with `values`.
  void writeGameList(const platform::Json& values) const;

 private:
  std::filesystem::path bundleFolder_;
  std::shared_ptr<RecordingHudPresenter> hud_;
};

// The default options with a game id of 101996.
CoreTestOptions defaultCoreTestOptions();

}  // namespace gamesdk::testing

#endif  // TESTS_GAMESDK_CORE_CORETESTENVIRONMENT_H_
