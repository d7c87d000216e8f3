#ifndef PLATFORM_RENDER_INTERNAL_VIEWDRAWING_H_
#define PLATFORM_RENDER_INTERNAL_VIEWDRAWING_H_
// What decides whether and where a view draws, shared by the renderer and
// the drawing that redraws only what changed (private to platform/render).
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Below this a view is invisible (and takes no touches either).
inline constexpr double kMinimumDrawnAlpha = 0.004;

inline bool isDrawable(const View& view, const PresentationValues& p) {
  return !view.isHidden() && p.alpha > kMinimumDrawnAlpha && std::isfinite(p.position.x) &&
         std::isfinite(p.position.y);
}

// A layer that clips to its bounds clips its own shadow away too.
inline bool hasShadow(const View& view, const PresentationValues& p) {
  return p.shadowOpacity > 0 && !view.shadow().color.isClear() && !view.masksToBounds();
}

// How far a shadow reaches beyond its caster.
inline double shadowReach(const Shadow& s) {
  return std::max(0.0, s.radius) * 3 + std::abs(s.offset.width) + std::abs(s.offset.height) + 1;
}

}  // namespace platform

#endif  // PLATFORM_RENDER_INTERNAL_VIEWDRAWING_H_
