/*
 * Turns touch points into calls on views and gesture recognizers, and ties a window's visibility
 * to its root controller's appearance and the key role. sendTouch hit-tests a new touch and
 * gathers its recognizers; deliver passes each phase to them before the hit view, and finishTouch
 * clears up after an end or cancel. One touch is tracked at a time, and gestureDidRecognize lets a
 * recognizer fail its rivals and take the touch from the view.
 */
#include "platform/ui/Window.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {

// Lives as long as the window: finishTouch clears the touch fields, while the tap fields stay to
// be compared with the next touch.
struct Window::TouchTracking {
  std::shared_ptr<Touch> touch;
  std::shared_ptr<View> view;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
  // A recognizer took the touch: the hit view got touchesCancelled.
  bool viewCancelled = false;

  // For counting taps in quick succession.
  bool hasLastTap = false;
  TimePoint lastTapTime{};
  Point lastTapPoint;
  int lastTapCount = 0;
};

namespace {

constexpr double kMultiTapInterval = 0.35;
constexpr double kMultiTapDistance = 10;

// One delegate's yes is enough; with no delegate on either side the two exclude each other.
bool simultaneousAllowed(GestureRecognizer& a, GestureRecognizer& b) {
  if (auto d = a.delegate(); d && d->gestureRecognizerShouldRecognizeSimultaneously(a, b))
    return true;
  if (auto d = b.delegate(); d && d->gestureRecognizerShouldRecognizeSimultaneously(b, a))
    return true;
  return false;
}

// A control's own tap wins over single-tap recognizers of its ancestors.
bool controlKeepsTap(const View& hit, const GestureRecognizer& recognizer) {
  if (!dynamic_cast<const Control*>(&hit)) return false;
  auto* tap = dynamic_cast<const TapGestureRecognizer*>(&recognizer);
  // With a button inside a tappable panel, the panel's single-tap recognizer is left out, but its
  // double-tap recognizer and those on the button itself still take part.
  return tap && tap->numberOfTapsRequired() == 1 && recognizer.view() != &hit;
}

}  // namespace

Window::Window() : Window(Screen::main().bounds()) {}

Window::Window(const Rect& frame) : View(frame), tracking_(std::make_unique<TouchTracking>()) {
  View::setHidden(true);
  // The application is given a raw pointer, which the destructor must withdraw.
  Application::shared().registerWindow(this);
}

Window::~Window() {
  Application::shared().unregisterWindow(this);
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  PLATFORM_ASSERT_MAIN_THREAD();
  if (controller == rootViewController_) return;
  const auto old = rootViewController_;
  const bool visible = isVisible();
  if (old) {
    if (visible) old->beginAppearanceTransition(false, false);
    // viewIfLoaded avoids loading a view just to remove it, and the superview check spares one
    // that has moved elsewhere.
    if (auto v = old->viewIfLoaded(); v && v->superview() == this) v->removeFromSuperview();
    if (visible) old->endAppearanceTransition();
  }
  rootViewController_ = std::move(controller);
  if (rootViewController_) {
    const auto& v = rootViewController_->view();
    v->setFrame(bounds());
    v->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    insertSubview(v, 0);
    if (visible) {
      rootViewController_->beginAppearanceTransition(true, false);
      rootViewController_->endAppearanceTransition();
    }
  }
}

bool Window::isKeyWindow() const {
  return Application::shared().keyWindow().get() == this;
}

void Window::makeKeyWindow() {
  Application::shared().setKeyWindow(this);
}

void Window::makeKeyAndVisible() {
  makeKeyWindow();
  setHidden(false);
}

void Window::setHidden(bool hidden) {
  const bool wasHidden = isHidden();
  if (hidden == wasHidden) return;
  // The callbacks below may release the last outside reference to this window, so one is held
  // until the method ends.
  const auto keep = weak_from_this().lock();
  if (hidden && tracking_->touch)
    deliver(TouchPhase::Cancelled, tracking_->touch->locationInWindow);
  View::setHidden(hidden);
  const auto root = rootViewController_;
  if (root && root->isViewLoaded() && root->viewIfLoaded()->window().get() == this) {
    root->beginAppearanceTransition(!hidden, false);
    root->endAppearanceTransition();
  }
  if (hidden && isKeyWindow()) {
    // The key role passes to the topmost other visible window.
    Window* next = nullptr;
    // There is no break, so the last match in the list wins; with no other visible window, next
    // stays null.
    for (const auto& w : Application::shared().visibleWindows()) {
      if (w.get() != this) next = w.get();
    }
    Application::shared().setKeyWindow(next);
  }
}

void Window::setWindowLevel(double level) {
  windowLevel_ = level;
  noteChange();
}

std::shared_ptr<ViewController> Window::topViewController() const {
  auto vc = rootViewController_;
  while (vc && vc->presentedViewController()) vc = vc->presentedViewController();
  return vc;
}

void Window::screenDidChange(const Rect& oldScreenBounds) {
  // Only a window that exactly filled the old screen follows the new size.
  if (frame() == oldScreenBounds) setFrame(Screen::main().bounds());
}

bool Window::isTracking() const {
  return tracking_->touch != nullptr;
}

