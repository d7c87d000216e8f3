/*
 * Turns an image name into an existing file under a folder. findImageFile checks the name, settles
 * which extensions to try, then probes the disk scale by scale in the order scaleOrder gives and
 * returns the first hit. The scale it reports is read from the name of the file found, not from
 * the loop.
 */
#include "platform/ui/ImageLookup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <system_error>
#include <vector>

namespace platform {
namespace {

constexpr std::array<std::string_view, 4> kExtensions{"png", "jpg", "jpeg", "gif"};

bool isImageExtension(std::string_view ext) {
  std::string lower(ext);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return std::find(kExtensions.begin(), kExtensions.end(), lower) != kExtensions.end();
}

// Names come from code and from server data: nothing may leave the folder.
bool staysInside(const std::filesystem::path& relative) {
  for (const auto& part : relative) {
    if (part == "..") return false;
  }
  return true;
}

bool isFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

// The variant nearest to the screen comes first, then the rest from the largest down: 2 gives 2,
// 3, 1, and 1 gives 1, 3, 2.
std::vector<double> scaleOrder(double preferred) {
  std::vector<double> order{preferred >= 2.5 ? 3.0 : preferred >= 1.5 ? 2.0 : 1.0};
  for (double scale : {3.0, 2.0, 1.0}) {
    if (scale != order.front()) order.push_back(scale);
  }
  return order;
}

}  // namespace

// Leading slashes are stripped first, because joining an absolute path to `folder` would discard
// the folder.
std::optional<ImageFile> findImageFile(const std::filesystem::path& folder, std::string_view name,
                                       double preferredScale) {
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  if (name.empty()) return std::nullopt;
  const std::filesystem::path relative(name);
  if (!staysInside(relative)) return std::nullopt;

  std::string base(name);
  std::vector<std::string> extensions;
  const std::string ext = relative.extension().string();
  // Only a known image extension is cut off: "icon.v2" keeps its full name and tries all four
  // endings.
  if (ext.size() > 1 && isImageExtension(std::string_view(ext).substr(1))) {
    base.resize(base.size() - ext.size());
    extensions.push_back(ext.substr(1));
  } else {
    extensions.assign(kExtensions.begin(), kExtensions.end());
  }

  for (double scale : scaleOrder(preferredScale)) {
    const std::string suffix =
        scale == 1 ? "" : "@" + std::to_string(static_cast<int>(scale)) + "x";
    for (const auto& extension : extensions) {
      const auto path = folder / (base + suffix + "." + extension);
      if (isFile(path)) return ImageFile{path, scaleFromFileName(path)};
    }
  }
  return std::nullopt;
}

double scaleFromFileName(const std::filesystem::path& path) {
  const std::string stem = path.stem().string();
  if (stem.ends_with("@3x")) return 3;
  if (stem.ends_with("@2x")) return 2;
  return 1;
}

}  // namespace platform
