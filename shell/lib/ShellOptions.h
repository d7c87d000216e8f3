#pragma once
// gamehost's command line.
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
  bool help = false;
};

// `arguments` without the program name; values follow their option or come
// after "=" ("--scale=1").
platform::Expected<ShellOptions> parseShellOptions(std::span<const std::string_view> arguments);
std::string shellUsage();

}  // namespace shell
