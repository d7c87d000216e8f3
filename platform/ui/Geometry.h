#ifndef PLATFORM_UI_GEOMETRY_H_
#define PLATFORM_UI_GEOMETRY_H_
// Plane geometry in points, as the view tree measures it: y grows downwards,
// angles are radians, a positive rotation turns clockwise on screen (x
// towards y, since y grows downwards).
#include <cstdint>

namespace platform {

struct Point {
  double x = 0;
  double y = 0;

  constexpr Point() = default;
  constexpr Point(double x_, double y_) : x(x_), y(y_) {}
  static constexpr Point zero() { return {}; }

  friend constexpr bool operator==(const Point&, const Point&) = default;
  constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
  constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
  constexpr Point operator*(double k) const { return {x * k, y * k}; }
};

struct Size {
  double width = 0;
  double height = 0;

  constexpr Size() = default;
  constexpr Size(double w, double h) : width(w), height(h) {}
  static constexpr Size zero() { return {}; }

  friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;

  constexpr EdgeInsets() = default;
  constexpr EdgeInsets(double t, double l, double b, double r)
      : top(t), left(l), bottom(b), right(r) {}
  static constexpr EdgeInsets zero() { return {}; }

  friend constexpr bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

struct Rect {
  Point origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(Point o, Size s) : origin(o), size(s) {}
  constexpr Rect(double x, double y, double w, double h) : origin(x, y), size(w, h) {}
  static constexpr Rect zero() { return {}; }

  friend constexpr bool operator==(const Rect&, const Rect&) = default;

  constexpr double x() const { return origin.x; }
  constexpr double y() const { return origin.y; }
  constexpr double width() const { return size.width; }
  constexpr double height() const { return size.height; }
  // The edges of the standardized rectangle (negative sizes flipped).
  double minX() const;
  double minY() const;
  double maxX() const;
  double maxY() const;
  double midX() const;
  double midY() const;
  Point center() const { return {midX(), midY()}; }

  // Zero or negative width or height.
  bool isEmpty() const;
  Rect standardized() const;
  // Edges inclusive at the min side, exclusive at the max side.
  bool contains(Point p) const;
  bool contains(const Rect& r) const;
  bool intersects(const Rect& r) const;
  // Zero rectangle at the origin when they do not meet.
  Rect intersection(const Rect& r) const;
  Rect united(const Rect& r) const;
  // Grows by dx, dy on every side when negative, shrinks when positive.
  Rect insetBy(double dx, double dy) const;
  Rect inset(const EdgeInsets& insets) const;
  Rect offsetBy(double dx, double dy) const;
  // Rounded outwards to whole numbers.
  Rect integral() const;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr AffineTransform() = default;
  constexpr AffineTransform(double a_, double b_, double c_, double d_, double tx_, double ty_)
      : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}
  static constexpr AffineTransform identity() { return {}; }
  static AffineTransform makeRotation(double radians);
  static constexpr AffineTransform makeScale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static constexpr AffineTransform makeTranslation(double x, double y) {
    return {1, 0, 0, 1, x, y};
  }

  friend constexpr bool operator==(const AffineTransform&, const AffineTransform&) = default;
  bool isIdentity() const { return *this == AffineTransform(); }

  // `this` first, then `then` (the platform's concat order).
  AffineTransform concat(const AffineTransform& then) const;
  // The platform's rotate / scale / translate of an existing transform:
  // the new step applies first, then `this`.
  AffineTransform rotated(double radians) const;
  AffineTransform scaled(double sx, double sy) const;
  AffineTransform translated(double x, double y) const;
  // Identity when not invertible.
  AffineTransform inverted() const;
  bool isInvertible() const;

  Point apply(Point p) const;
  // Applies without the translation (a vector).
  Point applyToVector(Point v) const;
  // The bounding box of the transformed rectangle.
  Rect applyToRect(const Rect& r) const;

  // Read back a transform made of scale, rotation and translation.
  double rotationAngle() const;
  double scaleX() const;
  double scaleY() const;
};

// Corners of a rectangle, combinable.
enum class RectCorner : std::uint8_t {
  None = 0,
  TopLeft = 1 << 0,
  TopRight = 1 << 1,
  BottomLeft = 1 << 2,
  BottomRight = 1 << 3,
  All = 0x0F,
};
constexpr RectCorner operator|(RectCorner l, RectCorner r) {
  return static_cast<RectCorner>(static_cast<std::uint8_t>(l) | static_cast<std::uint8_t>(r));
}
constexpr RectCorner operator&(RectCorner l, RectCorner r) {
  return static_cast<RectCorner>(static_cast<std::uint8_t>(l) & static_cast<std::uint8_t>(r));
}
constexpr bool hasCorner(RectCorner set, RectCorner c) {
  return (set & c) != RectCorner::None;
}

// A rectangle with some of its corners rounded: the usual mask path
// (a rounded-rect path by chosen corners and radii).
struct RoundedRect {
  Rect rect;
  RectCorner corners = RectCorner::All;
  Size cornerRadii;

  friend constexpr bool operator==(const RoundedRect&, const RoundedRect&) = default;
  bool contains(Point p) const;
};

// Angle helpers.
inline constexpr double kPi = 3.14159265358979323846;
constexpr double degreesToRadians(double degrees) {
  return degrees * kPi / 180.0;
}

}  // namespace platform

#endif  // PLATFORM_UI_GEOMETRY_H_
