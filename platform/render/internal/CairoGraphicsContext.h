#ifndef PLATFORM_RENDER_INTERNAL_CAIROGRAPHICSCONTEXT_H_
#define PLATFORM_RENDER_INTERNAL_CAIROGRAPHICSCONTEXT_H_
// GraphicsContext over a cairo context: what a view's draw() paints with.
// Private to the renderer (it includes cairo).
#include "platform/ui/GraphicsContext.h"

#include <cairo.h>

#include <vector>

namespace platform {

class CairoGraphicsContext final : public GraphicsContext {
 public:
  // Draws into `cr` as it stands (its transform is the view's bounds
  // space); leaves `cr` as it found it.
  explicit CairoGraphicsContext(cairo_t* cr);
  ~CairoGraphicsContext() override;
  CairoGraphicsContext(const CairoGraphicsContext&) = delete;
  CairoGraphicsContext& operator=(const CairoGraphicsContext&) = delete;

  void save() override;
  void restore() override;
  void translate(double x, double y) override;
  void scale(double sx, double sy) override;
  void rotate(double radians) override;
  void concat(const AffineTransform& t) override;
  void setAlpha(double alpha) override;

  void setFillColor(const Color& c) override;
  void setStrokeColor(const Color& c) override;
  void setLineWidth(double width) override;
  void setLineCap(LineCap cap) override;
  void setLineJoin(LineJoin join) override;
  void setLineDash(double phase, const std::vector<double>& lengths) override;

  void beginPath() override;
  void moveTo(Point p) override;
  void lineTo(Point p) override;
  void curveTo(Point control1, Point control2, Point end) override;
  void addArc(Point center, double radius, double startAngle, double endAngle,
              bool clockwise) override;
  void addRect(const Rect& r) override;
  void addRoundedRect(const RoundedRect& r) override;
  void addEllipse(const Rect& r) override;
  void closePath() override;

  void fillPath() override;
  void strokePath() override;
  void clipToPath() override;

  void fillRect(const Rect& r) override;
  void strokeRect(const Rect& r) override;
  void clipToRect(const Rect& r) override;
  void drawLinearGradient(const std::vector<Color>& colors, const std::vector<double>& locations,
                          Point start, Point end) override;

  // Whether anything was painted (filled, stroked or shaded) so far.
  bool painted() const { return painted_; }

 private:
  // Colours and alpha are ours; cairo keeps the transform, clip, path and
  // line settings.
  struct State {
    Color fill = Color::black();
    Color stroke = Color::black();
    double alpha = 1;
  };
  void setSource(const Color& c);

  cairo_t* cr_;
  std::vector<State> states_;
  bool painted_ = false;
};

}  // namespace platform

#endif  // PLATFORM_RENDER_INTERNAL_CAIROGRAPHICSCONTEXT_H_
