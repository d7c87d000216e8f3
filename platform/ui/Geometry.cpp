/*
 * Implements rectangle, affine transform and rounded-rectangle arithmetic as functions that return
 * new values and leave their operands alone. Rectangles may carry negative sizes; the edge
 * accessors sort that out, and the set operations and hit tests are built on those accessors, so
 * they work on the flipped form. Transforms treat points as rows multiplied from the left, which
 * fixes the order in concat and in the methods that add a step to an existing transform.
 */
#include "platform/ui/Geometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

double Rect::minX() const {
  return size.width < 0 ? origin.x + size.width : origin.x;
}
double Rect::minY() const {
  return size.height < 0 ? origin.y + size.height : origin.y;
}
double Rect::maxX() const {
  return size.width < 0 ? origin.x : origin.x + size.width;
}
double Rect::maxY() const {
  return size.height < 0 ? origin.y : origin.y + size.height;
}
double Rect::midX() const {
  // Needs no flip: half of a negative width leads back to the same centre.
  return origin.x + size.width / 2;
}
double Rect::midY() const {
  return origin.y + size.height / 2;
}

bool Rect::isEmpty() const {
  // Written as a negated comparison so that a NaN size counts as empty too.
  return !(size.width > 0) || !(size.height > 0);
}

Rect Rect::standardized() const {
  return {minX(), minY(), std::abs(size.width), std::abs(size.height)};
}

