#include "gamesdk/service/helpers/UpdatedImageName.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/foundation/DataFolder.h"

namespace gamesdk {
namespace {

namespace fs = std::filesystem;

// The relative path, first in sorted order, of a regular file below
// `folder` whose name ends in `suffix`. A folder that cannot be read (or is
// missing) gives nothing; entries that cannot be read are skipped.
std::optional<std::string> firstFileEndingIn(const fs::path& folder, const std::string& suffix) {
  std::error_code error;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
  std::optional<std::string> best;
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::string name = it->path().filename().string();
    if (!name.ends_with(suffix)) continue;
    std::string relative = it->path().lexically_relative(folder).generic_string();
    if (!best || relative < *best) best = std::move(relative);
  }
  return best;
}

}  // namespace

std::string hux_getUpdateImageStr(std::string_view imageName) {
  const std::size_t slash = imageName.rfind('/');
  const std::string_view resource =
      slash == std::string_view::npos ? imageName : imageName.substr(slash + 1);
  if (resource.empty()) return std::string(imageName);
  const fs::path documents = platform::documentsDirectory();
  const auto found = firstFileEndingIn(documents, "__" + std::string(resource) + ".png");
  if (!found) return std::string(imageName);
  return (documents / *found).string();
}

}  // namespace gamesdk
