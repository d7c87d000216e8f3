/*
 * Parses the program's arguments, left to right, into an options struct or stops at the first
 * usage error. Values may follow as the next argument or after "=". Repeated --scenario options
 * add up in order, while for the others the last one wins. Paths are made absolute but not checked
 * for existence.
 */
#include "devserver/lib/DevServerCommandLine.h"

#include <charconv>
#include <filesystem>
#include <string>
#include <system_error>

namespace devserver {
namespace {

constexpr int kUsageError = 2;

platform::Unexpected<platform::Error> usageError(std::string message) {
  return platform::unexpected(kUsageError, std::move(message));
}

// A relative path on the command line means the current folder, as with any
// command-line tool (the servers resolve relative names against their data
// folder otherwise).
std::filesystem::path fromCurrentFolder(std::string_view value) {
  // In /work, "../a/./b.json" becomes "/a/b.json". The clean-up is on the text alone and follows
  // no links; if the current folder cannot be read, the path stays as typed.
  std::error_code failed;
  auto absolute = std::filesystem::absolute(std::filesystem::path(value), failed);
  return failed ? std::filesystem::path(value) : absolute.lexically_normal();
}

}  // namespace

std::string devServerUsage() {
  return "usage: gamehost-devserver [options]\n"
         "Starts the stand-in servers on loopback and runs until SIGINT or SIGTERM.\n"
         "  --write-settings FILE  write the Settings.plist pointing at the servers\n"
         "  --scenario FILE        canned replies (repeatable; default: the demo scenario)\n"
         "  --port-base N          fixed ports N..N+5 (SDK, operations, push, channel, web, pay)\n"
         "  --site DIR             folder of the web site (game page and other pages)\n"
         "  --keys-from FILE       take the shared secrets from this Settings.plist\n"
         "  --help                 show this text\n";
}

platform::Expected<DevServerCommandLine> parseDevServerCommandLine(
    std::span<const std::string_view> arguments) {
  DevServerCommandLine options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view name = arguments[i];
    std::optional<std::string_view> inlineValue;
    // Splits at the first "=", so "--site=a=b" has the value "a=b". The value is cut out before
    // name is shortened, since both use the same offset.
    if (const auto equals = name.find('=');
        name.starts_with("--") && equals != std::string_view::npos) {
      inlineValue = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    if (name == "--help" || name == "-h") {
      // Parsing goes on, so a bad option after --help is still an error.
      options.help = true;
      continue;
    }
    const bool known = name == "--write-settings" || name == "--scenario" ||
                       name == "--port-base" || name == "--site" || name == "--keys-from";
    // Tested before a value is looked for, so an unknown last option is reported as unknown, not
    // as lacking a value.
    if (!known) return usageError("unknown option " + std::string(arguments[i]));
    std::string_view value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < arguments.size()) {
      // Takes the next argument whatever it looks like and steps past it, so the loop does not
      // read it as an option.
      value = arguments[++i];
    } else {
      return usageError(std::string(name) + " needs a value");
    }
    // Catches "--site=" as well as an empty argument.
    if (value.empty()) return usageError(std::string(name) + " needs a value");

    if (name == "--write-settings") {
      options.settingsFile = fromCurrentFolder(value);
    } else if (name == "--scenario") {
      options.scenarioFiles.push_back(fromCurrentFolder(value));
    } else if (name == "--site") {
      options.siteRoot = fromCurrentFolder(value);
    } else if (name == "--keys-from") {
      options.keysFrom = fromCurrentFolder(value);
    } else {
      // Only --port-base gets here, because the list above let nothing else through; a new option
      // needs its own branch before this one.
      unsigned port = 0;
      const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), port);
      // The end test rejects "80x", and an unsigned target rejects "-1". The limit keeps the last
      // of the six ports in range (65530 + 5 = 65535), so the cast loses nothing.
      if (failure != std::errc() || end != value.data() + value.size() || port > 65530)
        return usageError("--port-base needs a port from 0 to 65530, not " + std::string(value));
      options.portBase = static_cast<uint16_t>(port);
    }
  }
  return options;
}

}  // namespace devserver
