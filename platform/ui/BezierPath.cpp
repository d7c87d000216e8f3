/*
 * Records drawing commands as a list of elements and turns them into points only when asked. The
 * factories build their shapes with the same calls that callers use, and addTo() replays the
 * elements into a graphics context with curves and arcs intact. Measuring takes another route:
 * length(), bounds() and trimmed() work on the polylines from flattened(), which walks the
 * elements anew on each call, as nothing is cached.
 */
#include "platform/ui/BezierPath.h"

#include "platform/ui/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double kTwoPi = 2 * kPi;
// Segments per full circle and per curve when flattening.
constexpr int kCircleSegments = 96;
constexpr int kCurveSegments = 24;

double distance(Point a, Point b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// The angle an arc sweeps, signed: positive clockwise on screen.
double sweep(double start, double end, bool clockwise) {
  // A difference that runs against the direction is wrapped by full turns to the other sign:
  // clockwise from 0 to -pi/2 becomes 3*pi/2. As fmod of a whole turn is 0, clockwise from 0 to
  // -2*pi gives a full circle, not nothing. Equal angles sweep 0, and more than one turn in the
  // right direction is cut to one.
  double s = end - start;
  if (clockwise) {
    if (s < 0) s = std::fmod(s, kTwoPi) + kTwoPi;
    if (s > kTwoPi) s = kTwoPi;
  } else {
    if (s > 0) s = std::fmod(s, kTwoPi) - kTwoPi;
    if (s < -kTwoPi) s = -kTwoPi;
  }
  return s;
}

Point onCircle(Point c, double r, double angle) {
  return Point(c.x + r * std::cos(angle), c.y + r * std::sin(angle));
}

double polylineLength(const std::vector<Point>& line) {
  double total = 0;
  for (size_t i = 1; i < line.size(); ++i) total += distance(line[i - 1], line[i]);
  return total;
}

}  // namespace

BezierPath BezierPath::rect(const Rect& r) {
  BezierPath path;
  path.moveTo(r.origin);
  path.lineTo(Point(r.maxX(), r.minY()));
  path.lineTo(Point(r.maxX(), r.maxY()));
  path.lineTo(Point(r.minX(), r.maxY()));
  path.close();
  return path;
}

BezierPath BezierPath::oval(const Rect& r) {
  // A circle scaled into the rect, as four cubic curves.
  constexpr double k = 0.5522847498;
  const double cx = r.midX(), cy = r.midY(), rx = r.width() / 2, ry = r.height() / 2;
  BezierPath path;
  path.moveTo(Point(cx + rx, cy));
  // Each control point lies on the tangent at its end of the quarter, k of the radius away. The
  // quarters run right, bottom, left, top, which is clockwise on screen.
  path.curveTo(Point(cx, cy + ry), Point(cx + rx, cy + k * ry), Point(cx + k * rx, cy + ry));
  path.curveTo(Point(cx - rx, cy), Point(cx - k * rx, cy + ry), Point(cx - rx, cy + k * ry));
  path.curveTo(Point(cx, cy - ry), Point(cx - rx, cy - k * ry), Point(cx - k * rx, cy - ry));
  path.curveTo(Point(cx + rx, cy), Point(cx + k * rx, cy - ry), Point(cx + rx, cy - k * ry));
  path.close();
  return path;
}

BezierPath BezierPath::roundedRect(const Rect& r, double cornerRadius) {
  return roundedRect(r, RectCorner::All, Size(cornerRadius, cornerRadius));
}

