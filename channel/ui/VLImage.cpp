/*
 * Produces images from colours or from the SDK's bundle. A gradient is computed pixel by pixel:
 * each pixel centre is projected onto an axis chosen by the type, and its position along that axis
 * picks a blend of two neighbouring colours. The pixels are packed as opaque ARGB and handed to
 * the platform at scale 1.
 */
#include "channel/ui/VLImage.h"

#include "platform/ui/ResourceBundleImages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace channel {

namespace {

std::uint32_t vlGradientChannel(double value) {
  // Clamping comes first so a channel cannot spill into its neighbour's bits; 0.5 becomes 127.5
  // and rounds to 128.
  return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

// The colour at `t` (0..1) of evenly spaced stops, drawn opaque over black.
std::uint32_t vlGradientPixel(const std::vector<platform::Color>& colors, double t) {
  // The list must not be empty; gradientColorImageFromColors returns before calling this when it
  // is.
  platform::Color c = colors.front();
  if (colors.size() > 1) {
    const double position = std::clamp(t, 0.0, 1.0) * static_cast<double>(colors.size() - 1);
    // With three colours, t = 0.75 gives position 1.5, so index 1 and an even mix of the last two.
    // At t = 1 the position is 2, and the cap holds the index at 1 with a fraction of 1, which
    // avoids reading past the end.
    const auto index = std::min(static_cast<size_t>(position), colors.size() - 2);
    c = platform::Color::mix(colors[index], colors[index + 1],
                             position - static_cast<double>(index));
  }
  const double a = std::clamp(c.a, 0.0, 1.0);
  // Multiplying by alpha is the blend over black, so the result can be stored with full opacity.
  return 0xFF000000u | (vlGradientChannel(c.r * a) << 16) | (vlGradientChannel(c.g * a) << 8) |
         vlGradientChannel(c.b * a);
}

}  // namespace

platform::ImageRef VLImage::imageWithColor(const platform::Color& color) {
  return platform::Image::filled(color, {1, 1}, 1);
}

platform::ImageRef VLImage::gradientColorImageFromColors(const std::vector<platform::Color>& colors,
                                                         VLGradientType type, platform::Size size) {
  platform::ImagePixels pixels;
  // A size of zero or less still gives one pixel, which also keeps the axis length above zero.
  pixels.width = std::max(1, static_cast<int>(std::lround(size.width)));
  pixels.height = std::max(1, static_cast<int>(std::lround(size.height)));
  pixels.argb.assign(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height),
                     0xFF000000u);
  if (colors.empty()) return platform::Image::fromPixels(std::move(pixels), 1);
  const double w = pixels.width;
  const double h = pixels.height;
  // The gradient's axis from its start to its end point.
  double x0 = 0, y0 = 0, x1 = 0, y1 = h;
  switch (type) {
    case VLGradientType::TopToBottom: break;
    case VLGradientType::LeftToRight: x1 = w, y1 = 0; break;
    case VLGradientType::TopLeftToBottomRight: x1 = w, y1 = h; break;
    case VLGradientType::TopRightToBottomLeft: x0 = w, y0 = 0, x1 = 0, y1 = h; break;
  }
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double length2 = dx * dx + dy * dy;
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      // Sampling at pixel centres keeps the ends symmetric: a height of 4 from top to bottom gives
      // t = 0.125, 0.375, 0.625 and 0.875.
      const double px = x + 0.5 - x0;
      const double py = y + 0.5 - y0;
      const double t = length2 > 0 ? (px * dx + py * dy) / length2 : 0;
      pixels.argb[static_cast<size_t>(y) * static_cast<size_t>(pixels.width) +
                  static_cast<size_t>(x)] = vlGradientPixel(colors, t);
    }
  }
  return platform::Image::fromPixels(std::move(pixels), 1);
}

platform::ImageRef VLImage::sdkImageNamed(std::string_view name) {
  return platform::imageNamedInResourceBundle(kVLSDKBundleName, name);
}

}  // namespace channel
