#ifndef DEVSERVER_LIB_DEVSERVERCOMMANDLINE_H_
#define DEVSERVER_LIB_DEVSERVERCOMMANDLINE_H_
// The options of gamehost-devserver.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/Expected.h"

namespace devserver {

struct DevServerCommandLine {
  // --write-settings FILE: write the Settings.plist pointing at the servers.
  std::optional<std::filesystem::path> settingsFile;
  // --scenario FILE (repeatable, loaded in order); none: the demo scenario.
  std::vector<std::filesystem::path> scenarioFiles;
  // --port-base N: fixed ports from N (SDK, operations, push, channel, web,
  // pay); 0 or absent: ephemeral ports.
  uint16_t portBase = 0;
  // --site DIR: the web site's folder instead of devserver/site.
  std::optional<std::filesystem::path> siteRoot;
  // --keys-from FILE: take the signing keys, cipher key and vector and
  // scramble table from this Settings.plist instead of the demo values.
  std::optional<std::filesystem::path> keysFrom;
  // --help
  bool help = false;
};

// `arguments` without the program name. Options take their value as the
// next argument or after "=" ("--port-base=8000"). Paths come back absolute,
// a relative one taken from the current folder.
platform::Expected<DevServerCommandLine> parseDevServerCommandLine(
    std::span<const std::string_view> arguments);

std::string devServerUsage();

}  // namespace devserver

#endif  // DEVSERVER_LIB_DEVSERVERCOMMANDLINE_H_
