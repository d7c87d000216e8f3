#ifndef PLATFORM_UI_BEZIERPATH_H_
#define PLATFORM_UI_BEZIERPATH_H_
// A path of lines, curves and arcs in points (the platform's bezier path),
// for shape views and masks. Arcs follow the screen: angles in radians from
// the x axis, clockwise meaning clockwise on screen (y grows downwards).
#include "platform/ui/Geometry.h"

#include <vector>

namespace platform {

class GraphicsContext;

class BezierPath {
 public:
  enum class ElementType { MoveTo, LineTo, CurveTo, Arc, Close };
  struct Element {
    ElementType type = ElementType::MoveTo;
    // MoveTo, LineTo: points[0]. CurveTo: control 1, control 2, end.
    // Arc: points[0] is the centre.
    Point points[3];
    double radius = 0;
    double startAngle = 0;
    double endAngle = 0;
    bool clockwise = true;

    friend bool operator==(const Element&, const Element&) = default;
  };

  BezierPath() = default;
  static BezierPath rect(const Rect& r);
  static BezierPath oval(const Rect& r);
  static BezierPath roundedRect(const Rect& r, double cornerRadius);
  static BezierPath roundedRect(const Rect& r, RectCorner corners, Size radii);
  // An arc alone (the platform's bezierPathWithArcCenter).
  static BezierPath arc(Point center, double radius, double startAngle, double endAngle,
                        bool clockwise);

  void moveTo(Point p);
  void lineTo(Point p);
  void curveTo(Point end, Point control1, Point control2);
  void quadCurveTo(Point end, Point control);
  // Draws a line from the current point to the arc's start when there is one.
  void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
  void close();
  void append(const BezierPath& other);
  void removeAllPoints() { elements_.clear(); }

  const std::vector<Element>& elements() const { return elements_; }
  bool isEmpty() const { return elements_.empty(); }

  // The path as polylines (one per sub-path; a closed one repeats its
  // first point at the end), curves and arcs cut into short segments.
  std::vector<std::vector<Point>> flattened() const;
  // Length along all sub-paths.
  double length() const;
  // The bounding box of the flattened path.
  Rect bounds() const;
  // The part between fractions `from` and `to` of the length (0..1), as
  // polylines: what a shape layer strokes for strokeStart and strokeEnd.
  std::vector<std::vector<Point>> trimmed(double from, double to) const;

  // Replays the path into a context's current path.
  void addTo(GraphicsContext& context) const;

  friend bool operator==(const BezierPath&, const BezierPath&) = default;

 private:
  std::vector<Element> elements_;
};

}  // namespace platform

#endif  // PLATFORM_UI_BEZIERPATH_H_
