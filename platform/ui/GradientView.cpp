/*
 * Paints a linear gradient across the view's bounds and can compute the colour at a given point of
 * its line. The setters store their value and ask for a redraw. draw and colorAt both ignore
 * locations whose count differs from that of the colours, which keeps the computed colours in step
 * with the painted ones.
 */
#include "platform/ui/GradientView.h"

#include <algorithm>

namespace platform {

GradientView::GradientView() : GradientView(Rect()) {}

GradientView::GradientView(const Rect& frame) : View(frame) {}

void GradientView::setColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  setNeedsDisplay();
}

void GradientView::setLocations(std::vector<double> locations) {
  locations_ = std::move(locations);
  setNeedsDisplay();
}

void GradientView::setStartPoint(Point p) {
  startPoint_ = p;
  setNeedsDisplay();
}

void GradientView::setEndPoint(Point p) {
  endPoint_ = p;
  setNeedsDisplay();
}

// Unit coordinates scale with the bounds: in a 200 by 100 view at origin 0, the point (0.5, 0)
// becomes (100, 0).
Point GradientView::startInBounds() const {
  const Rect& b = bounds();
  return Point(b.x() + startPoint_.x * b.width(), b.y() + startPoint_.y * b.height());
}

Point GradientView::endInBounds() const {
  const Rect& b = bounds();
  return Point(b.x() + endPoint_.x * b.width(), b.y() + endPoint_.y * b.height());
}

Color GradientView::colorAt(double t) const {
  if (colors_.empty()) return Color::clear();
  if (colors_.size() == 1) return colors_.front();
  std::vector<double> stops = locations_;
  // Spreads the stops evenly: three colours get 0, 0.5 and 1. A single colour has returned above,
  // so the divisor is not zero.
  if (stops.size() != colors_.size()) {
    stops.clear();
    for (size_t i = 0; i < colors_.size(); ++i)
      stops.push_back(static_cast<double>(i) / (colors_.size() - 1));
  }
  if (t <= stops.front()) return colors_.front();
  for (size_t i = 1; i < stops.size(); ++i) {
    // The first stop at or beyond t ends the segment. With stops 0, 0.5 and 1, t = 0.25 lies
    // halfway between the first two colours.
    if (t <= stops[i]) {
      const double span = stops[i] - stops[i - 1];
      return Color::mix(colors_[i - 1], colors_[i], span > 0 ? (t - stops[i - 1]) / span : 1);
    }
  }
  return colors_.back();
}

void GradientView::draw(GraphicsContext& context, const Rect&) const {
  if (colors_.empty()) return;
  context.save();
  context.clipToRect(bounds());
  // An empty list makes the context spread the colours evenly, as colorAt does.
  const std::vector<double> locations =
      locations_.size() == colors_.size() ? locations_ : std::vector<double>{};
  context.drawLinearGradient(colors_, locations, startInBounds(), endInBounds());
  context.restore();
}

}  // namespace platform
