/*
 * Turns a touch into drag states, a translation and a velocity. Points are kept in window
 * coordinates and converted to a view's axes only when asked, so a view that follows the finger
 * does not shift them. The began, moved and ended handlers let the base class run first, then work
 * from lastTouch_ and state().
 */
#include "platform/ui/PanGestureRecognizer.h"

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <chrono>
#include <cmath>

namespace platform {

namespace {

// A vector in window coordinates, in the axes of `v`.
Point vectorInView(Point vector, const View* v, const std::shared_ptr<Window>& window) {
  if (!v) return vector;
  // Converting both ends and subtracting cancels the view's position. For an unscaled view at (20,
  // 50), the vector (10, 0) gives (-10, -50) - (-20, -50) = (10, 0).
  const Point a = v->convertPointFrom({0, 0}, window.get());
  const Point b = v->convertPointFrom(vector, window.get());
  return b - a;
}

Point vectorFromView(Point vector, const View* v, const std::shared_ptr<Window>& window) {
  if (!v) return vector;
  const Point a = v->convertPoint({0, 0}, window.get());
  const Point b = v->convertPoint(vector, window.get());
  return b - a;
}

}  // namespace

Point PanGestureRecognizer::translationInView(const View* v) const {
  if (!lastTouch_) return {};
  return vectorInView(lastTouch_->locationInWindow - originInWindow_, v, lastTouch_->window.lock());
}

void PanGestureRecognizer::setTranslation(Point translation, const View* v) {
  if (!lastTouch_) return;
  // Moves the origin so that translationInView answers the given value: with the touch at x 150, a
  // translation of 30 puts the origin at 120. startInWindow_ stays, so the distance needed to
  // begin is unaffected.
  originInWindow_ =
      lastTouch_->locationInWindow - vectorFromView(translation, v, lastTouch_->window.lock());
}

Point PanGestureRecognizer::velocityInView(const View* v) const {
  if (samples_.size() < 2 || !lastTouch_) return {};
  const Sample& last = samples_.back();
  const Sample* first = &samples_.front();
  // Samples run oldest first, so this finds the oldest within 100 ms of the newest. With times 0,
  // 50, 120 and 200 ms it picks 120, and 40 points moved since then give 40 / 0.08 = 500 per
  // second.
  for (const auto& s : samples_) {
    if (last.time - s.time <= std::chrono::milliseconds(100)) {
      first = &s;
      break;
    }
  }
  const double dt = std::chrono::duration<double>(last.time - first->time).count();
  // Zero when only the newest sample is recent enough, as after a pause, or when the timestamps
  // are equal; dividing would fail.
  if (dt <= 0) return {};
  const Point perSecond{(last.location.x - first->location.x) / dt,
                        (last.location.y - first->location.y) / dt};
  return vectorInView(perSecond, v, lastTouch_->window.lock());
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches) {
  GestureRecognizer::touchesBegan(touches);
  if (!lastTouch_) return;
  startInWindow_ = originInWindow_ = lastTouch_->locationInWindow;
  samples_.clear();
  samples_.push_back({lastTouch_->locationInWindow, lastTouch_->timestamp});
}

void PanGestureRecognizer::touchesMoved(const TouchSet& touches) {
  GestureRecognizer::touchesMoved(touches);
  if (!lastTouch_) return;
  // Recorded while still Possible too, so a velocity can be had as soon as the drag begins.
  samples_.push_back({lastTouch_->locationInWindow, lastTouch_->timestamp});
  while (samples_.size() > 32) samples_.pop_front();
  if (state() == GestureRecognizerState::Possible) {
    const Point p = lastTouch_->locationInWindow;
    // Straight-line distance from the start: a move of (6, 8) is exactly 10 and begins the drag.
    // The translation then already includes those 10 points.
    if (std::hypot(p.x - startInWindow_.x, p.y - startInWindow_.y) >= kHysteresis)
      setState(GestureRecognizerState::Began);
  } else if (state() == GestureRecognizerState::Began ||
             state() == GestureRecognizerState::Changed) {
    setState(GestureRecognizerState::Changed);
  }
}

void PanGestureRecognizer::touchesEnded(const TouchSet& touches) {
  GestureRecognizer::touchesEnded(touches);
  // Lifting before the drag began fails the gesture; other states are left as they are.
  if (state() == GestureRecognizerState::Began || state() == GestureRecognizerState::Changed)
    setState(GestureRecognizerState::Ended);
  else if (state() == GestureRecognizerState::Possible)
    setState(GestureRecognizerState::Failed);
}

void PanGestureRecognizer::touchesCancelled(const TouchSet& touches) {
  GestureRecognizer::touchesCancelled(touches);
}

void PanGestureRecognizer::reset() {
  GestureRecognizer::reset();
  // The stored points can stay, since the next touchesBegan overwrites them before measuring.
  samples_.clear();
}

}  // namespace platform