bool Rect::contains(Point p) const {
  return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

bool Rect::contains(const Rect& r) const {
  // An empty rectangle is never contained, even when its origin lies inside.
  if (r.isEmpty()) return false;
  return r.minX() >= minX() && r.maxX() <= maxX() && r.minY() >= minY() && r.maxY() <= maxY();
}

bool Rect::intersects(const Rect& r) const {
  return !intersection(r).isEmpty();
}

Rect Rect::intersection(const Rect& r) const {
  const double x0 = std::max(minX(), r.minX());
  const double y0 = std::max(minY(), r.minY());
  const double x1 = std::min(maxX(), r.maxX());
  const double y1 = std::min(maxY(), r.maxY());
  // Rectangles that only share an edge have no area in common, so they yield the zero rectangle
  // and intersects answers false.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Rect::united(const Rect& r) const {
  // An empty operand is ignored rather than merged, so its origin cannot stretch the result.
  if (isEmpty()) return r.standardized();
  if (r.isEmpty()) return standardized();
  const double x0 = std::min(minX(), r.minX());
  const double y0 = std::min(minY(), r.minY());
  return {x0, y0, std::max(maxX(), r.maxX()) - x0, std::max(maxY(), r.maxY()) - y0};
}

Rect Rect::insetBy(double dx, double dy) const {
  Rect s = standardized();
  return {s.origin.x + dx, s.origin.y + dy, s.size.width - 2 * dx, s.size.height - 2 * dy};
}

Rect Rect::inset(const EdgeInsets& i) const {
  return {origin.x + i.left, origin.y + i.top, size.width - i.left - i.right,
          size.height - i.top - i.bottom};
}

Rect Rect::offsetBy(double dx, double dy) const {
  return {origin.x + dx, origin.y + dy, size.width, size.height};
}

Rect Rect::integral() const {
  Rect s = standardized();
  const double x0 = std::floor(s.minX());
  const double y0 = std::floor(s.minY());
  // The size comes from the rounded edges, not from rounding the width: x 0.5 with width 1 spans
  // 0.5 to 1.5 and becomes 0 to 2.
  return {x0, y0, std::ceil(s.maxX()) - x0, std::ceil(s.maxY()) - y0};
}

AffineTransform AffineTransform::makeRotation(double radians) {
  double c = std::cos(radians);
  double s = std::sin(radians);
  // Exact values at the quarter turns keep frames of rotated views whole.
  if (std::abs(c) < 1e-12) c = 0;
  if (std::abs(s) < 1e-12) s = 0;
  return {c, s, -s, c, 0, 0};
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
  // This transform's translation passes through the other's linear part. Scaling by 2 and then
  // moving by 10 takes x = 1 to 12; the opposite order takes it to 22.
  return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
          c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::rotated(double radians) const {
  // The new step is the left operand, so it acts on points before the existing transform does. A
  // translation by 10 that is then scaled by 2 takes x = 1 to 12.
  return makeRotation(radians).concat(*this);
}
AffineTransform AffineTransform::scaled(double sx, double sy) const {
  return makeScale(sx, sy).concat(*this);
}
AffineTransform AffineTransform::translated(double x, double y) const {
  return makeTranslation(x, y).concat(*this);
}

bool AffineTransform::isInvertible() const {
  return std::abs(a * d - b * c) > 1e-12;
}

AffineTransform AffineTransform::inverted() const {
  const double det = a * d - b * c;
  // The same threshold as isInvertible. The identity returned here looks like a normal result, so
  // callers that must tell the cases apart should ask isInvertible first.
  if (std::abs(det) <= 1e-12) return {};
  const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

Point AffineTransform::apply(Point p) const {
  return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}
Point AffineTransform::applyToVector(Point v) const {
  return {a * v.x + c * v.y, b * v.x + d * v.y};
}

Rect AffineTransform::applyToRect(const Rect& r) const {
  const Rect s = r.standardized();
  // All four corners are needed, since a rotation can make any of them the extreme one. A 10 by 20
  // rectangle at the origin turned by a quarter maps to x from -20 to 0 and y from 0 to 10.
  const Point corners[4] = {apply({s.minX(), s.minY()}), apply({s.maxX(), s.minY()}),
                            apply({s.minX(), s.maxY()}), apply({s.maxX(), s.maxY()})};
  double x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Point& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

double AffineTransform::rotationAngle() const {
  return std::atan2(b, a);
}
double AffineTransform::scaleX() const {
  // The length of the transformed x unit vector, so it is never negative and a mirroring does not
  // show in it.
  return std::sqrt(a * a + b * b);
}
double AffineTransform::scaleY() const {
  return std::sqrt(c * c + d * d);
}

bool RoundedRect::contains(Point p) const {
  const Rect r = rect.standardized();
  if (!r.contains(p)) return false;
  // Limiting each radius to half the side keeps the corner areas from overlapping, so a point lies
  // in at most one of them and the loop can return at the first hit.
  const double rx = std::min(cornerRadii.width, r.width() / 2);
  const double ry = std::min(cornerRadii.height, r.height() / 2);
  // Without a radius on both axes the shape is the plain rectangle, and the divisions below would
  // have a zero divisor.
  if (rx <= 0 || ry <= 0) return true;
  struct CornerCase {
    RectCorner corner;
    double cx, cy;
    bool left, top;
  };
  const CornerCase cases[4] = {
      {RectCorner::TopLeft, r.minX() + rx, r.minY() + ry, true, true},
      {RectCorner::TopRight, r.maxX() - rx, r.minY() + ry, false, true},
      {RectCorner::BottomLeft, r.minX() + rx, r.maxY() - ry, true, false},
      {RectCorner::BottomRight, r.maxX() - rx, r.maxY() - ry, false, false},
  };
  for (const auto& k : cases) {
    if (!hasCorner(corners, k.corner)) continue;
    const bool inX = k.left ? p.x < k.cx : p.x > k.cx;
    const bool inY = k.top ? p.y < k.cy : p.y > k.cy;
    if (inX && inY) {
      // Scales the distance from the corner's centre so the ellipse becomes a unit circle. With
      // radius 10 at the origin, point (1, 1) gives 0.81 + 0.81 = 1.62 and is outside, while (3,
      // 3) gives 0.98 and is inside.
      const double nx = (p.x - k.cx) / rx;
      const double ny = (p.y - k.cy) / ry;
      return nx * nx + ny * ny <= 1.0;
    }
  }
  return true;
}

}  // namespace platform
