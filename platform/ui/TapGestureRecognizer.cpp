/*
 * Counts touches that end while the state is still Possible: enough of them end the gesture, fewer
 * start a timer that fails it. The next touch stops that timer, and straying too far from a
 * touch's start fails the gesture at once. reset() clears the count for the next attempt.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include "platform/dispatch/MainQueue.h"

#include <chrono>
#include <cmath>

namespace platform {

namespace {
double distance(Point a, Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

void TapGestureRecognizer::touchesBegan(const TouchSet& touches) {
  GestureRecognizer::touchesBegan(touches);
  nextTapTimer_.cancel();
  // Each tap is measured from its own start, not from the first tap's.
  if (lastTouch_) startInWindow_ = lastTouch_->locationInWindow;
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches) {
  GestureRecognizer::touchesMoved(touches);
  if (state() == GestureRecognizerState::Possible && lastTouch_ &&
      distance(lastTouch_->locationInWindow, startInWindow_) > kAllowableMovement)
    setState(GestureRecognizerState::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches) {
  GestureRecognizer::touchesEnded(touches);
  if (state() != GestureRecognizerState::Possible) return;
  // With two taps required, the first makes tapsSeen_ 1 and starts the timer; the second makes it
  // 2 and sets Ended.
  if (++tapsSeen_ >= tapsRequired_) {
    setState(GestureRecognizerState::Ended);
    return;
  }
  // Wait for the next tap; give up when it does not come in time.
  nextTapTimer_.start(
      mainQueue(),
      std::chrono::duration_cast<Duration>(std::chrono::duration<double>(kMaximumTapInterval)),
      [this] {
        if (state() == GestureRecognizerState::Possible) setState(GestureRecognizerState::Failed);
        reset();
      });
}

void TapGestureRecognizer::touchesCancelled(const TouchSet& touches) {
  nextTapTimer_.cancel();
  GestureRecognizer::touchesCancelled(touches);
}

void TapGestureRecognizer::reset() {
  GestureRecognizer::reset();
  tapsSeen_ = 0;
  nextTapTimer_.cancel();
}

}  // namespace platform
