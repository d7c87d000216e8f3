#ifndef CHANNEL_UI_VLIMAGE_H_
#define CHANNEL_UI_VLIMAGE_H_
// The channel's image helpers: one-pixel colour images, gradient images and
// pictures of the SDK's resource bundle.
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

#include <string_view>
#include <vector>

namespace channel {

// The channel's resource bundle inside the main bundle.
inline constexpr std::string_view kVLSDKBundleName = "VLSDK";

enum class VLGradientType {
  TopToBottom = 0,
  LeftToRight = 1,
  TopLeftToBottomRight = 2,
  TopRightToBottomLeft = 3
};

class VLImage {
 public:
  VLImage() = delete;
  // A 1 x 1 point image filled with the colour.
  static platform::ImageRef imageWithColor(const platform::Color& color);
  // An opaque image of `size` at scale 1 holding a linear gradient of the
  // colours, extended past both ends; no colours gives a black image.
  static platform::ImageRef gradientColorImageFromColors(const std::vector<platform::Color>& colors,
                                                         VLGradientType type, platform::Size size);
  // The picture of the SDK's resource bundle (a named placeholder when
  // the bundle lacks it).
  static platform::ImageRef sdkImageNamed(std::string_view name);
};

}  // namespace channel

#endif  // CHANNEL_UI_VLIMAGE_H_
