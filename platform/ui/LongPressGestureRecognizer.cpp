/*
 * Turns a held touch into a press by running a one-shot timer on the main queue against movement
 * and lifting. The timer takes the state from Possible to Began, while moving too far or lifting
 * early cancels it and fails the gesture. touchesBegan stores the window point that touchesMoved
 * measures from, and cancelling or resetting also stops a pending timer.
 */
#include "platform/ui/LongPressGestureRecognizer.h"

#include "platform/dispatch/MainQueue.h"

#include <chrono>
#include <cmath>

namespace platform {

void LongPressGestureRecognizer::touchesBegan(const TouchSet& touches) {
  GestureRecognizer::touchesBegan(touches);
  if (!lastTouch_) return;
  startInWindow_ = lastTouch_->locationInWindow;
  pressTimer_.start(
      mainQueue(),
      std::chrono::duration_cast<Duration>(std::chrono::duration<double>(minimumPressDuration_)),
      [this] {
        if (state() == GestureRecognizerState::Possible) setState(GestureRecognizerState::Began);
      });
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet& touches) {
  GestureRecognizer::touchesMoved(touches);
  if (!lastTouch_) return;
  if (state() == GestureRecognizerState::Possible) {
    const Point p = lastTouch_->locationInWindow;
    // The distance is a straight line from the start, not from the previous move: with the default
    // 10, a shift of (6, 8) gives exactly 10 and passes, while (8, 8) gives about 11.3 and fails.
    if (std::hypot(p.x - startInWindow_.x, p.y - startInWindow_.y) > allowableMovement_) {
      pressTimer_.cancel();
      setState(GestureRecognizerState::Failed);
    }
  } else if (state() == GestureRecognizerState::Began ||
             state() == GestureRecognizerState::Changed) {
    setState(GestureRecognizerState::Changed);
  }
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet& touches) {
  GestureRecognizer::touchesEnded(touches);
  pressTimer_.cancel();
  if (state() == GestureRecognizerState::Began || state() == GestureRecognizerState::Changed)
    setState(GestureRecognizerState::Ended);
  else if (state() == GestureRecognizerState::Possible)
    setState(GestureRecognizerState::Failed);
}

void LongPressGestureRecognizer::touchesCancelled(const TouchSet& touches) {
  pressTimer_.cancel();
  GestureRecognizer::touchesCancelled(touches);
}

void LongPressGestureRecognizer::reset() {
  GestureRecognizer::reset();
  pressTimer_.cancel();
}

}  // namespace platform
