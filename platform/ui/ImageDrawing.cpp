/*
 * Draws an image's pixels into a rectangle of a cairo context. drawImage wraps the pixel buffer in
 * a surface, then either paints it in its own colours or paints it into a group whose alpha masks
 * a flat tint. Both ways go through drawPixels, which splits a resizable image into nine cells and
 * hands each to drawPart. Source rectangles are in pixels and target rectangles in points, with
 * the image's scale converting between them.
 */
#include "platform/ui/internal/ImageDrawing.h"

#include <algorithm>
#include <array>

namespace platform::imaging {
namespace {

// Draws the source pixels' rectangle `from` (pixels) into `to` (points).
void drawPart(cairo_t* cr, cairo_surface_t* surface, const Rect& from, const Rect& to, bool tile,
              double scale) {
  // Empty cells are normal, such as the corners of an image without caps, and a zero target size
  // would break the divisions below.
  if (from.width() <= 0 || from.height() <= 0 || to.width() <= 0 || to.height() <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, to.x(), to.y(), to.width(), to.height());
  cairo_clip(cr);
  // A sub-surface limits repeat and pad to this part, so pixels of neighbouring cells don't bleed
  // in at its edges.
  cairo_surface_t* part =
      cairo_surface_create_for_rectangle(surface, from.x(), from.y(), from.width(), from.height());
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
  cairo_matrix_t m;
  if (tile) {
    // Tiles keep the image's own size in points.
    cairo_matrix_init_scale(&m, scale, scale);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  } else {
    // A pattern matrix maps target to source: 10 pixels over 40 points give 0.25 pixels a point.
    cairo_matrix_init_scale(&m, from.width() / to.width(), from.height() / to.height());
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  }
  cairo_matrix_translate(&m, -to.x(), -to.y());
  cairo_pattern_set_matrix(pattern, &m);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
  cairo_set_source(cr, pattern);
  cairo_paint(cr);
  cairo_pattern_destroy(pattern);
  cairo_surface_destroy(part);
  cairo_restore(cr);
}

void drawPixels(cairo_t* cr, const Image& image, cairo_surface_t* surface, const Rect& rect) {
  const ImagePixels& pixels = image.pixels();
  const double scale = image.scale();
  const Rect whole(0, 0, pixels.width, pixels.height);
  if (!image.isResizable()) {
    drawPart(cr, surface, whole, rect, false, scale);
    return;
  }
  // Nine parts: the caps in pixels of the source and points of the target.
  const EdgeInsets caps = image.capInsets();
  const auto clampCap = [](double v, double limit) { return std::clamp(v, 0.0, limit); };
  // The left and top caps win when caps overlap: with 10 pixels and caps of 8 and 8, srcL is 8 and
  // srcR only 2, so the middle never gets a negative size.
  const double srcL = clampCap(caps.left * scale, pixels.width);
  const double srcR = clampCap(caps.right * scale, pixels.width - srcL);
  const double srcT = clampCap(caps.top * scale, pixels.height);
  const double srcB = clampCap(caps.bottom * scale, pixels.height - srcT);
  // When the target is smaller than the caps, they shrink in proportion.
  const double fitX = std::min(1.0, rect.width() / std::max(1e-9, (srcL + srcR) / scale));
  const double fitY = std::min(1.0, rect.height() / std::max(1e-9, (srcT + srcB) / scale));
  // Caps of 8 pixels on each side at scale 2 need 8 points; in a 6-point target fitX is 0.75, both
  // caps take 3 points and the middle column vanishes.
  const double dstL = srcL / scale * fitX;
  const double dstR = srcR / scale * fitX;
  const double dstT = srcT / scale * fitY;
  const double dstB = srcB / scale * fitY;

  const std::array<double, 4> srcX{0, srcL, pixels.width - srcR, static_cast<double>(pixels.width)};
  const std::array<double, 4> srcY{0, srcT, pixels.height - srcB,
                                   static_cast<double>(pixels.height)};
  const std::array<double, 4> dstX{rect.x(), rect.x() + dstL, rect.maxX() - dstR, rect.maxX()};
  const std::array<double, 4> dstY{rect.y(), rect.y() + dstT, rect.maxY() - dstB, rect.maxY()};
  const bool tileMiddle = image.resizingMode() == ImageResizingMode::Tile;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect from(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
      const Rect to(dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]);
      const bool stretched = col == 1 || row == 1;
      drawPart(cr, surface, from, to, stretched && tileMiddle, scale);
    }
  }
}

}  // namespace

void SurfaceDestroy::operator()(cairo_surface_t* surface) const {
  if (surface) cairo_surface_destroy(surface);
}

// The surface borrows the pixel buffer, so the pixels must outlive it. Rows are taken as tightly
// packed, four bytes a pixel.
SurfacePtr surfaceFor(const ImagePixels& pixels) {
  if (pixels.empty()) return nullptr;
  // cairo only reads a source surface; the pixels stay unchanged.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels.argb.data()));
  return SurfacePtr(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, pixels.width,
                                                        pixels.height, pixels.width * 4));
}

void drawImage(cairo_t* cr, const Image& image, const Rect& rect, std::optional<Color> tint) {
  if (image.isMissing() || rect.width() <= 0 || rect.height() <= 0) return;
  const auto surface = surfaceFor(image.pixels());
  if (!surface) return;
  // Passing a tint forces the template path even for an image in another rendering mode.
  if (image.renderingMode() != ImageRenderingMode::AlwaysTemplate && !tint) {
    drawPixels(cr, image, surface.get(), rect);
    return;
  }
  // A template image keeps only its shape, filled with the tint.
  const Color fill = tint.value_or(Color(0, 0.478, 1, 1));  // the platform's default tint
  cairo_save(cr);
  // The group collects the picture off screen, and only its alpha counts in the mask: a
  // half-opaque pixel under a half-opaque fill paints at a quarter.
  cairo_push_group(cr);
  drawPixels(cr, image, surface.get(), rect);
  cairo_pattern_t* shape = cairo_pop_group(cr);
  cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
  cairo_mask(cr, shape);
  cairo_pattern_destroy(shape);
  cairo_restore(cr);
}

}  // namespace platform::imaging
