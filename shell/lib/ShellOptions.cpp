/*
 * Turns gamehost's command-line words into a ShellOptions, or into an error for the first word it
 * can't accept. The parser goes through the words once, left to right, filling a struct that
 * starts out with the defaults, so an option given twice keeps its last value. Each option checks
 * its value as it is met, except the screen and orientation, which are checked as a pair after the
 * loop because either may come first or be left at its default. The usage text is plain text apart
 * from the parser, so a new option has to be added to both.
 */
#include "shell/lib/ShellOptions.h"

#include "platform/net/Url.h"
#include "platform/ui/Screen.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

namespace shell {
namespace {

// The match is exact and case-sensitive: "warn" gives Level::Warn, while "WARN" or "warning" gives
// nullopt, which the caller turns into its own error message.
std::optional<platform::log::Level> logLevelNamed(std::string_view name) {
  using platform::log::Level;
  if (name == "debug") return Level::Debug;
  if (name == "info") return Level::Info;
  if (name == "warn") return Level::Warn;
  if (name == "error") return Level::Error;
  return std::nullopt;
}

}  // namespace

// The defaults named in this text (667x375, landscape, scale 2) repeat the initialisers in
// ShellOptions and must change with them.
std::string shellUsage() {
  return "usage: gamehost [options]\n"
         "  --bundle DIR          the bundle folder (Settings.plist, resources); default: the "
         "build's bundle/\n"
         "  --data-dir DIR        user defaults, keychain store, documents, page storage;\n"
         "                        default: $XDG_DATA_HOME/gamehost\n"
         "  --screen WxH          the simulated screen in points (default 667x375)\n"
         "  --orientation O       landscape | portrait | landscapeLeft | landscapeRight | "
         "portraitUpsideDown\n"
         "                        (default landscape)\n"
         "  --scale 1|2           pixels per point (default 2)\n"
         "  --script FILE         drive the app with test-driver steps, one JSON object a line;\n"
         "                        prints a transcript and exits 0 when every step passed, 1 "
         "otherwise\n"
         "  --exit-after SECONDS  quit after that long\n"
         "  --game-page URL       load this http(s) page as the game instead of the\n"
         "                        bundle's Settings.plist GamePageURL\n"
         "  --log-level LEVEL     debug | info | warn | error: the lowest level logged\n"
         "                        (default: the app's own, info; debug adds the page's\n"
         "                        bridge messages and the launch's steps)\n"
         "  --help                this text\n"
         "Without DISPLAY, gamehost starts its own Xvfb and stops it on exit.\n";
}

platform::Expected<ShellOptions> parseShellOptions(std::span<const std::string_view> arguments) {
  ShellOptions options;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string_view arg = arguments[i];
    std::string_view name = arg;
    std::optional<std::string> value;
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = std::string(arg.substr(eq + 1));
    }
    // Gives the option's value: the part after "=" if there was one, even an empty one, otherwise
    // the next word. Taking the next word advances the loop's own index, so that word is not read
    // again as an option; call it once per option.
    auto take = [&]() -> platform::Expected<std::string> {
      if (value) return *value;
      if (i + 1 >= arguments.size())
        return platform::unexpected(2, std::string(name) + " needs a value");
      return std::string(arguments[++i]);
    };
    if (name == "--help" || name == "-h") {
      // Parsing goes on after this, so a bad word later on the line is still an error even when
      // help was asked for.
      options.help = true;
    } else if (name == "--bundle" || name == "--data-dir" || name == "--script") {
      auto v = take();
      if (!v.has_value()) return platform::unexpected(v.error());
      // An empty value gets past take(), for example from "--bundle=", so it is refused here.
      if (v->empty()) return platform::unexpected(2, std::string(name) + " needs a path");
      (name == "--bundle"     ? options.bundle
       : name == "--data-dir" ? options.dataDir
                              : options.script) = std::filesystem::path(*v);
    } else if (name == "--screen" || name == "--orientation") {
      auto v = take();
      if (!v.has_value()) return platform::unexpected(v.error());
      (name == "--screen" ? options.screen : options.orientation) = *v;
    } else if (name == "--scale") {
      auto v = take();
      if (!v.has_value()) return platform::unexpected(v.error());
      if (*v != "1" && *v != "2") return platform::unexpected(2, "--scale must be 1 or 2");
      options.scale = *v == "1" ? 1 : 2;
    } else if (name == "--exit-after") {
      auto v = take();
      if (!v.has_value()) return platform::unexpected(v.error());
      double seconds = 0;
      // The whole text must be a number: "5s" stops at the "s", leaving end short of the text's
      // end. The finite test is needed because from_chars also reads "inf" and "nan".
      const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seconds);
      if (ec != std::errc() || end != v->data() + v->size() || !std::isfinite(seconds) ||
          seconds <= 0)
        return platform::unexpected(2, "--exit-after must be a positive number of seconds");
      options.exitAfter = seconds;
    } else if (name == "--game-page") {
      auto v = take();
      if (!v.has_value()) return platform::unexpected(v.error());
      // A file:// page has no origin, so the bridge would never hear it.
      const auto url = platform::Url::parse(*v);
      if (!url.has_value() || (url->scheme != "http" && url->scheme != "https"))
        return platform::unexpected(
            2, "--game-page needs an http:// or https:// address, not \"" + *v + "\"");
      // The text is kept as it was typed; the parsed form serves only for the scheme check.
      options.gamePage = *v;
    } else if (name == "--log-level") {
      auto v = take();
      if (!v.has_value()) return platform::unexpected(v.error());
      const auto level = logLevelNamed(*v);
      if (!level) return platform::unexpected(2, "--log-level must be debug, info, warn or error");
      options.logLevel = level;
    } else {
      return platform::unexpected(2, "unknown option " + std::string(arg));
    }
  }
  // The screen text is checked here so a typo fails before any window opens.
  platform::Screen probe;
  // This runs even when neither option was given, on the defaults. The probe is thrown away; only
  // its verdict counts.
  if (!probe.configure(options.screen, options.orientation))
    return platform::unexpected(2, "bad --screen \"" + options.screen + "\" or --orientation \"" +
                                       options.orientation + "\"");
  return options;
}

}  // namespace shell
