/*
 * Turns the touches of a view into control events and runs the actions registered for them, while
 * keeping the enabled, selected and highlighted flags. A touch goes through touchesBegan,
 * touchesMoved and then touchesEnded or touchesCancelled; touchActive_ makes the later handlers do
 * nothing unless a start was accepted. Hooks and actions may drop the last owner of the control,
 * so the handlers hold a shared reference while they run.
 */
#include "platform/ui/Control.h"

#include <algorithm>

namespace platform {

ControlState Control::state() const {
  ControlState s = ControlState::Normal;
  if (highlighted_) s = s | ControlState::Highlighted;
  if (!enabled_) s = s | ControlState::Disabled;
  if (selected_) s = s | ControlState::Selected;
  return s;
}

void Control::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Written directly rather than through setHighlighted, so disabling reports one state change,
  // not two. touchActive_ stays set, which lets touchesEnded still finish the touch.
  if (!enabled) {
    highlighted_ = false;
    tracking_ = false;
  }
  setNeedsDisplay();
  stateDidChange();
}

void Control::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  setNeedsDisplay();
  stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  setNeedsDisplay();
  stateDidChange();
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment a) {
  horizontalAlignment_ = a;
  setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment a) {
  verticalAlignment_ = a;
  setNeedsLayout();
}

Control::ActionId Control::addTarget(ControlEvents events, Action action) {
  // An id is used up even when nothing is stored; removing such an id later matches nothing.
  const ActionId id = nextId_++;
  if (action && events != ControlEvents::None) targets_.push_back({id, events, std::move(action)});
  return id;
}

void Control::removeTarget(ActionId id) {
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                [id](const Target& t) { return t.id == id; }),
                 targets_.end());
}

void Control::removeTargets(ControlEvents events) {
  const auto mask = static_cast<std::uint32_t>(events);
  // Clears the bits first, then drops the entries left with none. An entry for TouchDown and
  // TouchUpInside (1 + 64 = 65) keeps 64 when TouchDown is removed.
  for (auto& t : targets_)
    t.events = static_cast<ControlEvents>(static_cast<std::uint32_t>(t.events) & ~mask);
  targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                [](const Target& t) { return t.events == ControlEvents::None; }),
                 targets_.end());
}

void Control::removeAllTargets() {
  targets_.clear();
}

ControlEvents Control::allControlEvents() const {
  ControlEvents all = ControlEvents::None;
  for (const auto& t : targets_) all = all | t.events;
  return all;
}

void Control::sendActions(ControlEvents events) {
  // An action may remove this control or change the actions.
  const auto keep = weak_from_this().lock();
  // Runs from a copy: an action added meanwhile waits for the next send, and one removed meanwhile
  // still runs in this one.
  const auto targets = targets_;
  for (const auto& t : targets) {
    // One shared bit is enough, and an action runs once per call however many of its bits match.
    if (hasEvent(t.events, events)) t.action(*this);
  }
}

bool Control::beginTracking(const Touch&) {
  return true;
}
bool Control::continueTracking(const Touch&) {
  return true;
}
void Control::endTracking(const Touch&) {}
void Control::cancelTracking() {}

std::shared_ptr<View> Control::hitTest(Point p) {
  // Returning here also keeps the touch from the control's subviews, because the base search is
  // never reached.
  if (!enabled_) return nullptr;
  return View::hitTest(p);
}

void Control::touchesBegan(const TouchSet& touches) {
  if (!enabled_ || touches.empty()) return;
  const auto keep = weak_from_this().lock();
  const Touch& touch = *touches.front();
  touchInside_ = true;
  touchActive_ = true;
  // A false result only turns off the tracking hooks; highlighting and events go on for this
  // touch.
  tracking_ = beginTracking(touch);
  setHighlighted(true);
  sendActions(touch.tapCount > 1 ? ControlEvents::TouchDown | ControlEvents::TouchDownRepeat
                                 : ControlEvents::TouchDown);
}

void Control::touchesMoved(const TouchSet& touches) {
  if (!enabled_ || touches.empty() || !highlightedTouchActive()) return;
  const auto keep = weak_from_this().lock();
  const Touch& touch = *touches.front();
  const bool wasInside = touchInside_;
  touchInside_ = pointInside(touch.locationInView(this));
  setHighlighted(touchInside_);
  // Once this returns false, tracking does not resume until a new touch begins.
  if (tracking_) tracking_ = continueTracking(touch);
  ControlEvents events =
      touchInside_ ? ControlEvents::TouchDragInside : ControlEvents::TouchDragOutside;
  // Crossing the edge adds to the drag event instead of replacing it: leaving sends
  // TouchDragOutside and TouchDragExit (8 + 32 = 40) in one call.
  if (touchInside_ != wasInside)
    events = events | (touchInside_ ? ControlEvents::TouchDragEnter : ControlEvents::TouchDragExit);
  sendActions(events);
}

void Control::touchesEnded(const TouchSet& touches) {
  // Does not check enabled_ here, so a control disabled in mid-touch still clears its touch state;
  // only the actions are held back below.
  if (touches.empty() || !highlightedTouchActive()) return;
  const auto keep = weak_from_this().lock();
  const Touch& touch = *touches.front();
  touchInside_ = pointInside(touch.locationInView(this));
  // Remembered because the flag is cleared before the hook: isTracking() is already false inside
  // endTracking.
  const bool wasTracking = tracking_;
  tracking_ = false;
  touchActive_ = false;
  setHighlighted(false);
  if (wasTracking) endTracking(touch);
  if (enabled_)
    sendActions(touchInside_ ? ControlEvents::TouchUpInside : ControlEvents::TouchUpOutside);
  // Cleared last so that the actions can still read isTouchInside().
  touchInside_ = false;
}

void Control::touchesCancelled(const TouchSet&) {
  if (!highlightedTouchActive()) return;
  const auto keep = weak_from_this().lock();
  const bool wasTracking = tracking_;
  tracking_ = false;
  touchActive_ = false;
  touchInside_ = false;
  setHighlighted(false);
  if (wasTracking) cancelTracking();
  sendActions(ControlEvents::TouchCancel);
}

}  // namespace platform
