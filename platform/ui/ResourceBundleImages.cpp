/*
 * Builds a path into a nested resource bundle when the main bundle holds it, then looks the image
 * up by that path.
 */
#include "platform/ui/ResourceBundleImages.h"

namespace platform {

namespace {
constexpr std::string_view kBundleSuffix = ".bundle";
}

std::string resourceBundleImagePath(std::string_view resourceBundle, std::string_view name,
                                    const Bundle& mainBundle) {
  std::string folder(resourceBundle);
  // "VLSDK" and "VLSDK.bundle" both become "VLSDK", as the lookup takes the extension separately.
  if (folder.ends_with(kBundleSuffix)) folder.resize(folder.size() - kBundleSuffix.size());
  // An empty folder, from "" or ".bundle" alone, gives the plain name without a lookup.
  if (folder.empty() || !mainBundle.pathForResource(folder, "bundle")) return std::string(name);
  return folder + std::string(kBundleSuffix) + "/" + std::string(name);
}

ImageRef imageNamedInResourceBundle(std::string_view resourceBundle, std::string_view name) {
  const Bundle main = Bundle::mainBundle();
  return Image::named(resourceBundleImagePath(resourceBundle, name, main), main);
}

}  // namespace platform
