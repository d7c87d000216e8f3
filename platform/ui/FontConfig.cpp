/*
 * Finds a fontconfig file, loads it once for the process and makes it fontconfig's current
 * configuration. install and fcConfig both go through one function-local static, so whichever is
 * called first does the loading and later calls reuse the result. A file that is missing or does
 * not load leads to the system's configuration instead. The mutex guards only the chosen path,
 * which must be set before that first load to have an effect on it.
 */
#include "platform/ui/FontConfig.h"

#include "platform/foundation/Bundle.h"
#include "platform/log/Log.h"

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace platform {
namespace {

std::mutex& configMutex() {
  static std::mutex mutex;
  return mutex;
}

// Read and written only with configMutex held.
std::optional<std::filesystem::path>& chosenFile() {
  static std::optional<std::filesystem::path> file;
  return file;
}

bool isFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::filesystem::path> besideExecutable() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  // Goes up from the executable's folder to its parent: /opt/app/bin/run looks under
  // /opt/app/share.
  const auto path = exe.parent_path().parent_path() / "share" / "gamehost" / "fonts" / "fonts.conf";
  return isFile(path) ? std::optional(path) : std::nullopt;
}

std::optional<std::filesystem::path> inSourceTree() {
  // The build names the source tree (__FILE__ may be relative under ccache).
  const auto path =
      std::filesystem::path(GAMEHOST_SOURCE_DIR) / "resources" / "fonts" / "fonts.conf";
  return path.is_absolute() && isFile(path) ? std::optional(path) : std::nullopt;
}

struct Installed {
  FcConfig* config = nullptr;
  bool projectFile = false;
};

Installed load() {
  Installed installed;
  if (const auto file = FontConfig::configFile()) {
    FcConfig* config = FcConfigCreate();
    const auto name = file->string();
    if (FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(name.c_str()), FcTrue) &&
        FcConfigBuildFonts(config)) {
      // From here the configuration is kept for the life of the process; the failed branch has to
      // destroy its own.
      installed = {config, true};
    } else {
      FcConfigDestroy(config);
      log::warn("font configuration {} could not be loaded; using the system's", name);
    }
  } else {
    log::warn("no font configuration file found; using the system's");
  }
  // Reached with no file or a failed one. The result can still be null, in which case fcConfig
  // returns null and install answers false.
  if (!installed.config) installed.config = FcInitLoadConfigAndFonts();
  // Text drawn by anything else in the process (the desktop shell's
  // widgets) resolves the same names the same way.
  if (installed.config) FcConfigSetCurrent(installed.config);
  return installed;
}

const Installed& installed() {
  // The language runs this initializer once, even when several threads arrive together; the others
  // wait for it.
  static const Installed value = load();
  return value;
}

}  // namespace

void FontConfig::setConfigFile(const std::filesystem::path& path) {
  std::lock_guard lock(configMutex());
  chosenFile() = path;
}

std::optional<std::filesystem::path> FontConfig::configFile() {
  {
    std::lock_guard lock(configMutex());
    // A chosen file is returned without checking that it exists, unlike the candidates below. A
    // wrong path therefore makes load fall back to the system's configuration, not to the next
    // candidate.
    if (chosenFile()) return chosenFile();
  }
  if (const char* env = std::getenv("GAMEHOST_FONTCONFIG_FILE"); env && *env && isFile(env)) {
    return std::filesystem::path(env);
  }
  if (auto inBundle = Bundle::mainBundle().pathForResource("fonts", "conf", "fonts");
      inBundle && isFile(*inBundle)) {
    return inBundle;
  }
  if (auto installedFile = besideExecutable()) return installedFile;
  return inSourceTree();
}

bool FontConfig::install() {
  return installed().projectFile;
}

void* FontConfig::fcConfig() {
  return installed().config;
}

}  // namespace platform
