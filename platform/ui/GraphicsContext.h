#ifndef PLATFORM_UI_GRAPHICSCONTEXT_H_
#define PLATFORM_UI_GRAPHICSCONTEXT_H_
// The drawing surface a view paints its own content on (View::draw), in the
// view's bounds coordinates. The renderer implements it (over cairo); views
// only call it. It holds one current path, as the platform's contexts do:
// build it, then fill, stroke or clip, which consumes it.
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

#include <vector>

namespace platform {

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

class GraphicsContext {
 public:
  virtual ~GraphicsContext() = default;

  virtual void save() = 0;
  virtual void restore() = 0;
  virtual void translate(double x, double y) = 0;
  virtual void scale(double sx, double sy) = 0;
  virtual void rotate(double radians) = 0;
  virtual void concat(const AffineTransform& t) = 0;
  // Multiplies the alpha of everything drawn next.
  virtual void setAlpha(double alpha) = 0;

  virtual void setFillColor(const Color& c) = 0;
  virtual void setStrokeColor(const Color& c) = 0;
  virtual void setLineWidth(double width) = 0;
  virtual void setLineCap(LineCap cap) = 0;
  virtual void setLineJoin(LineJoin join) = 0;
  // An empty pattern draws solid lines.
  virtual void setLineDash(double phase, const std::vector<double>& lengths) = 0;

  virtual void beginPath() = 0;
  virtual void moveTo(Point p) = 0;
  virtual void lineTo(Point p) = 0;
  virtual void curveTo(Point control1, Point control2, Point end) = 0;
  // An arc around `center`; angles in radians, clockwise on screen when
  // `clockwise` is true.
  virtual void addArc(Point center, double radius, double startAngle, double endAngle,
                      bool clockwise) = 0;
  virtual void addRect(const Rect& r) = 0;
  virtual void addRoundedRect(const RoundedRect& r) = 0;
  virtual void addEllipse(const Rect& r) = 0;
  virtual void closePath() = 0;

  virtual void fillPath() = 0;
  virtual void strokePath() = 0;
  // Intersects the clip with the current path.
  virtual void clipToPath() = 0;

  virtual void fillRect(const Rect& r) = 0;
  virtual void strokeRect(const Rect& r) = 0;
  virtual void clipToRect(const Rect& r) = 0;
  // A linear gradient over the current clip, from `start` to `end`;
  // `locations` (0..1) pairs with `colors` (evenly spread when empty).
  virtual void drawLinearGradient(const std::vector<Color>& colors,
                                  const std::vector<double>& locations, Point start, Point end) = 0;
};

}  // namespace platform

#endif  // PLATFORM_UI_GRAPHICSCONTEXT_H_
