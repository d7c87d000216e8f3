/*
 * Turns a rectangle in points into a range of pixels and scans those pixels for spread, share of a
 * colour or contrast. The three scans share one conversion, which clips to the picture, so callers
 * may pass rectangles that reach outside it. Pixels are compared after their premultiplied words
 * are converted back to plain components. No state is kept between calls.
 */
#include "platform/testing/PictureCheck.h"

#include "platform/testing/LayoutCheck.h"
#include "platform/testing/ViewInspection.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace platform::testing {
namespace {

// The pixel rows and columns a rectangle of points covers.
struct PixelSpan {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
};

// Rounds outward, so a partly covered pixel counts: at scale 2, x from 10.25 to 20.25 gives pixels
// 20 up to but not including 41. A rectangle wholly outside the picture ends with x1 <= x0 or y1
// <= y0, which isEmpty reports.
PixelSpan pixelSpan(const RenderedImage& image, const Rect& r) {
  const double s = image.scale();
  PixelSpan span;
  span.x0 = std::max(0, static_cast<int>(std::floor(r.minX() * s)));
  span.y0 = std::max(0, static_cast<int>(std::floor(r.minY() * s)));
  span.x1 = std::min(image.width(), static_cast<int>(std::ceil(r.maxX() * s)));
  span.y1 = std::min(image.height(), static_cast<int>(std::ceil(r.maxY() * s)));
  return span;
}

// Clamps before narrowing: 1.2 gives 306, which would otherwise wrap to 50 in eight bits.
std::uint8_t component(double v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L));
}

}  // namespace

Pixel toPixel(const Color& colour) {
  return {component(colour.r), component(colour.g), component(colour.b), component(colour.a)};
}

std::string describePixel(Pixel p) {
  return "rgba(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) +
         ", " + std::to_string(p.a) + ")";
}

// Alpha counts too, so a transparent pixel does not match an opaque one of the same colour.
bool isNear(Pixel a, Pixel b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// Both loops below look at every pixel of what a snapshot test checks, in
// unoptimised sanitizer builds too: they read the stored words directly and
// convert a word only when it differs from the one before (flat fills are
// most of a screen).
int colourSpread(const RenderedImage& image, const Rect& pointsRect) {
  const PixelSpan span = pixelSpan(image, pointsRect);
  // Without this return the untouched bounds would give a spread of -255.
  if (span.isEmpty()) return 0;
  const RenderedImage::Rows rows = image.rows();
  int low[4] = {255, 255, 255, 255};
  int high[4] = {0, 0, 0, 0};
  // The first word may itself be 0, equal to the initial `previous`; without this flag it would be
  // skipped and never reach the bounds.
  bool first = true;
  std::uint32_t previous = 0;
  for (int y = span.y0; y < span.y1; ++y) {
    for (int x = span.x0; x < span.x1; ++x) {
      const std::uint32_t word = rows.word(x, y);
      if (!first && word == previous) continue;
      first = false;
      previous = word;
      const Pixel p = RenderedImage::unpremultiplied(word);
      const int components[4] = {p.r, p.g, p.b, p.a};
      for (int c = 0; c < 4; ++c) {
        if (components[c] < low[c]) low[c] = components[c];
        if (components[c] > high[c]) high[c] = components[c];
      }
    }
  }
  // Each component is measured separately: (10, 20, 30, 255) and (50, 25, 30, 255) give 40, from
  // red alone.
  return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2], high[3] - low[3]});
}

// Integer division keeps the edges on whole pixels before they become points: a width of 101 gives
// 12 to 88, so at scale 2 x is 6 and the width 38.
Rect buttonTitleArea(const RenderedImage& picture) {
  const int w = picture.width(), h = picture.height();
  const double s = picture.scale();
  return Rect((w / 8) / s, (h / 4) / s, (7 * w / 8 - w / 8) / s, (3 * h / 4 - h / 4) / s);
}

double leastContrast(const RenderedImage& image, const Rect& pointsRect, const Color& text) {
  const PixelSpan span = pixelSpan(image, pointsRect);
  const RenderedImage::Rows rows = image.rows();
  // 21 is the highest possible ratio, so any pixel can only lower it, and an empty span returns it
  // unchanged.
  double least = 21;
  for (int y = span.y0; y < span.y1; ++y) {
    for (int x = span.x0; x < span.x1; ++x) {
      const Pixel p = RenderedImage::unpremultiplied(rows.word(x, y));
      least = std::min(least, contrastRatio(text, Color::rgb255(p.r, p.g, p.b)));
    }
  }
  return least;
}

double shareNear(const RenderedImage& image, const Rect& pointsRect, Pixel colour, int tolerance) {
  const PixelSpan span = pixelSpan(image, pointsRect);
  if (span.isEmpty()) return 0;
  const RenderedImage::Rows rows = image.rows();
  std::size_t near = 0;
  bool first = true;
  std::uint32_t previous = 0;
  bool previousIsNear = false;
  for (int y = span.y0; y < span.y1; ++y) {
    for (int x = span.x0; x < span.x1; ++x) {
      const std::uint32_t word = rows.word(x, y);
      if (first || word != previous) {
        first = false;
        previous = word;
        previousIsNear = isNear(RenderedImage::unpremultiplied(word), colour, tolerance);
      }
      // Runs outside the conversion branch, so repeated words are still counted, using the
      // remembered answer.
      if (previousIsNear) ++near;
    }
  }
  // The cast comes before the multiplication so that the product is computed in size_t, not int.
  const auto all = static_cast<std::size_t>(span.x1 - span.x0) * (span.y1 - span.y0);
  return static_cast<double>(near) / static_cast<double>(all);
}

Rect visibleRectOnScreen(const View& view) {
  const Rect inRoot = visibleRectInRoot(view);
  if (inRoot.isEmpty()) return {};
  const View* root = &view;
  while (root->superview()) root = root->superview();
  // Only a Window root has its frame origin added; under any other root the rectangle stays in
  // that root's coordinates.
  if (dynamic_cast<const Window*>(root))
    return inRoot.offsetBy(root->frame().x(), root->frame().y());
  return inRoot;
}

}  // namespace platform::testing
