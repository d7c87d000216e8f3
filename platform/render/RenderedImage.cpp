/*
 * Wraps a cairo image surface and a scale as a value that can be read pixel by pixel and stored as
 * PNG. Copies share one surface, which goes away with the last of them. An image without a surface
 * has size zero, reads as transparent and cannot be written. Lookups given in points are
 * multiplied by the scale first, and colours are divided by their alpha on the way out.
 */
#include "platform/render/RenderedImage.h"

#include "platform/render/CairoRender.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Gives back the cairo reference handed over at construction, so code that wraps a surface must
// not destroy it as well.
RenderedImage::Surface::~Surface() {
  if (surface) cairo_surface_destroy(surface);
}

RenderedImage::RenderedImage() = default;
RenderedImage::~RenderedImage() = default;
RenderedImage::RenderedImage(const RenderedImage&) = default;
RenderedImage& RenderedImage::operator=(const RenderedImage&) = default;
// Moving takes the surface along, so the source is left reading as empty.
RenderedImage::RenderedImage(RenderedImage&&) noexcept = default;
RenderedImage& RenderedImage::operator=(RenderedImage&&) noexcept = default;

RenderedImage::RenderedImage(std::shared_ptr<Surface> surface, double scale)
    : surface_(std::move(surface)), scale_(scale > 0 ? scale : 1) {}

int RenderedImage::width() const {
  return surface_ ? cairo_image_surface_get_width(surface_->surface) : 0;
}

int RenderedImage::height() const {
  return surface_ ? cairo_image_surface_get_height(surface_->surface) : 0;
}

double RenderedImage::scale() const {
  return scale_;
}

RenderedImage::Rows RenderedImage::rows() const {
  if (!surface_) return {};
  cairo_surface_t* s = surface_->surface;
  // Cairo may still hold pending drawing; flushing completes it before the bytes are read
  // directly.
  cairo_surface_flush(s);
  return {cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s),
          cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
}

Pixel RenderedImage::unpremultiplied(std::uint32_t argb) {
  const auto a = static_cast<std::uint8_t>(argb >> 24);
  if (a == 0) return {};
  auto unpremultiply = [a](std::uint32_t c) {
    // Adding half of alpha rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 =
    // 128. The cap covers a stored channel larger than its alpha.
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
  };
  return {unpremultiply((argb >> 16) & 0xFF), unpremultiply((argb >> 8) & 0xFF),
          unpremultiply(argb & 0xFF), a};
}

Pixel RenderedImage::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width() || y >= height()) return {};
  return unpremultiplied(rows().word(x, y));
}

Pixel RenderedImage::pixelAt(Point p) const {
  // Flooring keeps points just outside the image outside: -0.25 at scale 2 becomes pixel -1, where
  // a plain cast would give 0.
  return pixel(static_cast<int>(std::floor(p.x * scale_)),
               static_cast<int>(std::floor(p.y * scale_)));
}

std::size_t RenderedImage::countVisiblePixels(const Rect& pointsRect, std::uint8_t minAlpha) const {
  const Rows image = rows();
  const Rect r = pointsRect.standardized();
  // Starts round down and ends round up, so partly covered pixels count: 0.25 to 1.25 points at
  // scale 2 spans columns 0 to 2. An empty image has zero limits, so the loops never run.
  const int x0 = std::max(0, static_cast<int>(std::floor(r.minX() * scale_)));
  const int y0 = std::max(0, static_cast<int>(std::floor(r.minY() * scale_)));
  const int x1 = std::min(image.width, static_cast<int>(std::ceil(r.maxX() * scale_)));
  const int y1 = std::min(image.height, static_cast<int>(std::ceil(r.maxY() * scale_)));
  std::size_t count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if ((image.word(x, y) >> 24) > minAlpha) ++count;
    }
  }
  return count;
}

Expected<void> RenderedImage::writePng(const std::filesystem::path& path) const {
  if (!surface_) return unexpected(1, "nothing was rendered");
  // The scale isn't passed on to the file, so a caller of readPng has to supply it again.
  const cairo_status_t status = cairo_surface_write_to_png(surface_->surface, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS)
    return unexpected(static_cast<int>(status),
                      "cannot write " + path.string() + ": " + cairo_status_to_string(status));
  return {};
}

Expected<RenderedImage> RenderedImage::readPng(const std::filesystem::path& path, double scale) {
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  const cairo_status_t status = cairo_surface_status(png);
  if (status != CAIRO_STATUS_SUCCESS) {
    // Cairo returns a surface object even when reading fails, and it still has to be released.
    cairo_surface_destroy(png);
    return unexpected(static_cast<int>(status),
                      "cannot read " + path.string() + ": " + cairo_status_to_string(status));
  }
  // Always hand out ARGB32 so pixel() reads one layout.
  cairo_surface_t* argb = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(png), cairo_image_surface_get_height(png));
  cairo_t* cr = cairo_create(argb);
  cairo_set_source_surface(cr, png, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(png);
  // The new image takes over the only reference to argb; png was just a source and is already
  // released.
  return RenderedImage(std::make_shared<Surface>(argb), scale);
}

}  // namespace platform
