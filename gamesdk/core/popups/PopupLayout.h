#pragma once
// What the core's pop-ups share: the design scale of the current status-bar
// orientation, the full-window dimming cover they lie on, and the window
// they are shown over. Main queue only.
#include <memory>

#include "platform/ui/Geometry.h"

namespace platform {
class Button;
class Window;
}  // namespace platform

namespace gamesdk::popup_layout {

// True while the status bar is landscape left or right.
bool isLandscape();
// Design points to points: scaleForLandscape while the status bar is
// landscape, scaleForPortrait otherwise.
double scaled(double designPoints);
platform::Rect scaled(const platform::Rect& design);

// The key window, or nothing.
std::shared_ptr<platform::Window> keyWindow();

// A button without action, black at the single-precision alpha 0.3, as large
// as `bounds`, holding a dark blur view of alpha 0.5 over its whole frame.
std::shared_ptr<platform::Button> makeCover(const platform::Rect& bounds);

}  // namespace gamesdk::popup_layout
