#ifndef PLATFORM_UI_DESIGNSCALE_H_
#define PLATFORM_UI_DESIGNSCALE_H_
// The design canvas of the activity windows: 667 x 375 design units for
// landscape views and 375 x 667 for portrait ones. These turn design units
// into points for the main screen as it is at the moment of the call (its
// bounds follow the interface orientation), and place a window's centred
// box of the canvas's aspect. Nothing is cached.
#include "platform/ui/Geometry.h"

namespace platform {

// The canvas's long side over its short side (667 / 375).
inline constexpr double kDesignAspect = 667.0 / 375.0;

// Which canvas a view is laid out on.
enum class DesignOrientation { Landscape, Portrait };

// Design units to points for a landscape view: by the height when the
// screen is wider than 1.7 : 1, else by the width.
double scaleForLandscape(double designUnits);
// The same for a portrait view, with width and height exchanged.
double scaleForPortrait(double designUnits);

// Design units to points on the given canvas: a twin's layout table holds
// its frames in design units and turns them into points with these.
double designScale(DesignOrientation orientation, double designUnits);
Rect designRect(DesignOrientation orientation, const Rect& designUnits);

// The window's frame in the host window's coordinates: the largest box of
// the canvas's aspect that the rule fits, centred.
Rect windowBoxForLandscape();
Rect windowBoxForPortrait();

}  // namespace platform

#endif  // PLATFORM_UI_DESIGNSCALE_H_
