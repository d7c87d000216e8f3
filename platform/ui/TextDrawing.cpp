#include "platform/ui/internal/TextDrawing.h"

#include "platform/ui/internal/ImageDrawing.h"
#include "platform/ui/internal/LruCache.h"
#include "platform/ui/internal/TextBlocks.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// A soft shadow as nine offset copies whose coverage adds up to the
// shadow's alpha in the middle (one copy for a sharp shadow).
struct ShadowCopies {
  explicit ShadowCopies(const TextShadow& shadow)
      : spread(shadow.blurRadius / 2),
        steps(spread > 0 ? 3 : 1),
        alpha(steps == 1 ? shadow.color.a
                         : 1 - std::pow(1 - shadow.color.a, 1.0 / (steps * steps))) {}
  // Copy k's offset from the shadow's own.
  Point offset(int k) const {
    return steps == 1 ? Point() : Point((k / steps - 1) * spread, (k % steps - 1) * spread);
  }
  int count() const { return steps * steps; }

  double spread;
  int steps;
  double alpha;
};

void glyphFill(cairo_t* cr, const RunPlace& place, Point at) {
  cairo_move_to(cr, at.x, at.y);
  pango_cairo_glyph_string_path(cr, place.run->item->analysis.font, place.run->glyphs);
  cairo_fill(cr);
}

// The shadow's copies filled one after the other with the run's glyphs at
// `origin`.
void fillShadow(cairo_t* cr, const RunPlace& place, const TextShadow& shadow, Point origin) {
  const ShadowCopies copies(shadow);
  setColor(cr, shadow.color.withAlpha(copies.alpha));
  for (int k = 0; k < copies.count(); ++k) {
    const Point d = copies.offset(k);
    glyphFill(cr, place,
              Point(origin.x + shadow.offset.width + d.x, origin.y + shadow.offset.height + d.y));
  }
}

