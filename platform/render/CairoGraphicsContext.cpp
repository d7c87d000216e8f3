/*
 * Draws through a borrowed cairo context while keeping what cairo does not hold in the needed
 * form: a stack of fill colour, stroke colour and alpha, with one entry per save level. Matrix,
 * clip, line style and path live in cairo itself, so saving and restoring must move both stacks
 * together. Colours and alpha meet only when something is painted. Path calls build up cairo's
 * current path, which filling, stroking or clipping then uses up.
 */
#include "platform/render/internal/CairoGraphicsContext.h"

#include "platform/render/internal/CairoPaths.h"

#include <algorithm>

namespace platform {

CairoGraphicsContext::CairoGraphicsContext(cairo_t* cr) : cr_(cr), states_(1) {
  cairo_save(cr_);
  cairo_new_path(cr_);
}

// With two unmatched saves states_ holds three entries: the loop restores twice, and the last
// restore undoes the constructor's own save.
CairoGraphicsContext::~CairoGraphicsContext() {
  // Unbalanced saves of a view's draw() must not leak into its siblings.
  for (size_t i = 1; i < states_.size(); ++i) cairo_restore(cr_);
  cairo_restore(cr_);
}

void CairoGraphicsContext::save() {
  cairo_save(cr_);
  states_.push_back(states_.back());
}

void CairoGraphicsContext::restore() {
  // The bottom entry pairs with the constructor's save, so a surplus restore is ignored and cannot
  // pop state that belongs to the caller.
  if (states_.size() <= 1) return;
  cairo_restore(cr_);
  states_.pop_back();
}

void CairoGraphicsContext::translate(double x, double y) {
  cairo_translate(cr_, x, y);
}
void CairoGraphicsContext::scale(double sx, double sy) {
  // A zero factor would make the matrix singular, which puts the cairo context into a lasting
  // error state where later drawing does nothing. Negative factors mirror and are allowed.
  if (sx != 0 && sy != 0) cairo_scale(cr_, sx, sy);
}
void CairoGraphicsContext::rotate(double radians) {
  cairo_rotate(cr_, radians);
}

void CairoGraphicsContext::concat(const AffineTransform& t) {
  // A singular matrix is skipped for the same reason as a zero scale.
  if (!t.isInvertible()) return;
  const cairo_matrix_t m = toCairoMatrix(t);
  cairo_transform(cr_, &m);
}

void CairoGraphicsContext::setAlpha(double alpha) {
  // Replaces the level's alpha and does not multiply it: 0.5 set inside a level that inherited 0.5
  // stays 0.5, not 0.25.
  states_.back().alpha = std::clamp(alpha, 0.0, 1.0);
}
void CairoGraphicsContext::setFillColor(const Color& c) {
  states_.back().fill = c;
}
void CairoGraphicsContext::setStrokeColor(const Color& c) {
  states_.back().stroke = c;
}
void CairoGraphicsContext::setLineWidth(double width) {
  cairo_set_line_width(cr_, std::max(0.0, width));
}

void CairoGraphicsContext::setLineCap(LineCap cap) {
  switch (cap) {
    case LineCap::Butt: cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT); break;
    case LineCap::Round: cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND); break;
    case LineCap::Square: cairo_set_line_cap(cr_, CAIRO_LINE_CAP_SQUARE); break;
  }
}

void CairoGraphicsContext::setLineJoin(LineJoin join) {
  switch (join) {
    case LineJoin::Miter: cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER); break;
    case LineJoin::Round: cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND); break;
    case LineJoin::Bevel: cairo_set_line_join(cr_, CAIRO_LINE_JOIN_BEVEL); break;
  }
}

void CairoGraphicsContext::setLineDash(double phase, const std::vector<double>& lengths) {
  // cairo refuses an all-zero or negative pattern; draw solid instead.
  const bool usable = !lengths.empty() && std::all_of(lengths.begin(), lengths.end(), [](double l) {
    return l >= 0;
  }) && std::any_of(lengths.begin(), lengths.end(), [](double l) { return l > 0; });
  // {0, 0} draws solid, while {4, 0} is passed on, since one positive length is enough.
  if (usable)
    cairo_set_dash(cr_, lengths.data(), static_cast<int>(lengths.size()), phase);
  else
    cairo_set_dash(cr_, nullptr, 0, 0);
}

