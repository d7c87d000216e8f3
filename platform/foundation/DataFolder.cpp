/*
 * Works out where the application's data lives. A root set with setDataDirectory wins; otherwise
 * the default is worked out from the environment on each call and not stored. The other paths are
 * joined to that root, and nothing here creates a folder.
 */
#include "platform/foundation/DataFolder.h"

#include <cstdlib>

#include "platform/foundation/InheritedContextSlot.h"

namespace platform {
namespace {

struct DataRootTag;
using ConfiguredRoot = InheritedContextSlot<std::filesystem::path, DataRootTag>;

}  // namespace

std::filesystem::path defaultDataDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // An unset, empty or relative value is passed over, and HOME is tried next under the same test.
  if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "gamehost";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return std::filesystem::path(home) / ".local" / "share" / "gamehost";
  }
  return std::filesystem::current_path() / "gamehost-data";
}

void setDataDirectory(const std::filesystem::path& root) {
  // Made absolute now, so a later change of working directory doesn't move the data.
  ConfiguredRoot::set(std::filesystem::absolute(root));
}

std::filesystem::path dataDirectory() {
  if (auto root = ConfiguredRoot::get()) return *root;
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
