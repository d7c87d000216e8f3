/*
 * Draws a picture into a rectangle of a cairo context, picking one of three ways. A null image
 * draws nothing, and a missing one becomes a tinted box with its name, filling a rectangle of its
 * own. Other images first try a copy kept at device size in a per-thread cache. That needs a
 * transform which only scales and moves, and a picture that gains from it; otherwise the image is
 * drawn directly through the current transform.
 */
#include "platform/render/internal/ImagePainter.h"

#include "platform/render/internal/CairoPaths.h"
#include "platform/render/internal/ScaledImageCache.h"
#include "platform/ui/internal/ImageDrawing.h"
#include "platform/ui/internal/TextDrawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace platform {
namespace {

// A stable hue per name, so two missing pictures side by side differ.
Color placeholderColor(std::string_view name) {
  // The hash picks one of 360 hues, scaled to 0 up to 6 so that its whole part selects a sector of
  // the colour wheel. A remainder of 90 gives hue 1.5 and x 0.5, so case 1 sets r 0.5 and g 1, and
  // the returned tint is about (0.73, 1, 0.45).
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  const double hue = static_cast<double>(hash % 360) / 60.0;
  const double x = 1 - std::abs(std::fmod(hue, 2.0) - 1);
  const double s = 0.55;  // saturation, on a light base
  double r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
  }
  return {1 - s + s * r, 1 - s + s * g, 1 - s + s * b, 1};
}

}  // namespace

void paintPlaceholder(cairo_t* cr, const Rect& rect, std::string_view name) {
  const Rect r = rect.standardized();
  if (r.width() <= 0 || r.height() <= 0) return;
  const Color tint = placeholderColor(name);
  cairo_save(cr);
  cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
  // Preserving the path lets the fill below reuse the rectangle, while the clip also holds the
  // outline and the text inside it until the final restore.
  cairo_clip_preserve(cr);
  setSourceColor(cr, tint, 0.45);
  cairo_fill(cr);

  // A stroke is centred on its path, so insetting by half the line width keeps the outline inside
  // the rectangle. A 2 x 10 box gets a line of 0.5, inset by 0.25.
  const double line = std::min(1.0, std::min(r.width(), r.height()) / 4);
  cairo_rectangle(cr, r.x() + line / 2, r.y() + line / 2, r.width() - line, r.height() - line);
  setSourceColor(cr, Color::mix(tint, Color::black(), 0.45), 0.9);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);

  if (!name.empty() && r.width() > 8 && r.height() > 6) {
    TextLayoutOptions options;
    options.font = Font::systemFont(std::clamp(r.height() * 0.3, 5.0, 11.0));
    options.textColor = Color::mix(tint, Color::black(), 0.7);
    options.alignment = TextAlignment::Center;
    options.width = r.width() - 4;
    options.height = r.height() - 2;
    options.numberOfLines = 2;
    options.lineBreakMode = LineBreakMode::TruncatingMiddle;
    const text::TextLayout layout = text::buildLayout(AttributedString(name), options);
    // Centres the text by the height it really used; text taller than the box starts above it and
    // is cut by the clip.
    const Point origin{r.x() + 2, r.y() + (r.height() - layout.usedRect.height()) / 2};
    text::drawLayout(cr, layout, origin);
  }
  cairo_restore(cr);
}

std::optional<KeptPlacement> keptPlacementOf(const cairo_matrix_t& m, const ImageRef& image,
                                             const Rect& rect, std::optional<Color> tint) {
  if (!image || image->isMissing()) return std::nullopt;
  // A kept copy is an upright grid of pixels, so rotated, skewed or mirrored drawing can't use it.
  if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0) return std::nullopt;
  const Rect r = rect.standardized();
  // Edges are rounded, not the size, so rectangles that share an edge also meet on the device. At
  // scale 1, edges at 10.3 and 20.6 become 10 and 21, a width of 11, where rounding the width
  // alone would give 10.
  const double x0 = std::round(r.minX() * m.xx + m.x0);
  const double y0 = std::round(r.minY() * m.yy + m.y0);
  const int width = static_cast<int>(std::round(r.maxX() * m.xx + m.x0) - x0);
  const int height = static_cast<int>(std::round(r.maxY() * m.yy + m.y0) - y0);
  if (width <= 0 || height <= 0) return std::nullopt;
  const bool plain = !image->isResizable() &&
                     image->renderingMode() != ImageRenderingMode::AlwaysTemplate && !tint;
  const ImagePixels& pixels = image->pixels();
  if (plain && width == pixels.width && height == pixels.height)
    return std::nullopt;  // nothing to gain: cairo copies 1:1 pictures fast
  ScaledImageCache::Picture picture{image, width, height, std::nullopt};
  // A set look is what sends paintKept to drawn() instead of scaled().
  if (!plain) picture.look = ScaledImageCache::Look{m.xx, m.yy, tint};
  return KeptPlacement{std::move(picture), x0, y0};
}

namespace {

// Draws a picture from a copy drawn at its device size (resampled, or in
// nine parts, or tinted), when the transform only scales and moves.
// Answers false when it cannot.
bool paintKept(cairo_t* cr, const ImageRef& image, const Rect& rect, std::optional<Color> tint) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const auto placement = keptPlacementOf(m, image, rect, tint);
  if (!placement) return false;
  ScaledImageCache& cache = ScaledImageCache::forThisThread();
  const ScaledImageCache::Picture& picture = placement->picture;
  cairo_surface_t* kept = picture.look
                              ? cache.drawn(image, picture.width, picture.height, *picture.look)
                              : cache.scaled(image, picture.width, picture.height);
  if (!kept) return false;
  cairo_save(cr);
  // The placement is already in device pixels, so the context's own scale and offset must not
  // apply a second time.
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, kept, placement->x0, placement->y0);
  cairo_rectangle(cr, placement->x0, placement->y0, picture.width, picture.height);
  cairo_fill(cr);
  cairo_restore(cr);
  return true;
}

}  // namespace

void paintImage(cairo_t* cr, const ImageRef& image, const Rect& rect, const Rect& placeholderRect,
                std::optional<Color> tint) {
  if (!image) return;
  if (image->isMissing()) {
    paintPlaceholder(cr, placeholderRect, image->name());
    return;
  }
  if (paintKept(cr, image, rect, tint)) return;
  imaging::drawImage(cr, *image, rect, tint);
}

}  // namespace platform
