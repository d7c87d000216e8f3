/*
 * Turns design units into points with one factor for both axes, picked from the main screen's
 * current aspect, and computes the centred box of the canvas. The box functions test the same
 * ratio as the scale functions, so a box is the canvas at that scale; change the tests together.
 */
#include "platform/ui/DesignScale.h"

#include "platform/ui/Screen.h"

namespace platform {
namespace {

// The screen's aspect must be strictly greater than this for the short side
// to set the scale.
constexpr double kWideRatio = 1.7;

Size screenSize() {
  return Screen::main().bounds().size;
}

}  // namespace

double scaleForLandscape(double designUnits) {
  const auto [w, h] = screenSize();
  // At 812 x 375 the ratio is about 2.17, so the height decides and the factor is 1. At 1024 x 768
  // it is about 1.33, so the width decides: 1024 / 667, about 1.54.
  const double factor = w / h > kWideRatio ? h / 375 : w / 667;
  return designUnits * factor;
}

double scaleForPortrait(double designUnits) {
  const auto [w, h] = screenSize();
  const double factor = h / w > kWideRatio ? w / 375 : h / 667;
  return designUnits * factor;
}

double designScale(DesignOrientation orientation, double designUnits) {
  return orientation == DesignOrientation::Portrait ? scaleForPortrait(designUnits)
                                                    : scaleForLandscape(designUnits);
}

Rect designRect(DesignOrientation orientation, const Rect& designUnits) {
  return {designScale(orientation, designUnits.origin.x),
          designScale(orientation, designUnits.origin.y),
          designScale(orientation, designUnits.size.width),
          designScale(orientation, designUnits.size.height)};
}

Rect windowBoxForLandscape() {
  const auto [w, h] = screenSize();
  // At 812 x 375 the box is 667 wide and starts at x = 72.5.
  if (w / h > kWideRatio) return {(w - h * kDesignAspect) / 2, 0, h * kDesignAspect, h};
  return {0, (h - w / kDesignAspect) / 2, w, w / kDesignAspect};
}

Rect windowBoxForPortrait() {
  const auto [w, h] = screenSize();
  if (h / w > kWideRatio) return {0, (h - w * kDesignAspect) / 2, w, w * kDesignAspect};
  // The scale calls take their height branch here too, so the width equals h / kDesignAspect, as
  // the centring assumes, and the height equals h.
  return {(w - h / kDesignAspect) / 2, 0, scaleForPortrait(375), scaleForPortrait(667)};
}

}  // namespace platform
