/*
 * Draws a fixed-size switch from its state and optional colours, and flips that state when a touch
 * ends inside it. A touch goes through setOn like a call from code does, and endTracking alone
 * adds the ValueChanged action.
 */
#include "platform/ui/Switch.h"

#include "platform/ui/GraphicsContext.h"

namespace platform {

namespace {
constexpr Color kOnGreen = Color::rgb255(52, 199, 89);
constexpr Color kOffBorder = Color::rgb255(229, 229, 234);
}  // namespace

Switch::Switch() : Switch(Rect{0, 0, kSize.width, kSize.height}) {}

// Only the origin of the given frame is used; its size is replaced by kSize.
Switch::Switch(const Rect& frame) : Control(Rect{frame.origin, kSize}) {}

void Switch::setOn(bool on, bool /*animated*/) {
  if (on_ == on) return;
  on_ = on;
  setNeedsDisplay();
}

void Switch::setOnTintColor(std::optional<Color> c) {
  onTint_ = c;
  setNeedsDisplay();
}

void Switch::setThumbTintColor(std::optional<Color> c) {
  thumbTint_ = c;
  setNeedsDisplay();
}

Size Switch::sizeThatFits(Size) const {
  return kSize;
}

void Switch::endTracking(const Touch&) {
  if (!isTouchInside()) return;
  // The state changes before the action goes out, so a listener that reads isOn sees the new
  // value.
  setOn(!on_, true);
  sendActions(ControlEvents::ValueChanged);
}

void Switch::draw(GraphicsContext& context, const Rect&) const {
  const Rect track = bounds();
  const double radius = track.height() / 2;
  context.beginPath();
  context.addRoundedRect({track, RectCorner::All, {radius, radius}});
  if (on_) {
    context.setFillColor(onTint_.value_or(kOnGreen));
    context.fillPath();
  } else {
    context.setFillColor(Color::white());
    context.fillPath();
    context.beginPath();
    // Inset by 1, the 2 point line covers the outer 2 points of the track and does not spill over
    // its edge.
    context.addRoundedRect({track.insetBy(1, 1), RectCorner::All, {radius - 1, radius - 1}});
    context.setStrokeColor(kOffBorder);
    context.setLineWidth(2);
    context.strokePath();
  }
  // A 31 point track gives a 27 point thumb with a 2 point margin: x is 2 when off and 51 - 2 - 27
  // = 22 when on.
  const double d = track.height() - 4;
  const double x = on_ ? track.maxX() - 2 - d : track.minX() + 2;
  context.beginPath();
  context.addEllipse({x, track.minY() + 2, d, d});
  context.setFillColor(thumbTint_.value_or(Color::white()));
  context.fillPath();
  context.beginPath();
  context.addEllipse({x, track.minY() + 2, d, d});
  context.setStrokeColor(Color::black().withAlpha(0.1));
  context.setLineWidth(0.5);
  context.strokePath();
}

}  // namespace platform
