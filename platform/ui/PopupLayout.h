#ifndef PLATFORM_UI_POPUPLAYOUT_H_
#define PLATFORM_UI_POPUPLAYOUT_H_
// What every pop-up of both SDKs shares: the design scale of the current
// status-bar orientation, the dimming cover a pop-up lies on, the window it
// is shown over, and removal on a later main-queue turn. Main queue only.
#include <functional>
#include <initializer_list>
#include <memory>

#include "platform/ui/DesignScale.h"
#include "platform/ui/Geometry.h"

namespace platform {

class Button;
class View;
class Window;

namespace popup {

// True while the status bar is landscape left or right.
bool isLandscape();
// The design canvas of the status bar's orientation now.
DesignOrientation orientation();
// Design units to points: scaleForLandscape while the status bar is
// landscape, scaleForPortrait otherwise.
double scaled(double designUnits);
Rect scaled(const Rect& design);

// The key window, or nothing.
std::shared_ptr<Window> keyWindow();

// How a cover tints what lies under its blur.
enum class CoverTint {
  Dimmed,  // black at the single-precision alpha 0.3
  Clear,   // no colour of its own: only the blur darkens
};

// A button without action, as large as `bounds`, tinted as `tint` says and
// holding a dark blur view of alpha 0.5 over its whole frame.
std::shared_ptr<Button> makeCover(const Rect& bounds, CoverTint tint = CoverTint::Dimmed);

// Removes `views` from their superviews on a later turn of the main queue,
// then runs `didRemove`. Closing from inside a tap handler thus never tears
// down the view whose handler is running; the views live until then.
void removeOnLaterTurn(std::initializer_list<std::shared_ptr<View>> views,
                       std::function<void()> didRemove = {});

}  // namespace popup
}  // namespace platform

#endif  // PLATFORM_UI_POPUPLAYOUT_H_
