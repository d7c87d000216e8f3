/*
 * Translates the renderer's geometry, colours and transforms into cairo calls. The path functions
 * only append to the context's current path, so filling, stroking or clipping is left to the
 * caller. The box functions map a rect or the clip to device pixels, for code that compares areas
 * on the target.
 */
#include "platform/render/internal/CairoPaths.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A quarter ellipse from `from` to `to` degrees (clockwise on screen) around
// the centre (cx, cy); a zero radius makes a sharp corner.
void corner(cairo_t* cr, double cx, double cy, double rx, double ry, double from, double to) {
  if (rx <= 0 || ry <= 0) {
    cairo_line_to(cr, cx, cy);  // with no radius the centre is the corner
    return;
  }
  // cairo keeps path points in device space and outside the saved state, so the arc survives the
  // restore while a later stroke keeps an unstretched pen.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, degreesToRadians(from), degreesToRadians(to));
  cairo_restore(cr);
}

}  // namespace

void addRoundedRectPath(cairo_t* cr, const RoundedRect& rr) {
  const Rect r = rr.rect.standardized();
  // Each radius is held to half its side on its own: a radius of 30 on a 100 x 20 rect gives rx 30
  // and ry 10, an elliptical corner.
  const double rx = std::clamp(rr.cornerRadii.width, 0.0, r.width() / 2);
  const double ry = std::clamp(rr.cornerRadii.height, 0.0, r.height() / 2);
  if (rx <= 0 || ry <= 0 || rr.corners == RectCorner::None) {
    cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
    return;
  }
  auto radiiFor = [&](RectCorner c) {
    return hasCorner(rr.corners, c) ? std::pair{rx, ry} : std::pair{0.0, 0.0};
  };
  // Drops the current point, or cairo would join the first corner to the path before it. The
  // straight edges need no calls: each later corner connects from the previous one.
  cairo_new_sub_path(cr);
  auto [tlx, tly] = radiiFor(RectCorner::TopLeft);
  auto [trx, try_] = radiiFor(RectCorner::TopRight);
  auto [brx, bry] = radiiFor(RectCorner::BottomRight);
  auto [blx, bly] = radiiFor(RectCorner::BottomLeft);
  corner(cr, r.minX() + tlx, r.minY() + tly, tlx, tly, 180, 270);
  corner(cr, r.maxX() - trx, r.minY() + try_, trx, try_, 270, 360);
  corner(cr, r.maxX() - brx, r.maxY() - bry, brx, bry, 0, 90);
  corner(cr, r.minX() + blx, r.maxY() - bly, blx, bly, 90, 180);
  cairo_close_path(cr);
}

void addRoundedRectPath(cairo_t* cr, const Rect& r, double radius, RectCorner corners) {
  addRoundedRectPath(cr, RoundedRect{r, corners, Size{radius, radius}});
}

void addEllipsePath(cairo_t* cr, const Rect& rect) {
  const Rect r = rect.standardized();
  if (r.width() <= 0 || r.height() <= 0) return;
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, r.midX(), r.midY());
  cairo_scale(cr, r.width() / 2, r.height() / 2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_close_path(cr);
}

void setSourceColor(cairo_t* cr, const Color& c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0, 1.0));
}

cairo_matrix_t toCairoMatrix(const AffineTransform& t) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
  return m;
}

namespace {

// The box around the corners of `r`, each moved by `toDevice`.
template <class ToDevice>
DeviceBox boxAroundCorners(const Rect& r, ToDevice toDevice) {
  double xs[4] = {r.minX(), r.maxX(), r.minX(), r.maxX()};
  double ys[4] = {r.minY(), r.minY(), r.maxY(), r.maxY()};
  // Starts inverted, so the first corner sets all four sides. Under rotation any corner can be the
  // extreme one, hence the loop over all of them.
  DeviceBox box{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (int i = 0; i < 4; ++i) {
    toDevice(xs[i], ys[i]);
    box.x0 = std::min(box.x0, xs[i]);
    box.y0 = std::min(box.y0, ys[i]);
    box.x1 = std::max(box.x1, xs[i]);
    box.y1 = std::max(box.y1, ys[i]);
  }
  return box;
}

}  // namespace

DeviceBox deviceBoxOf(cairo_t* cr, const Rect& r) {
  return boxAroundCorners(r, [cr](double& x, double& y) { cairo_user_to_device(cr, &x, &y); });
}

DeviceBox deviceBoxOf(const cairo_matrix_t& m, const Rect& r) {
  return boxAroundCorners(r,
                          [&m](double& x, double& y) { cairo_matrix_transform_point(&m, &x, &y); });
}

DeviceBox deviceClipOf(cairo_t* cr) {
  cairo_save(cr);
  // Under the identity matrix user space is device space, so the extents come out in device
  // pixels.
  cairo_identity_matrix(cr);
  DeviceBox box{};
  cairo_clip_extents(cr, &box.x0, &box.y0, &box.x1, &box.y1);
  cairo_restore(cr);
  return box;
}

}  // namespace platform
