/*
 * Holds a path with its paint settings and turns them into fill and stroke calls when the view is
 * drawn. Setters store a value and mark the view for redisplay, without comparing it to the old
 * one; nothing is painted until draw reads the stored state.
 */
#include "platform/ui/ShapeView.h"

#include <algorithm>

namespace platform {

ShapeView::ShapeView() : ShapeView(Rect()) {}

ShapeView::ShapeView(const Rect& frame) : View(frame) {}

void ShapeView::setPath(BezierPath path) {
  path_ = std::move(path);
  setNeedsDisplay();
}

void ShapeView::setFillColor(std::optional<Color> color) {
  fillColor_ = color;
  setNeedsDisplay();
}

void ShapeView::setStrokeColor(std::optional<Color> color) {
  strokeColor_ = color;
  setNeedsDisplay();
}

void ShapeView::setLineWidth(double width) {
  lineWidth_ = std::max(0.0, width);
  setNeedsDisplay();
}

void ShapeView::setLineCap(LineCap cap) {
  lineCap_ = cap;
  setNeedsDisplay();
}

void ShapeView::setLineJoin(LineJoin join) {
  lineJoin_ = join;
  setNeedsDisplay();
}

void ShapeView::setLineDashPattern(std::vector<double> pattern) {
  dashPattern_ = std::move(pattern);
  setNeedsDisplay();
}

void ShapeView::setStrokeStart(double value) {
  strokeStart_ = std::clamp(value, 0.0, 1.0);
  setNeedsDisplay();
}

void ShapeView::setStrokeEnd(double value) {
  strokeEnd_ = std::clamp(value, 0.0, 1.0);
  setNeedsDisplay();
}

void ShapeView::draw(GraphicsContext& context, const Rect&) const {
  if (path_.isEmpty()) return;
  if (fillColor_ && !fillColor_->isClear()) {
    context.beginPath();
    path_.addTo(context);
    context.setFillColor(*fillColor_);
    context.fillPath();
  }
  if (!strokeColor_ || strokeColor_->isClear() || lineWidth_ <= 0 || strokeEnd_ <= strokeStart_)
    return;
  context.beginPath();
  // The full range adds the path itself. A part, such as 0.25 to 0.75, comes from trimmed as point
  // lists, each begun with its own moveTo so that separate pieces are not joined.
  if (strokeStart_ <= 0 && strokeEnd_ >= 1) {
    path_.addTo(context);
  } else {
    for (const auto& line : path_.trimmed(strokeStart_, strokeEnd_)) {
      context.moveTo(line.front());
      for (size_t i = 1; i < line.size(); ++i) context.lineTo(line[i]);
    }
  }
  context.setStrokeColor(*strokeColor_);
  context.setLineWidth(lineWidth_);
  context.setLineCap(lineCap_);
  context.setLineJoin(lineJoin_);
  context.setLineDash(0, dashPattern_);
  context.strokePath();
}

}  // namespace platform
