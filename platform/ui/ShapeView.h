#ifndef PLATFORM_UI_SHAPEVIEW_H_
#define PLATFORM_UI_SHAPEVIEW_H_
// A view whose content is a shape layer: a path filled and stroked, with
// strokeStart and strokeEnd choosing the part of the path that is stroked
// (what progress rings and bars animate). Defaults as the platform's shape
// layer: black fill, no stroke, line width 1.
#include "platform/ui/BezierPath.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/View.h"

#include <optional>
#include <vector>

namespace platform {

class ShapeView : public View {
 public:
  ShapeView();
  explicit ShapeView(const Rect& frame);

  const BezierPath& path() const { return path_; }
  void setPath(BezierPath path);
  // No fill when unset.
  const std::optional<Color>& fillColor() const { return fillColor_; }
  void setFillColor(std::optional<Color> color);
  // No stroke when unset.
  const std::optional<Color>& strokeColor() const { return strokeColor_; }
  void setStrokeColor(std::optional<Color> color);
  double lineWidth() const { return lineWidth_; }
  void setLineWidth(double width);
  LineCap lineCap() const { return lineCap_; }
  void setLineCap(LineCap cap);
  LineJoin lineJoin() const { return lineJoin_; }
  void setLineJoin(LineJoin join);
  const std::vector<double>& lineDashPattern() const { return dashPattern_; }
  void setLineDashPattern(std::vector<double> pattern);
  // Fractions of the path's length, 0..1.
  double strokeStart() const { return strokeStart_; }
  void setStrokeStart(double value);
  double strokeEnd() const { return strokeEnd_; }
  void setStrokeEnd(double value);

  // Fills the path, then strokes its part between strokeStart and strokeEnd.
  void draw(GraphicsContext& context, const Rect& rect) const override;

 private:
  BezierPath path_;
  std::optional<Color> fillColor_ = Color::black();
  std::optional<Color> strokeColor_;
  double lineWidth_ = 1;
  LineCap lineCap_ = LineCap::Butt;
  LineJoin lineJoin_ = LineJoin::Miter;
  std::vector<double> dashPattern_;
  double strokeStart_ = 0;
  double strokeEnd_ = 1;
};

}  // namespace platform

#endif  // PLATFORM_UI_SHAPEVIEW_H_
