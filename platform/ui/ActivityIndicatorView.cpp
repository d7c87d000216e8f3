/*
 * Draws a still ring of fading spokes and leaves the turning to a layer animation, so draw does
 * not depend on time. animating_ makes a repeated start or stop do nothing, and together with
 * hidesWhenStopped_ it decides whether the view is hidden. Size and default colour follow style_;
 * a colour that was set explicitly wins over the style's.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr int kSpokes = 12;
constexpr const char* kSpinKey = "spin";

bool isLarge(ActivityIndicatorViewStyle s) {
  return s == ActivityIndicatorViewStyle::WhiteLarge || s == ActivityIndicatorViewStyle::Large;
}
}  // namespace

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style) : style_(style) {
  const Size s = sizeThatFits({});
  setFrame({0, 0, s.width, s.height});
  setHidden(true);
}

ActivityIndicatorView::ActivityIndicatorView(const Rect& frame)
    : View(frame), style_(ActivityIndicatorViewStyle::White) {
  setHidden(true);
}

void ActivityIndicatorView::setStyle(ActivityIndicatorViewStyle style) {
  style_ = style;
  setNeedsDisplay();
}

Color ActivityIndicatorView::color() const {
  if (color_) return *color_;
  if (style_ == ActivityIndicatorViewStyle::Gray || style_ == ActivityIndicatorViewStyle::Medium ||
      style_ == ActivityIndicatorViewStyle::Large)
    return Color::gray();
  return Color::white();
}

void ActivityIndicatorView::setColor(std::optional<Color> c) {
  color_ = c;
  setNeedsDisplay();
}

void ActivityIndicatorView::startAnimating() {
  if (animating_) return;
  animating_ = true;
  setHidden(false);
  KeyframeAnimation spin("transform.rotation.z");
  // Thirteen angles from 0 to a full turn, 30 degrees apart. As that is also the angle between two
  // spokes, a step puts spokes where spokes were, and only the fading appears to move.
  for (int i = 0; i <= kSpokes; ++i) spin.values.push_back(2 * kPi * i / kSpokes);
  spin.calculationMode = KeyframeAnimation::CalculationMode::Discrete;
  spin.duration = 1.0;
  spin.repeatCount = Animation::kRepeatForever;
  addAnimation(spin, kSpinKey);
}

void ActivityIndicatorView::stopAnimating() {
  if (!animating_) return;
  animating_ = false;
  removeAnimation(kSpinKey);
  if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool on) {
  hidesWhenStopped_ = on;
  // While spinning, only the flag changes, and stopAnimating reads it later.
  if (!animating_) setHidden(on);
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
  const double side = isLarge(style_) ? 37 : 20;
  return {side, side};
}

void ActivityIndicatorView::draw(GraphicsContext& context, const Rect&) const {
  const Rect b = bounds();
  const double radius = std::min(b.width(), b.height()) / 2;
  const Point c = b.center();
  const Color base = color();
  context.setLineCap(LineCap::Round);
  context.setLineWidth(std::max(1.5, radius * 0.18));
  for (int i = 0; i < kSpokes; ++i) {
    // The quarter turn taken off puts spoke 0 at the top. Alpha is scaled by 1.0 there, by about
    // 0.27 for spoke 1 and by about 0.93 for spoke 11, so the jump from faint to strong lies
    // between spokes 0 and 1.
    const double angle = 2 * kPi * i / kSpokes - kPi / 2;
    const double dx = std::cos(angle), dy = std::sin(angle);
    context.beginPath();
    context.moveTo({c.x + dx * radius * 0.45, c.y + dy * radius * 0.45});
    context.lineTo({c.x + dx * radius * 0.9, c.y + dy * radius * 0.9});
    // The spoke at the top is strongest, fading round the circle.
    context.setStrokeColor(
        base.withAlpha(base.a * (1.0 - 0.8 * ((kSpokes - i) % kSpokes) / kSpokes)));
    context.strokePath();
  }
}

}  // namespace platform
