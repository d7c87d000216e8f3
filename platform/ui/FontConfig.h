#ifndef PLATFORM_UI_FONTCONFIG_H_
#define PLATFORM_UI_FONTCONFIG_H_
// The project's font configuration (resources/fonts/fonts.conf): it maps the
// product's font names ("FZCuYuan-M03S", "YouSheBiaoTiHei", "Helvetica",
// "PingFang SC", the system font) onto installed families, so text lays out
// the same on every machine with the same font packages.
//
// The text engine installs it on its first use. The file is looked for, in
// order: the file given to setConfigFile(); $GAMEHOST_FONTCONFIG_FILE;
// "fonts/fonts.conf" in the main bundle (the shell's --bundle folder is the
// resources/ folder); "../share/gamehost/fonts/fonts.conf" beside the
// executable (an installed tree); resources/fonts/fonts.conf of the source
// tree this library was built from (tests running from the build tree).
// When none is found the machine's own configuration is used, with a warning.
#include <filesystem>
#include <optional>

namespace platform {

class FontConfig {
 public:
  // Chooses the file before the text engine first runs (later calls have
  // no effect on the installed configuration).
  static void setConfigFile(const std::filesystem::path& path);
  // The file that install() uses, by the order above.
  static std::optional<std::filesystem::path> configFile();
  // Loads the configuration once and makes it fontconfig's current one;
  // answers whether the project's file was loaded. Thread-safe.
  static bool install();
  // The loaded configuration (an FcConfig*), installing it first.
  static void* fcConfig();
};

}  // namespace platform

#endif  // PLATFORM_UI_FONTCONFIG_H_