// A run's shadow kept as the coverage of each copy: filling the glyphs
// nine times costs more than the glyphs themselves, and a label draws the
// same shadow frame after frame. Laid through its masks one after the
// other, as the fills would be, it gives the fills' pixels. Kept under
// everything the coverage depends on: the glyphs and their font, the
// shadow's offset and blur, the device scale and where the run falls
// within a device pixel (laid at whole device pixels, the same fills cover
// the same pixels); not its colour.
struct KeptShadow {
  struct Release {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  std::vector<std::unique_ptr<cairo_surface_t, Release>> masks;
  int x = 0;  // the masks' top left corner from the run's whole device pixel
  int y = 0;
};

// Kept shadows of this thread, by bytes; with counts for tests.
struct ShadowStore {
  LruCache<std::string, KeptShadow> kept{size_t{8} << 20};
  ShadowCacheCounts counts;
  ShadowCacheCounts outlineCounts;
};

ShadowStore& shadowStore() {
  thread_local ShadowStore store;
  return store;
}

template <class T>
void appendBytes(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The largest shadow kept, in device pixels; a larger one is drawn in place.
constexpr double kMaxKeptShadowPixels = 1 << 20;

// Whether cr's clip takes or leaves each device pixel of `box` (device
// space) whole: a clip through a pixel cuts a fill's coverage there before
// it is rounded, and a kept mask's after, which can differ by a few levels.
// (Laid through the masks, the shadow is still cut to the clip.) A clip
// cairo cannot list as rectangles (one through pixels) leaves the box
// whole when the box's corners are inside it: the clips views set,
// rectangles and rounded rectangles, and their overlaps are convex.
bool clipKeepsWholePixels(cairo_t* cr, const Rect& box) {
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  const bool listed = list->status == CAIRO_STATUS_SUCCESS;
  bool whole = listed;
  bool inside = false;
  for (int i = 0; whole && i < list->num_rectangles; ++i) {
    const cairo_rectangle_t& r = list->rectangles[i];
    double x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    inside = inside || (std::min(x0, x1) <= box.minX() && std::max(x0, x1) >= box.maxX() &&
                        std::min(y0, y1) <= box.minY() && std::max(y0, y1) >= box.maxY());
    for (const double edge : {x0, y0, x1, y1}) {
      whole = whole && std::abs(edge - std::round(edge)) < 1e-6;
    }
  }
  cairo_rectangle_list_destroy(list);
  if (listed) return whole || inside;
  for (const Point corner : {Point(box.minX(), box.minY()), Point(box.maxX(), box.minY()),
                             Point(box.minX(), box.maxY()), Point(box.maxX(), box.maxY())}) {
    double x = corner.x, y = corner.y;
    cairo_device_to_user(cr, &x, &y);
    if (!cairo_in_clip(cr, x, y)) return false;
  }
  return true;
}

// What a kept mask of a run is: the device box it may cover from the
// run's origin (in points, from the glyphs' ink, before scaling), how many
// masks, what sets them apart besides the glyphs and where they fall, and
// how each is drawn (in points, the run's origin at (0, 0)).
struct KeptRun {
  double left = 0, top = 0, right = 0, bottom = 0;
  int count = 1;
  std::string key;
  std::function<void(cairo_t*, int)> draw;
};

// Lays the masks kept for `run` with `color` (made first when none are
// kept), one after the other. Answers false, drawing nothing, when the run
// cannot be drawn from kept pixels: a transform that does more than scale,
// another operator than OVER, a clip through the masks' pixels, a mask too
// large.
bool layKept(cairo_t* cr, const RunPlace& place, const KeptRun& run, const Color& color,
             ShadowCacheCounts& counts) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  PangoFont* font = place.run->item->analysis.font;
  if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0 || !font ||
      cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
    return false;
  PangoRectangle ink;
  pango_glyph_string_extents(place.run->glyphs, font, &ink, nullptr);
  if (ink.width <= 0 || ink.height <= 0) return true;
  // The masks' device bounds from the run's origin, a pixel wider each way.
  const double left = (fromPango(ink.x) + run.left) * m.xx;
  const double top = (fromPango(ink.y) + run.top) * m.yy;
  const double right = (fromPango(ink.x + ink.width) + run.right) * m.xx;
  const double bottom = (fromPango(ink.y + ink.height) + run.bottom) * m.yy;
  const int x0 = static_cast<int>(std::floor(left)) - 1;
  const int y0 = static_cast<int>(std::floor(top)) - 1;
  const int width = static_cast<int>(std::ceil(right)) + 2 - x0;
  const int height = static_cast<int>(std::ceil(bottom)) + 2 - y0;
  double dx = place.x, dy = place.y;
  cairo_user_to_device(cr, &dx, &dy);
  if (!std::isfinite(dx) || !std::isfinite(dy) || double(width) * height > kMaxKeptShadowPixels ||
      std::abs(dx) > 1e6 || std::abs(dy) > 1e6)
    return false;
  const double wholeX = std::floor(dx), wholeY = std::floor(dy);
  const double fractionX = dx - wholeX, fractionY = dy - wholeY;
  if (!clipKeepsWholePixels(cr, Rect(wholeX + x0, wholeY + y0, width, height))) return false;

  std::string key = run.key;
  PangoFontDescription* description = pango_font_describe_with_absolute_size(font);
  char* name = pango_font_description_to_string(description);
  key.append(name);
  key.push_back('\0');
  g_free(name);
  pango_font_description_free(description);
  for (const double v : {m.xx, m.yy, fractionX, fractionY, cairo_get_tolerance(cr)})
    appendBytes(key, v);
  appendBytes(key, static_cast<int>(cairo_get_antialias(cr)));
  const PangoGlyphString* glyphs = place.run->glyphs;
  for (int i = 0; i < glyphs->num_glyphs; ++i) {
    const PangoGlyphInfo& g = glyphs->glyphs[i];
    appendBytes(key, g.glyph);
    appendBytes(key, g.geometry.width);
    appendBytes(key, g.geometry.x_offset);
    appendBytes(key, g.geometry.y_offset);
  }

  ShadowStore& store = shadowStore();
  const KeptShadow* kept = store.kept.find(key);
  if (kept) {
    ++counts.reused;
  } else {
    KeptShadow made;
    made.x = x0;
    made.y = y0;
    size_t bytes = 0;
    for (int k = 0; k < run.count; ++k) {
      cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
      made.masks.emplace_back(mask);
      if (cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS) return false;
      cairo_t* c = cairo_create(mask);
      cairo_set_antialias(c, cairo_get_antialias(cr));
      cairo_set_tolerance(c, cairo_get_tolerance(cr));
      // The run's origin lands at the same place within a device pixel.
      cairo_translate(c, fractionX - x0, fractionY - y0);
      cairo_scale(c, m.xx, m.yy);
      run.draw(c, k);
      cairo_destroy(c);
      cairo_surface_flush(mask);
      bytes += static_cast<size_t>(cairo_image_surface_get_stride(mask)) * height;
    }
    ++counts.made;
    kept = &store.kept.put(std::move(key), std::move(made), bytes);
  }
  cairo_save(cr);
  cairo_identity_matrix(cr);
  setColor(cr, color);
  for (const auto& mask : kept->masks)
    cairo_mask_surface(cr, mask.get(), wholeX + kept->x, wholeY + kept->y);
  cairo_restore(cr);
  return true;
}

void drawShadow(cairo_t* cr, const RunPlace& place, const TextShadow& shadow) {
  const ShadowCopies copies(shadow);
  const double spread = std::max(0.0, shadow.blurRadius / 2);
  KeptRun run;
  run.left = shadow.offset.width - spread;
  run.top = shadow.offset.height - spread;
  run.right = shadow.offset.width + spread;
  run.bottom = shadow.offset.height + spread;
  run.count = copies.count();
  run.key.push_back('s');
  for (const double v : {shadow.offset.width, shadow.offset.height, shadow.blurRadius})
    appendBytes(run.key, v);
  run.draw = [&](cairo_t* c, int k) {
    const Point d = copies.offset(k);
    glyphFill(c, place, Point(shadow.offset.width + d.x, shadow.offset.height + d.y));
  };
  if (!layKept(cr, place, run, shadow.color.withAlpha(copies.alpha), shadowStore().counts))
    fillShadow(cr, place, shadow, Point(place.x, place.y));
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

// The glyphs' outline stroked, kept as its coverage as a shadow is (an
// outlined title strokes every glyph's curves each frame otherwise).
void drawOutline(cairo_t* cr, const RunPlace& place) {
  const TextAttributes& a = place.attributes;
  const double size = a.font ? a.font->pointSize() : 12;
  const double lineWidth = std::abs(*a.strokeWidth) * size / 100;
  const Color color = a.strokeColor.value_or(a.foregroundColor.value_or(Color::black()));
  const auto stroke = [&](cairo_t* c, Point at) {
    cairo_move_to(c, at.x, at.y);
    pango_cairo_glyph_string_path(c, place.run->item->analysis.font, place.run->glyphs);
    cairo_set_line_width(c, lineWidth);
    cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(c);
  };
  // The stroke's other settings are the context's: kept only for the
  // plain ones.
  if (cairo_get_dash_count(cr) == 0 && cairo_get_line_cap(cr) == CAIRO_LINE_CAP_BUTT) {
    KeptRun run;
    // A round join reaches half the line past the outline.
    run.left = run.top = -lineWidth / 2;
    run.right = run.bottom = lineWidth / 2;
    run.key.push_back('o');
    appendBytes(run.key, lineWidth);
    run.draw = [&](cairo_t* c, int) { stroke(c, Point()); };
    if (layKept(cr, place, run, color, shadowStore().outlineCounts)) return;
  }
  setColor(cr, color);
  stroke(cr, Point(place.x, place.y));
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

ShadowCacheCounts shadowCacheCounts() {
  return shadowStore().counts;
}

ShadowCacheCounts outlineCacheCounts() {
  return shadowStore().outlineCounts;
}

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
