/*
 * Lays a translucent colour chosen by the style over the view's bounds. A style change just asks
 * for a redraw, and draw() then looks the colour up again, so no colour is stored. Content goes
 * into a child view that is made when first asked for and kept from then on.
 */
#include "platform/ui/BlurEffectView.h"

namespace platform {

BlurEffectView::BlurEffectView(BlurEffectStyle style) : BlurEffectView(style, Rect()) {}

BlurEffectView::BlurEffectView(BlurEffectStyle style, const Rect& frame)
    : View(frame), style_(style) {}

void BlurEffectView::setStyle(BlurEffectStyle style) {
  style_ = style;
  setNeedsDisplay();
}

Color BlurEffectView::effectColor() const {
  // Close to how the phone's blur styles look over mid-grey content.
  switch (style_) {
    case BlurEffectStyle::ExtraLight: return Color::fromWhite(0.97, 0.82);
    case BlurEffectStyle::Light: return Color::fromWhite(1.0, 0.3);
    case BlurEffectStyle::Dark: return Color::fromWhite(0.11, 0.73);
    case BlurEffectStyle::Regular: return Color::fromWhite(1.0, 0.3);
    case BlurEffectStyle::Prominent: return Color::fromWhite(0.97, 0.82);
  }
  return Color::clear();
}

std::shared_ptr<View> BlurEffectView::contentView() {
  if (!contentView_) {
    // Placed at the origin of this view's own coordinates, whatever the position of its frame.
    contentView_ = std::make_shared<View>(Rect(Point(), bounds().size));
    contentView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth |
                                      AutoresizingMask::FlexibleHeight);
    addSubview(contentView_);
  }
  return contentView_;
}

void BlurEffectView::draw(GraphicsContext& context, const Rect&) const {
  // Fills the whole bounds, whatever part was asked for.
  context.setFillColor(effectColor());
  context.fillRect(bounds());
}

}  // namespace platform
