/*
 * Converts a touch's stored window positions, current and previous, into a view's coordinates;
 * without a view the window position comes back unchanged.
 */
#include "platform/ui/Touch.h"

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

Point toView(Point inWindow, const std::weak_ptr<Window>& window, const View* v) {
  if (!v) return inWindow;
  auto w = window.lock();
  return v->convertPointFrom(inWindow, w.get());
}

}  // namespace

Point Touch::locationInView(const View* v) const {
  return toView(locationInWindow, window, v);
}

Point Touch::previousLocationInView(const View* v) const {
  return toView(previousLocationInWindow, window, v);
}

}  // namespace platform