bool Window::sendTouch(TouchPhase phase, Point point) {
  PLATFORM_ASSERT_MAIN_THREAD();
  const auto keep = weak_from_this().lock();
  if (phase == TouchPhase::Began) {
    // A new touch first cancels one still in progress, so its view and recognizers are not left
    // waiting.
    if (tracking_->touch) deliver(TouchPhase::Cancelled, tracking_->touch->locationInWindow);
    auto hit = hitTest(point);
    if (!hit) return false;
    auto& t = *tracking_;
    auto touch = std::make_shared<Touch>();
    touch->phase = TouchPhase::Began;
    touch->locationInWindow = touch->previousLocationInWindow = point;
    touch->timestamp = clock().now();
    // A touch 0.2 s after the last one ended, 6 across and 8 down from it, is 10 away and raises a
    // count of 1 to 2; at 0.4 s the count restarts at 1. With no earlier tap, 1e9 seconds rules
    // out a match.
    const double sinceLast =
        t.hasLastTap ? std::chrono::duration<double>(touch->timestamp - t.lastTapTime).count()
                     : 1e9;
    const double moved = std::hypot(point.x - t.lastTapPoint.x, point.y - t.lastTapPoint.y);
    touch->tapCount =
        sinceLast <= kMultiTapInterval && moved <= kMultiTapDistance ? t.lastTapCount + 1 : 1;
    touch->window = std::static_pointer_cast<Window>(keep);
    touch->view = hit;
    t.touch = touch;
    t.view = hit;
    t.viewCancelled = false;
    t.recognizers.clear();
    // Innermost view first, then its ancestors. The list is gathered once per touch, so a
    // recognizer added or enabled midway waits for the next one.
    for (View* v = hit.get(); v; v = v->superview()) {
      for (const auto& r : v->gestureRecognizers()) {
        if (!r->isEnabled() || controlKeepsTap(*hit, *r)) continue;
        if (auto d = r->delegate(); d && !d->gestureRecognizerShouldReceiveTouch(*r, *touch))
          continue;
        t.recognizers.push_back(r);
      }
    }
    deliver(TouchPhase::Began, point);
    return true;
  }
  if (!tracking_->touch) return false;
  deliver(phase, point);
  return true;
}

void Window::deliver(TouchPhase phase, Point point) {
  auto& t = *tracking_;
  const auto touch = t.touch;
  const auto view = t.view;
  if (!touch) return;
  if (phase != TouchPhase::Began) {
    touch->previousLocationInWindow = touch->locationInWindow;
    touch->locationInWindow = point;
    touch->timestamp = clock().now();
  }
  touch->phase = phase;
  const TouchSet touches{touch};

  const auto recognizers = t.recognizers;
  for (const auto& r : recognizers) {
    if (r->isFinished()) continue;
    switch (phase) {
      case TouchPhase::Began: r->touchesBegan(touches); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: r->touchesMoved(touches); break;
      case TouchPhase::Ended: r->touchesEnded(touches); break;
      case TouchPhase::Cancelled: r->touchesCancelled(touches); break;
    }
  }

  // Tested after the recognizers ran, since one of them may just have taken the touch, or a
  // callback may have ended or replaced it.
  if (view && !t.viewCancelled && t.touch == touch) {
    switch (phase) {
      case TouchPhase::Began: view->touchesBegan(touches); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: view->touchesMoved(touches); break;
      case TouchPhase::Ended: view->touchesEnded(touches); break;
      case TouchPhase::Cancelled: view->touchesCancelled(touches); break;
    }
  }

  if ((phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) && t.touch == touch) {
    if (phase == TouchPhase::Ended) {
      // Only ended touches count towards multiple taps; a cancelled one leaves the earlier record
      // as it was.
      t.hasLastTap = true;
      t.lastTapTime = touch->timestamp;
      t.lastTapPoint = point;
      t.lastTapCount = touch->tapCount;
    }
    finishTouch();
  }
}

void Window::finishTouch() {
  auto& t = *tracking_;
  // Tracking is emptied before any recognizer is told, so their callbacks find no touch in
  // progress.
  const auto recognizers = std::move(t.recognizers);
  t.recognizers.clear();
  t.touch.reset();
  t.view.reset();
  t.viewCancelled = false;
  for (const auto& r : recognizers) {
    // A recognizer still waiting, such as a double tap after its first tap, keeps its progress;
    // the others are reset, after a cancel if running.
    if (r->state() == GestureRecognizerState::Possible && r->isWaitingForMoreTouches()) continue;
    if (r->state() == GestureRecognizerState::Began ||
        r->state() == GestureRecognizerState::Changed)
      r->setState(GestureRecognizerState::Cancelled);
    r->reset();
  }
}

void Window::gestureDidRecognize(GestureRecognizer& recognizer) {
  auto& t = *tracking_;
  const auto it = std::find_if(t.recognizers.begin(), t.recognizers.end(),
                               [&](const auto& r) { return r.get() == &recognizer; });
  // A recognizer that is not on the current touch affects nothing here.
  if (it == t.recognizers.end()) return;
  const auto others = t.recognizers;
  for (const auto& other : others) {
    if (other.get() == &recognizer || other->isFinished()) continue;
    if (simultaneousAllowed(recognizer, *other)) continue;
    if (other->state() == GestureRecognizerState::Began ||
        other->state() == GestureRecognizerState::Changed)
      continue;  // already running: it keeps the touch
    other->setState(GestureRecognizerState::Failed);
  }
  if (recognizer.cancelsTouchesInView() && !t.viewCancelled && t.view && t.touch) {
    // Set before the call, so deliver skips the view for the rest of this touch and it is
    // cancelled once. The phase reads Cancelled during that call, then is restored for recognizers
    // yet to see this event.
    t.viewCancelled = true;
    const auto view = t.view;
    const auto touch = t.touch;
    const TouchPhase phase = touch->phase;
    touch->phase = TouchPhase::Cancelled;
    view->touchesCancelled(TouchSet{touch});
    touch->phase = phase;
  }
}

}  // namespace platform
