#include "platform/foundation/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <optional>

namespace platform {
namespace {

std::mutex& rootMutex() {
  static std::mutex mutex;
  return mutex;
}

std::optional<std::filesystem::path>& configuredRoot() {
  static std::optional<std::filesystem::path> root;
  return root;
}

}  // namespace

std::filesystem::path defaultDataDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "gamehost";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return std::filesystem::path(home) / ".local" / "share" / "gamehost";
  }
  return std::filesystem::current_path() / "gamehost-data";
}

void setDataDirectory(const std::filesystem::path& root) {
  std::lock_guard lock(rootMutex());
  configuredRoot() = std::filesystem::absolute(root);
}

std::filesystem::path dataDirectory() {
  {
    std::lock_guard lock(rootMutex());
    if (configuredRoot()) return *configuredRoot();
  }
  return defaultDataDirectory();
}

std::filesystem::path documentsDirectory() {
  return dataDirectory() / "Documents";
}

std::filesystem::path dataPath(const std::filesystem::path& relative) {
  if (relative.is_absolute()) return relative;
  return dataDirectory() / relative;
}

}  // namespace platform
