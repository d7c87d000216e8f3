#ifndef PLATFORM_UI_TOAST_H_
#define PLATFORM_UI_TOAST_H_
// The toast mechanism: a transient content view that appears over a window,
// stays, and fades out on the dispatch clock (View animations, touches
// allowed while it fades), then leaves the tree. The caller's view decides
// the look; this is the timing and the placement.
//
// The default timing is the channel's message toast: shown at once (no fade
// in), then its alpha animated to 0 over 2 s after a delay of 0.3 s with the
// default ease-in-out curve, then removed.
#include "platform/dispatch/Clock.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class View;
class Window;

struct ToastTiming {
  Duration fadeIn{};
  Duration stay = std::chrono::milliseconds(300);
  Duration fadeOut = std::chrono::seconds(2);
};

class Toast {
 public:
  using Timing = ToastTiming;
  enum class Stacking {
    // A toast still showing from an earlier call is removed at once.
    ReplaceCurrent,
    // Toasts are independent and may overlap.
    Overlap,
  };

  // Shows `content` centred over the top window and removes it at the end;
  // a new toast replaces one still showing.
  static void show(std::shared_ptr<View> content, Timing timing = {});
  // Shows `content` in `superview` at the frame the caller gave it.
  static void showIn(const std::shared_ptr<View>& superview, std::shared_ptr<View> content,
                     Timing timing = {}, Stacking stacking = Stacking::Overlap);
  // The toast of the last replacing call while it shows, else nullptr.
  static std::shared_ptr<View> current();
  // The window overlays go on: the key window when it covers the screen,
  // is visible and opaque; else the last window (front first) that does;
  // else the key window (possibly none).
  static std::shared_ptr<Window> topWindow();
};

}  // namespace platform

#endif  // PLATFORM_UI_TOAST_H_
