#ifndef PLATFORM_UI_TOUCH_H_
#define PLATFORM_UI_TOUCH_H_
// One finger on the screen, as the window delivers it: hit-tested once when
// it begins, then every later phase goes to the same view and to the gesture
// recognizers that saw it begin.
#include "platform/dispatch/Clock.h"
#include "platform/ui/Geometry.h"

#include <memory>
#include <vector>

namespace platform {

class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch {
 public:
  TouchPhase phase = TouchPhase::Began;
  // Window coordinates (the window's bounds).
  Point locationInWindow;
  Point previousLocationInWindow;
  TimePoint timestamp{};
  // Taps in quick succession at about the same place, counted from 1.
  int tapCount = 1;
  std::weak_ptr<Window> window;
  // The view hit when the touch began.
  std::weak_ptr<View> view;

  // In `v`'s bounds coordinates; nullptr answers window coordinates.
  Point locationInView(const View* v) const;
  Point previousLocationInView(const View* v) const;
};

using TouchSet = std::vector<std::shared_ptr<Touch>>;

}  // namespace platform

#endif  // PLATFORM_UI_TOUCH_H_