BezierPath BezierPath::roundedRect(const Rect& r, RectCorner corners, Size radii) {
  const double limit = std::min(r.width(), r.height()) / 2;
  // The larger of the two radii serves both axes, so corners are circular. It is cut to half the
  // shorter side so that neighbouring arcs cannot overlap: 30 on a 100 by 40 rect becomes 20. The
  // inner max is there because std::clamp needs its bounds in order, even for a rect of negative
  // size.
  const double radius = std::clamp(std::max(radii.width, radii.height), 0.0, std::max(0.0, limit));
  const auto radiusOf = [&](RectCorner c) { return hasCorner(corners, c) ? radius : 0.0; };
  const double tl = radiusOf(RectCorner::TopLeft), tr = radiusOf(RectCorner::TopRight);
  const double br = radiusOf(RectCorner::BottomRight), bl = radiusOf(RectCorner::BottomLeft);
  BezierPath path;
  path.moveTo(Point(r.minX() + tl, r.minY()));
  path.lineTo(Point(r.maxX() - tr, r.minY()));
  // Each arc starts where the line before it ended; this one turns from the top (-pi/2) to the
  // right (0). A square corner needs no arc, as its two lines already meet there.
  if (tr > 0) path.addArc(Point(r.maxX() - tr, r.minY() + tr), tr, -kPi / 2, 0, true);
  path.lineTo(Point(r.maxX(), r.maxY() - br));
  if (br > 0) path.addArc(Point(r.maxX() - br, r.maxY() - br), br, 0, kPi / 2, true);
  path.lineTo(Point(r.minX() + bl, r.maxY()));
  if (bl > 0) path.addArc(Point(r.minX() + bl, r.maxY() - bl), bl, kPi / 2, kPi, true);
  path.lineTo(Point(r.minX(), r.minY() + tl));
  if (tl > 0) path.addArc(Point(r.minX() + tl, r.minY() + tl), tl, kPi, 3 * kPi / 2, true);
  path.close();
  return path;
}

BezierPath BezierPath::arc(Point center, double radius, double startAngle, double endAngle,
                           bool clockwise) {
  BezierPath path;
  path.addArc(center, radius, startAngle, endAngle, clockwise);
  return path;
}

void BezierPath::moveTo(Point p) {
  elements_.push_back({ElementType::MoveTo, {p}});
}
void BezierPath::lineTo(Point p) {
  elements_.push_back({ElementType::LineTo, {p}});
}
void BezierPath::curveTo(Point end, Point control1, Point control2) {
  // Stored with the controls first, unlike the parameter order; flattened() and addTo() read the
  // points by position.
  elements_.push_back({ElementType::CurveTo, {control1, control2, end}});
}

void BezierPath::quadCurveTo(Point end, Point control) {
  Point current;
  if (const auto line = flattened(); !line.empty() && !line.back().empty())
    current = line.back().back();
  // The cubic with the same shape.
  curveTo(end, current + (control - current) * (2.0 / 3.0), end + (control - end) * (2.0 / 3.0));
}

void BezierPath::addArc(Point center, double radius, double startAngle, double endAngle,
                        bool clockwise) {
  Element e{ElementType::Arc, {center}};
  e.radius = std::abs(radius);
  e.startAngle = startAngle;
  e.endAngle = endAngle;
  e.clockwise = clockwise;
  elements_.push_back(e);
}

void BezierPath::close() {
  elements_.push_back({ElementType::Close, {}});
}

void BezierPath::append(const BezierPath& other) {
  elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
}

