/*
 * Runs the state machine that gestures share: it keeps the latest touch, moves between states and
 * calls the registered actions. The touch handlers here store the first touch of a set, and of
 * them just touchesCancelled changes the state, so recognizing is left to subclasses that call
 * setState. There a start can be turned into Failed; otherwise the window is told and then the
 * actions run. reset goes back to Possible and leaves the stored touch in place.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform {

GestureRecognizer::GestureRecognizer(Action action) {
  addTarget(std::move(action));
}

GestureRecognizer::~GestureRecognizer() = default;

GestureRecognizer::ActionId GestureRecognizer::addTarget(Action action) {
  const ActionId id = nextId_++;
  // An empty action uses up an id but is not stored, so removing that id later changes nothing.
  if (action) targets_.push_back({id, std::move(action)});
  return id;
}

void GestureRecognizer::removeTarget(ActionId id) {
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                [id](const Target& t) { return t.id == id; }),
                 targets_.end());
}

void GestureRecognizer::removeAllTargets() {
  targets_.clear();
}

void GestureRecognizer::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled) {
    // Cancelling has to come before the reset: the actions then see Cancelled, while reset alone
    // would return to Possible without running them.
    if (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed)
      setState(GestureRecognizerState::Cancelled);
    reset();
  }
}

Point GestureRecognizer::locationInView(const View* v) const {
  if (!lastTouch_) return {};
  return lastTouch_->locationInView(v);
}

// Answers 0 or 1, since a single touch is kept. An ended touch counts as 0 but still gives a
// location.
size_t GestureRecognizer::numberOfTouches() const {
  if (!lastTouch_) return 0;
  const bool down =
      lastTouch_->phase != TouchPhase::Ended && lastTouch_->phase != TouchPhase::Cancelled;
  return down ? 1 : 0;
}

void GestureRecognizer::touchesBegan(const TouchSet& touches) {
  if (!touches.empty()) lastTouch_ = touches.front();
}

void GestureRecognizer::touchesMoved(const TouchSet& touches) {
  if (!touches.empty()) lastTouch_ = touches.front();
}

void GestureRecognizer::touchesEnded(const TouchSet& touches) {
  if (!touches.empty()) lastTouch_ = touches.front();
}

void GestureRecognizer::touchesCancelled(const TouchSet& touches) {
  if (!touches.empty()) lastTouch_ = touches.front();
  if (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed)
    setState(GestureRecognizerState::Cancelled);
  else if (state_ == GestureRecognizerState::Possible)
    setState(GestureRecognizerState::Failed);
}

void GestureRecognizer::reset() {
  state_ = GestureRecognizerState::Possible;
}

bool GestureRecognizer::isFinished() const {
  return state_ == GestureRecognizerState::Ended || state_ == GestureRecognizerState::Cancelled ||
         state_ == GestureRecognizerState::Failed;
}

void GestureRecognizer::setState(GestureRecognizerState state) {
  // Recognizing means leaving Possible for Began or directly for Ended. Going on from Began to
  // Changed or Ended skips the checks below, so the delegate is asked at the start of a gesture.
  const bool recognizing =
      state_ == GestureRecognizerState::Possible &&
      (state == GestureRecognizerState::Began || state == GestureRecognizerState::Ended);
  if (recognizing) {
    if (!enabled_) {
      state_ = GestureRecognizerState::Failed;
      return;
    }
    if (auto d = delegate_.lock(); d && !d->gestureRecognizerShouldBegin(*this)) {
      state_ = GestureRecognizerState::Failed;
      return;
    }
  }
  state_ = state;
  // Keep ourselves and our view alive through the actions, which may
  // remove either.
  const auto self = weak_from_this().lock();
  std::shared_ptr<View> view = view_ ? view_->weak_from_this().lock() : nullptr;
  if (recognizing && view) {
    if (auto window = view->window()) window->gestureDidRecognize(*this);
  }
  if (state == GestureRecognizerState::Began || state == GestureRecognizerState::Changed ||
      state == GestureRecognizerState::Ended || state == GestureRecognizerState::Cancelled) {
    // Iterates over a copy because an action may add or remove targets, which would invalidate the
    // iterators. A target removed by an earlier action therefore still runs for this state.
    const auto targets = targets_;
    for (const auto& t : targets) t.action(*this);
  }
}

}  // namespace platform
