#include "platform/ui/internal/TextDrawing.h"

#include "platform/ui/internal/ImageDrawing.h"
#include "platform/ui/internal/TextBlocks.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <functional>

namespace platform::text {
namespace {

double fromPango(int units) {
  return static_cast<double>(units) / PANGO_SCALE;
}

void setColor(cairo_t* cr, const Color& c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

struct RunPlace {
  PangoGlyphItem* run;
  TextAttributes attributes;
  double x;  // the run's left edge
  double y;  // its baseline
};

// Calls `visit` for each run of a line, at its place.
void forEachRun(const TextLayout& layout, PangoLayoutLine* line, double lineX, double baseline,
                const std::function<void(const RunPlace&)>& visit) {
  double x = lineX;
  for (GSList* node = line->runs; node; node = node->next) {
    auto* run = static_cast<PangoGlyphItem*>(node->data);
    const double width = fromPango(pango_glyph_string_get_width(run->glyphs));
    const size_t index = layout.index.utf16Offset(static_cast<size_t>(run->item->offset));
    visit({run, layout.text.attributesAt(index), x, baseline - fromPango(run->y_offset)});
    x += width;
  }
}

void glyphPath(cairo_t* cr, const RunPlace& place, Point offset = Point()) {
  cairo_move_to(cr, place.x + offset.x, place.y + offset.y);
  pango_cairo_glyph_string_path(cr, place.run->item->analysis.font, place.run->glyphs);
}

void drawShadow(cairo_t* cr, const RunPlace& place, const TextShadow& shadow) {
  // A soft shadow as nine offset copies whose coverage adds up to the
  // shadow's alpha in the middle.
  const double spread = shadow.blurRadius / 2;
  const int steps = spread > 0 ? 3 : 1;
  const double alpha =
      steps == 1 ? shadow.color.a : 1 - std::pow(1 - shadow.color.a, 1.0 / (steps * steps));
  setColor(cr, shadow.color.withAlpha(alpha));
  for (int i = 0; i < steps; ++i) {
    for (int j = 0; j < steps; ++j) {
      const double dx = steps == 1 ? 0 : (i - 1) * spread;
      const double dy = steps == 1 ? 0 : (j - 1) * spread;
      glyphPath(cr, place, Point(shadow.offset.width + dx, shadow.offset.height + dy));
      cairo_fill(cr);
    }
  }
}

void drawPatternFill(cairo_t* cr, const RunPlace& place, const Image& image, Point origin) {
  const auto surface = imaging::surfaceFor(image.pixels());
  if (!surface) return;
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface.get());
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, image.scale(), image.scale());
  cairo_matrix_translate(&m, -origin.x, -origin.y);
  cairo_pattern_set_matrix(pattern, &m);
  glyphPath(cr, place);
  cairo_set_source(cr, pattern);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
}

void drawOutline(cairo_t* cr, const RunPlace& place) {
  const TextAttributes& a = place.attributes;
  const double size = a.font ? a.font->pointSize() : 12;
  glyphPath(cr, place);
  setColor(cr, a.strokeColor.value_or(a.foregroundColor.value_or(Color::black())));
  cairo_set_line_width(cr, std::abs(*a.strokeWidth) * size / 100);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void drawAttachment(cairo_t* cr, const RunPlace& place) {
  const TextAttachment& attachment = *place.attributes.attachment;
  if (!attachment.image) return;
  Rect bounds = attachment.bounds;
  if (bounds.size == Size()) bounds.size = attachment.image->size();
  const Rect target(place.x + bounds.x(), place.y - (bounds.y() + bounds.height()), bounds.width(),
                    bounds.height());
  imaging::drawImage(cr, *attachment.image, target);
}

}  // namespace

void drawLayout(cairo_t* cr, const TextLayout& layout, Point origin) {
  if (!layout.layout || layout.lineCount == 0) return;
  cairo_save(cr);
  PangoLayoutIter* iter = pango_layout_get_iter(layout.layout.get());
  int lineIndex = 0;
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    const double lineX = origin.x + fromPango(logical.x);
    const double baseline = origin.y + fromPango(pango_layout_iter_get_baseline(iter));

    forEachRun(layout, line, lineX, baseline, [&](const RunPlace& place) {
      if (place.attributes.shadow && place.attributes.shadow->color.a > 0) {
        drawShadow(cr, place, *place.attributes.shadow);
      }
    });
    cairo_move_to(cr, lineX, baseline);
    pango_cairo_show_layout_line(cr, line);
    forEachRun(layout, line, lineX, baseline, [&](const RunPlace& place) {
      const TextAttributes& a = place.attributes;
      if (a.foregroundPattern && !(a.strokeWidth && *a.strokeWidth > 0)) {
        drawPatternFill(cr, place, *a.foregroundPattern, origin);
      }
      if (a.strokeWidth && *a.strokeWidth != 0) drawOutline(cr, place);
      if (a.attachment) drawAttachment(cr, place);
    });
    ++lineIndex;
  } while (lineIndex < layout.lineCount && pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  cairo_restore(cr);
}

void drawPlacedText(cairo_t* cr, const PlacedText& placed) {
  // A view's content never reaches past its bounds.
  if (placed.clip.width() <= 0 || placed.clip.height() <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, placed.clip.x(), placed.clip.y(), placed.clip.width(), placed.clip.height());
  cairo_clip(cr);
  // The layout measuring the text built, when it is still kept; of a long
  // text only the blocks in sight.
  const auto blocks = cachedBlocks(placed.text, placed.options);
  const double top = placed.clip.minY() - placed.origin.y;
  const auto [first, last] = blocks->blocksBetween(top, top + placed.clip.height());
  for (size_t i = first; i < last; ++i) {
    const TextBlocks::Block& block = blocks->blocks[i];
    drawLayout(cr, *block.layout, {placed.origin.x, placed.origin.y + block.y});
  }
  cairo_restore(cr);
}

}  // namespace platform::text