void CairoGraphicsContext::beginPath() {
  cairo_new_path(cr_);
}
void CairoGraphicsContext::moveTo(Point p) {
  cairo_move_to(cr_, p.x, p.y);
}

void CairoGraphicsContext::lineTo(Point p) {
  if (cairo_has_current_point(cr_))
    cairo_line_to(cr_, p.x, p.y);
  else
    cairo_move_to(cr_, p.x, p.y);
}

void CairoGraphicsContext::curveTo(Point c1, Point c2, Point end) {
  if (!cairo_has_current_point(cr_)) cairo_move_to(cr_, c1.x, c1.y);
  cairo_curve_to(cr_, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
}

void CairoGraphicsContext::addArc(Point center, double radius, double startAngle, double endAngle,
                                  bool clockwise) {
  // With a current point, cairo first joins it to the arc's start by a line. An end angle behind
  // the start wraps by full turns: clockwise from 0 to -π/2 sweeps 3π/2.
  if (radius <= 0) return;
  // y grows downwards in both systems, so cairo's increasing angles are
  // the platform's clockwise.
  if (clockwise)
    cairo_arc(cr_, center.x, center.y, radius, startAngle, endAngle);
  else
    cairo_arc_negative(cr_, center.x, center.y, radius, startAngle, endAngle);
}

void CairoGraphicsContext::addRect(const Rect& r) {
  const Rect s = r.standardized();
  cairo_rectangle(cr_, s.minX(), s.minY(), s.width(), s.height());
}

void CairoGraphicsContext::addRoundedRect(const RoundedRect& r) {
  addRoundedRectPath(cr_, r);
}
void CairoGraphicsContext::addEllipse(const Rect& r) {
  addEllipsePath(cr_, r);
}
void CairoGraphicsContext::closePath() {
  cairo_close_path(cr_);
}

void CairoGraphicsContext::setSource(const Color& c) {
  // Alpha is applied at paint time, so setting it after the colour still counts.
  setSourceColor(cr_, c, states_.back().alpha);
}

void CairoGraphicsContext::fillPath() {
  painted_ = true;
  setSource(states_.back().fill);
  // This clears the path, so filling and then stroking one shape needs the path built twice.
  cairo_fill(cr_);
}

void CairoGraphicsContext::strokePath() {
  painted_ = true;
  setSource(states_.back().stroke);
  cairo_stroke(cr_);
}

void CairoGraphicsContext::clipToPath() {
  // Intersects with the current clip and clears the path; only a restore widens the clip again.
  cairo_clip(cr_);
}

void CairoGraphicsContext::fillRect(const Rect& r) {
  painted_ = true;
  // Drops any pending path, which would otherwise be filled along with the rectangle.
  cairo_new_path(cr_);
  addRect(r);
  fillPath();
}

void CairoGraphicsContext::strokeRect(const Rect& r) {
  painted_ = true;
  cairo_new_path(cr_);
  addRect(r);
  strokePath();
}

void CairoGraphicsContext::clipToRect(const Rect& r) {
  cairo_new_path(cr_);
  addRect(r);
  cairo_clip(cr_);
}

void CairoGraphicsContext::drawLinearGradient(const std::vector<Color>& colors,
                                              const std::vector<double>& locations, Point start,
                                              Point end) {
  painted_ = true;
  if (colors.empty()) return;
  cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
  const double alpha = states_.back().alpha;
  for (size_t i = 0; i < colors.size(); ++i) {
    // Without one location per colour the stops are spread evenly: three colours land at 0, 0.5
    // and 1. A single colour takes 0, avoiding a division by zero.
    double offset =
        colors.size() == 1 ? 0 : static_cast<double>(i) / static_cast<double>(colors.size() - 1);
    if (locations.size() == colors.size()) offset = std::clamp(locations[i], 0.0, 1.0);
    const Color& c = colors[i];
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b,
                                      std::clamp(c.a * alpha, 0.0, 1.0));
  }
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  // The paint fills the whole clip and leaves the current path alone; the restore puts back the
  // previous source.
  cairo_save(cr_);
  cairo_set_source(cr_, pattern);
  cairo_paint(cr_);
  cairo_restore(cr_);
  cairo_pattern_destroy(pattern);
}

}  // namespace platform