std::vector<std::vector<Point>> BezierPath::flattened() const {
  std::vector<std::vector<Point>> lines;
  const auto current = [&]() -> std::vector<Point>& {
    // A path that starts without moveTo() still gets a line to add to.
    if (lines.empty()) lines.emplace_back();
    return lines.back();
  };
  for (const Element& e : elements_) {
    switch (e.type) {
      case ElementType::MoveTo: lines.push_back({e.points[0]}); break;
      case ElementType::LineTo: current().push_back(e.points[0]); break;
      case ElementType::CurveTo: {
        auto& line = current();
        // With no current point, the curve starts at its own end point.
        const Point p0 = line.empty() ? e.points[2] : line.back();
        if (line.empty()) line.push_back(p0);
        for (int i = 1; i <= kCurveSegments; ++i) {
          const double t = static_cast<double>(i) / kCurveSegments, u = 1 - t;
          line.push_back(p0 * (u * u * u) + e.points[0] * (3 * u * u * t) +
                         e.points[1] * (3 * u * t * t) + e.points[2] * (t * t * t));
        }
        break;
      }
      case ElementType::Arc: {
        auto& line = current();
        const double s = sweep(e.startAngle, e.endAngle, e.clockwise);
        // The step count follows the sweep: 0 to pi/2 is a quarter of 96, so 24 steps and 25
        // points. The minimum of one keeps a zero sweep from dividing by 0 below.
        const int steps =
            std::max(1, static_cast<int>(std::ceil(std::abs(s) / kTwoPi * kCircleSegments)));
        for (int i = 0; i <= steps; ++i) {
          // The point at i = 0 also makes the joining line from the current point, if there is
          // one.
          line.push_back(onCircle(e.points[0], e.radius, e.startAngle + s * i / steps));
        }
        break;
      }
      case ElementType::Close:
        if (!lines.empty() && !lines.back().empty()) {
          const Point first = lines.back().front();
          lines.back().push_back(first);
          lines.push_back({first});  // drawing goes on from the start
        }
        break;
    }
  }
  // Drops sub-paths without a segment, such as a moveTo() that nothing followed or the restart
  // point left by a final close. bounds() relies on this when it reads the first point of the
  // first line.
  std::erase_if(lines, [](const std::vector<Point>& line) { return line.size() < 2; });
  return lines;
}

double BezierPath::length() const {
  double total = 0;
  // Chords are shorter than the curve they cut, so a curved path measures slightly under its true
  // length.
  for (const auto& line : flattened()) total += polylineLength(line);
  return total;
}

Rect BezierPath::bounds() const {
  const auto lines = flattened();
  if (lines.empty()) return Rect();
  double minX = lines[0][0].x, maxX = minX, minY = lines[0][0].y, maxY = minY;
  for (const auto& line : lines) {
    for (const Point& p : line) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

std::vector<std::vector<Point>> BezierPath::trimmed(double from, double to) const {
  const auto lines = flattened();
  double total = 0;
  for (const auto& line : lines) total += polylineLength(line);
  from = std::clamp(from, 0.0, 1.0) * total;
  to = std::clamp(to, 0.0, 1.0) * total;
  std::vector<std::vector<Point>> out;
  // An empty or reversed range gives nothing; it does not wrap round the end of the path.
  if (to <= from || total <= 0) return out;

  double walked = 0;
  // The walked distance runs on across sub-paths, and the gaps between them do not count. For two
  // joined segments of 100, from 0.25 to 0.75 means 50 to 150: the first segment adds its points
  // at 50 and 100, the second its point at 150.
  for (const auto& line : lines) {
    std::vector<Point> piece;
    for (size_t i = 1; i < line.size(); ++i) {
      const double len = distance(line[i - 1], line[i]);
      const double a = walked, b = walked + len;
      walked = b;
      // Zero-length segments are skipped because at() divides by len.
      if (b <= from || a >= to || len <= 0) continue;
      const auto at = [&](double d) {
        return line[i - 1] + (line[i] - line[i - 1]) * ((d - a) / len);
      };
      if (piece.empty()) piece.push_back(at(std::max(a, from)));
      piece.push_back(at(std::min(b, to)));
    }
    if (piece.size() >= 2) out.push_back(std::move(piece));
  }
  return out;
}

void BezierPath::addTo(GraphicsContext& context) const {
  for (const Element& e : elements_) {
    switch (e.type) {
      case ElementType::MoveTo: context.moveTo(e.points[0]); break;
      case ElementType::LineTo: context.lineTo(e.points[0]); break;
      case ElementType::CurveTo: context.curveTo(e.points[0], e.points[1], e.points[2]); break;
      case ElementType::Arc:
        context.addArc(e.points[0], e.radius, e.startAngle, e.endAngle, e.clockwise);
        break;
      case ElementType::Close: context.closePath(); break;
    }
  }
}

}  // namespace platform
