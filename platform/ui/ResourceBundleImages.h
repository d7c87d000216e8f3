#ifndef PLATFORM_UI_RESOURCEBUNDLEIMAGES_H_
#define PLATFORM_UI_RESOURCEBUNDLEIMAGES_H_
// Images of a resource bundle inside the main bundle, as the SDKs name
// them: "VLSDK.bundle/vl_noPic.png" when the main bundle holds
// "VLSDK.bundle", else the plain name (looked up in the main bundle).
#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"

#include <string>
#include <string_view>

namespace platform {

// "<resourceBundle>.bundle/<name>" or `name`. `resourceBundle` may carry the
// ".bundle" suffix or not.
std::string resourceBundleImagePath(std::string_view resourceBundle, std::string_view name,
                                    const Bundle& mainBundle = Bundle::mainBundle());
// The image by that path (never null; missing when the bundle lacks it).
ImageRef imageNamedInResourceBundle(std::string_view resourceBundle, std::string_view name);

}  // namespace platform

#endif  // PLATFORM_UI_RESOURCEBUNDLEIMAGES_H_
