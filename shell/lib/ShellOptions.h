#ifndef SHELL_LIB_SHELLOPTIONS_H_
#define SHELL_LIB_SHELLOPTIONS_H_
// gamehost's command line.
#include "platform/log/Log.h"
#include "platform/values/Expected.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace shell {

struct ShellOptions {
  // --bundle DIR: the app's bundle folder (Settings.plist and resources).
  std::optional<std::filesystem::path> bundle;
  // --data-dir DIR: user defaults, keychain store, documents, page storage.
  std::optional<std::filesystem::path> dataDir;
  // --screen WIDTHxHEIGHT (points) and --orientation landscape|portrait|...
  std::string screen = "667x375";
  std::string orientation = "landscape";
  // --scale 1|2: pixels per point.
  int scale = 2;
  // --script FILE: test-driver steps, one JSON object a line.
  std::optional<std::filesystem::path> script;
  // --exit-after SECONDS: quit then (a script still running fails).
  std::optional<double> exitAfter;
  // --game-page URL: the game page of this run instead of Settings.plist's
  // GamePageURL; an http or https address, as only a page with an origin is
  // heard by the bridge.
  std::optional<std::string> gamePage;
  // --log-level debug|info|warn|error: the lowest level written, instead of
  // the app's own (debug shows the page's bridge traffic and the launch's
  // steps).
  std::optional<platform::log::Level> logLevel;
  bool help = false;
};

// `arguments` without the program name; values follow their option or come
// after "=" ("--scale=1").
platform::Expected<ShellOptions> parseShellOptions(std::span<const std::string_view> arguments);
std::string shellUsage();

}  // namespace shell

#endif  // SHELL_LIB_SHELLOPTIONS_H_
