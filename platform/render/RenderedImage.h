#ifndef PLATFORM_RENDER_RENDEREDIMAGE_H_
#define PLATFORM_RENDER_RENDEREDIMAGE_H_
// The picture a view tree was drawn into: premultiplied 32-bit pixels at a
// scale of pixels per point. A small value; copies share the pixels.
#include "platform/ui/Geometry.h"
#include "platform/values/Expected.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace platform {

// One pixel, not premultiplied, components 0..255.
struct Pixel {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  friend constexpr bool operator==(const Pixel&, const Pixel&) = default;
};

class RenderedImage {
 public:
  // An empty image (0 x 0).
  RenderedImage();
  ~RenderedImage();
  RenderedImage(const RenderedImage&);
  RenderedImage& operator=(const RenderedImage&);
  RenderedImage(RenderedImage&&) noexcept;
  RenderedImage& operator=(RenderedImage&&) noexcept;

  // Size in pixels.
  int width() const;
  int height() const;
  // Pixels per point.
  double scale() const;
  bool isEmpty() const { return width() == 0 || height() == 0; }

  // A transparent pixel outside the image.
  Pixel pixel(int x, int y) const;
  // The stored rows: premultiplied ARGB in native-endian 32-bit words, valid
  // while this image lives. For loops over many pixels, where pixel() per
  // pixel costs a call into cairo each.
  struct Rows {
    const std::uint8_t* data = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
    // cairo keeps ARGB32 rows as 32-bit words, 4-byte aligned.
    std::uint32_t word(int x, int y) const {
      return reinterpret_cast<const std::uint32_t*>(data +
                                                    static_cast<std::ptrdiff_t>(y) * stride)[x];
    }
  };
  Rows rows() const;
  // A stored word as a pixel that is not premultiplied.
  static Pixel unpremultiplied(std::uint32_t argb);
  // The pixel under a point (point coordinates of the drawn view).
  Pixel pixelAt(Point p) const;
  // Pixels whose alpha is above `minAlpha` inside a rectangle in points
  // (clipped to the image).
  std::size_t countVisiblePixels(const Rect& pointsRect, std::uint8_t minAlpha = 0) const;

  // Writes a PNG file (folders must exist).
  Expected<void> writePng(const std::filesystem::path& path) const;
  // Reads a PNG written by writePng (scale 1 unless given).
  static Expected<RenderedImage> readPng(const std::filesystem::path& path, double scale = 1);

  // The cairo image surface (see CairoRender.h).
  struct Surface;
  const std::shared_ptr<Surface>& surface() const { return surface_; }
  explicit RenderedImage(std::shared_ptr<Surface> surface, double scale);

 private:
  std::shared_ptr<Surface> surface_;
  double scale_ = 1;
};

}  // namespace platform

#endif  // PLATFORM_RENDER_RENDEREDIMAGE_H_
