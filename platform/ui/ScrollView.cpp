/*
 * Turns finger movement, requested offsets and timer ticks into changes of the bounds origin,
 * which here all go through applyOffset, where layout, didScroll and the delegate are told. A drag
 * runs beginDragging, dragTo and endDragging in that order; the last picks a target offset and
 * either moves there directly or gives it to startAnimation. After that, tick interpolates by
 * elapsed time until finishAnimation reports the end. At most one animation exists, and a new
 * drag, offset or animation drops it first. Delegate code may release the view, so drags, ticks
 * and offset changes hold a strong reference while they run.
 */
#include "platform/ui/ScrollView.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TimingFunction.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace platform {

namespace {

constexpr double kAnimatedOffsetDuration = 0.3;
constexpr double kSnapDuration = 0.3;
constexpr double kPagingFlickVelocity = 200;  // points per second
constexpr double kRubberBand = 0.5;

Duration secondsToDuration(double s) {
  return std::chrono::duration_cast<Duration>(std::chrono::duration<double>(s));
}

// The scroll view's pan: it fails when the drag goes along an axis the
// scroll view cannot scroll, so an enclosing scroll view can take it.
class ScrollPanRecognizer : public PanGestureRecognizer {
 public:
  void touchesBegan(const TouchSet& touches) override {
    PanGestureRecognizer::touchesBegan(touches);
    // The start point stays as it was when there is no last touch.
    if (lastTouch_) start_ = lastTouch_->locationInWindow;
  }

  void touchesMoved(const TouchSet& touches) override {
    // The axis is judged only while the gesture is undecided; once the pan has begun, later
    // movement goes straight to the base class. A move of (3, 12) counts as vertical, and a tie
    // such as (10, 10) as horizontal.
    if (state() == GestureRecognizerState::Possible && !touches.empty()) {
      const Point p = touches.front()->locationInWindow;
      const double dx = p.x - start_.x, dy = p.y - start_.y;
      if (std::hypot(dx, dy) >= kHysteresis) {
        auto* scroll = dynamic_cast<ScrollView*>(view());
        const bool horizontal = std::abs(dx) >= std::abs(dy);
        const bool can = scroll && (horizontal ? scroll->canScrollHorizontally()
                                               : scroll->canScrollVertically());
        if (!can) {
          // The base class is skipped on this path so that it cannot begin the pan, hence the
          // touch is recorded here before the state changes.
          lastTouch_ = touches.front();
          setState(GestureRecognizerState::Failed);
          return;
        }
      }
    }
    PanGestureRecognizer::touchesMoved(touches);
  }

 private:
  Point start_;
};

}  // namespace

// One running animation, with offsets in content coordinates and the duration in seconds. The view
// counts as animating exactly while one of these exists.
struct ScrollView::ScrollAnimation {
  Point from;
  Point to;
  TimePoint start;
  double duration = 0;
  AnimationKind kind = AnimationKind::Offset;
  TimingFunction timing;
};

ScrollView::ScrollView() : ScrollView(Rect{}) {}

ScrollView::ScrollView(const Rect& frame) : View(frame) {
  // Moving the bounds origin shifts content past the frame, so it has to be clipped.
  setMasksToBounds(true);
  pan_ = std::make_shared<ScrollPanRecognizer>();
  pan_->addTarget([this](GestureRecognizer& g) {
    auto& pan = static_cast<PanGestureRecognizer&>(g);
    switch (pan.state()) {
      case GestureRecognizerState::Began:
        beginDragging();
        // The pan has already travelled some distance when it begins, so that movement is applied
        // at once.
        dragTo(pan.translationInView(this));
        break;
      case GestureRecognizerState::Changed: dragTo(pan.translationInView(this)); break;
      case GestureRecognizerState::Ended: endDragging(pan.velocityInView(this)); break;
      // A cancelled drag ends with zero velocity: it does not coast, but it still snaps to a page
      // or springs back from beyond an edge.
      case GestureRecognizerState::Cancelled: endDragging({}); break;
      default: break;
    }
  });
  addGestureRecognizer(pan_);
}

// Defined here because the unique_ptr member needs the complete ScrollAnimation type to destroy
// it.
ScrollView::~ScrollView() = default;

// ---- Offset and content -----------------------------------------------------------

Point ScrollView::minimumContentOffset() const {
  return {-contentInset_.left, -contentInset_.top};
}

// Never less than the minimum, which std::clamp requires. Content 200 high in a view 480 high with
// a top inset of 20 gives max(-20, -280) = -20, so the only resting offset is -20.
Point ScrollView::maximumContentOffset() const {
  const Point min = minimumContentOffset();
  return {std::max(min.x, contentSize_.width + contentInset_.right - bounds().width()),
          std::max(min.y, contentSize_.height + contentInset_.bottom - bounds().height())};
}

Point ScrollView::clamped(Point o) const {
  const Point min = minimumContentOffset();
  const Point max = maximumContentOffset();
  return {std::clamp(o.x, min.x, max.x), std::clamp(o.y, min.y, max.y)};
}

bool ScrollView::canScrollHorizontally() const {
  if (!scrollEnabled_) return false;
  return alwaysBounceHorizontal_ ||
         contentSize_.width + contentInset_.left + contentInset_.right > bounds().width();
}

bool ScrollView::canScrollVertically() const {
  if (!scrollEnabled_) return false;
  return alwaysBounceVertical_ ||
         contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().height();
}

void ScrollView::applyOffset(Point offset) {
  // An unchanged offset causes no layout and no callbacks.
  if (offset == bounds().origin) return;
  // Null, without throwing, when no shared_ptr owns the view.
  const auto keep = weak_from_this().lock();
  setBounds({offset, bounds().size});
  setNeedsLayout();
  didScroll();
  if (auto d = delegate_.lock()) d->scrollViewDidScroll(*this);
}

// Takes the offset as given, without clamping. A running animation is dropped silently: its end
// callback is not sent.
void ScrollView::setContentOffset(Point offset) {
  stopAnimation();
  applyOffset(offset);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
  if (!animated) {
    setContentOffset(offset);
    return;
  }
  if (offset == contentOffset()) return;
  startAnimation(offset, kAnimatedOffsetDuration, AnimationKind::Offset, false);
}

void ScrollView::setContentSize(Size size) {
  if (size == contentSize_) return;
  contentSize_ = size;
  setNeedsLayout();
  noteChange();
}

void ScrollView::setContentInset(const EdgeInsets& insets) {
  contentInset_ = insets;
  setNeedsLayout();
  noteChange();
}

// Each axis is handled alone, and the leading edge wins when the rect sticks out on both sides.
// With 100 to 300 visible, a rect from 280 to 350 gives 350 - 200 = 150.
void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
  const Rect visible = bounds();
  Point o = visible.origin;
  if (rect.minX() < visible.minX())
    o.x = rect.minX();
  else if (rect.maxX() > visible.maxX())
    o.x = rect.maxX() - visible.width();
  if (rect.minY() < visible.minY())
    o.y = rect.minY();
  else if (rect.maxY() > visible.maxY())
    o.y = rect.maxY() - visible.height();
  setContentOffset(clamped(o), animated);
}

void ScrollView::setScrollEnabled(bool on) {
  scrollEnabled_ = on;
  // Drag calls that bypass the recognizer are held back by the canScroll checks, which also read
  // this flag.
  pan_->setEnabled(on);
}

void ScrollView::setDecelerationRate(double rate) {
  // The upper limit keeps 1 - rate above zero, since endDragging divides by it.
  decelerationRate_ = std::clamp(rate, 0.9, 0.9999);
}

// ---- Dragging -------------------------------------------------------------------------

void ScrollView::beginDragging() {
  const auto keep = weak_from_this().lock();
  // Stopping first means the drag starts from wherever the moving content was caught.
  stopAnimation();
  tracking_ = dragging_ = true;
  dragStartOffset_ = contentOffset();
  if (auto d = delegate_.lock()) d->scrollViewWillBeginDragging(*this);
}

// The offset is worked out from the drag's start rather than the last step, so repeated calls do
// not add up. Past an edge only half the movement counts: with a maximum of 500, a start of 480
// and a translation of -60, raw is 540 and the offset becomes 520. An axis that cannot scroll
// keeps its start value.
void ScrollView::dragTo(Point translation) {
  if (!dragging_) return;
  const Point min = minimumContentOffset();
  const Point max = maximumContentOffset();
  const auto axis = [&](double start, double moved, double lo, double hi, bool can) {
    if (!can) return start;
    const double raw = start - moved;
    if (raw < lo) return bounces_ ? lo - (lo - raw) * kRubberBand : lo;
    if (raw > hi) return bounces_ ? hi + (raw - hi) * kRubberBand : hi;
    return raw;
  };
  applyOffset({axis(dragStartOffset_.x, translation.x, min.x, max.x, canScrollHorizontally()),
               axis(dragStartOffset_.y, translation.y, min.y, max.y, canScrollVertically())});
}

void ScrollView::endDragging(Point velocity) {
  if (!dragging_) return;
  const auto keep = weak_from_this().lock();
  // Cleared before the delegate is called, so callbacks see the drag as over and a second
  // endDragging does nothing.
  dragging_ = tracking_ = false;
  // The content moves against the finger.
  Point v{canScrollHorizontally() ? -velocity.x : 0, canScrollVertically() ? -velocity.y : 0};
  const Point o = contentOffset();
  Point target;
  if (pagingEnabled_) {
    // A fast flick goes on to the next page boundary in its direction, a slow release to the
    // nearest. With pages of 320 and an offset of 400 the index is 1.25: a speed of 500 gives 640,
    // a speed of 0 gives 320. A zero page length leaves the offset alone.
    const auto page = [](double offset, double pageLength, double speed) {
      if (pageLength <= 0) return offset;
      const double index = offset / pageLength;
      if (speed > kPagingFlickVelocity) return std::ceil(index) * pageLength;
      if (speed < -kPagingFlickVelocity) return std::floor(index) * pageLength;
      return std::round(index) * pageLength;
    };
    target = clamped({page(o.x, bounds().width(), v.x), page(o.y, bounds().height(), v.y)});
  } else {
    // The distance a flick coasts at the platform's deceleration rate.
    const double coast = decelerationRate_ / (1 - decelerationRate_) / 1000;
    // At the rate 0.998 the factor is 0.998 / 0.002 / 1000 = 0.499 seconds, so 1000 points per
    // second coasts 499 points unless an edge is nearer.
    target = clamped({o.x + v.x * coast, o.y + v.y * coast});
  }
  if (auto d = delegate_.lock()) {
    // The platform reports this velocity in points per millisecond.
    d->scrollViewWillEndDragging(*this, {v.x / 1000, v.y / 1000}, target);
  }
  // Half a point or less is not worth animating; the offset is then set directly and no
  // deceleration callbacks are sent.
  const bool willDecelerate = std::hypot(target.x - o.x, target.y - o.y) > 0.5;
  if (auto d = delegate_.lock()) d->scrollViewDidEndDragging(*this, willDecelerate);
  if (!willDecelerate) {
    applyOffset(target);
    return;
  }
  decelerating_ = true;
  if (auto d = delegate_.lock()) d->scrollViewWillBeginDecelerating(*this);
  double duration = kSnapDuration;
  const double speed = std::hypot(v.x, v.y);
  const bool inside = clamped(o) == o;
  // Paging and springing back keep the fixed snap time. A coast of 499 points at 1000 points per
  // second takes 3 * 499 / 1000, about 1.5 seconds; one cut to 50 points by an edge would take
  // 0.15 and is raised to 0.3.
  if (!pagingEnabled_ && inside && speed > 1) {
    // An exponential slow-down covers its distance in about three time
    // constants (distance / speed each).
    const double distance = std::hypot(target.x - o.x, target.y - o.y);
    duration = std::clamp(3 * distance / speed, kSnapDuration, 2.5);
  }
  startAnimation(target, duration, AnimationKind::Deceleration, true);
}

void ScrollView::drag(Point translation, Point velocity) {
  beginDragging();
  dragTo(translation);
  endDragging(velocity);
}

// ---- Scrolling animations ----------------------------------------------------------------

void ScrollView::startAnimation(Point target, double duration, AnimationKind kind,
                                bool easeOutOnly) {
  stopAnimation();
  // Set after stopAnimation, which clears the flag when it drops a running animation.
  decelerating_ = kind == AnimationKind::Deceleration;
  animation_ = std::make_unique<ScrollAnimation>();
  animation_->from = contentOffset();
  animation_->to = target;
  animation_->start = clock().now();
  animation_->duration = duration;
  animation_->kind = kind;
  animation_->timing = easeOutOnly ? TimingFunction::easeOut() : TimingFunction::easeInEaseOut();
  ticker_ = RepeatingTimer::start(mainQueue(), secondsToDuration(1.0 / 60), [this] { tick(); });
}

void ScrollView::stopAnimation() {
  if (!animation_) return;
  animation_.reset();
  ticker_.cancel();
  decelerating_ = false;
}

void ScrollView::tick() {
  if (!animation_) return;
  const auto keep = weak_from_this().lock();
  const double elapsed = std::chrono::duration<double>(clock().now() - animation_->start).count();
  // Progress follows the clock, not the number of ticks, so a late tick catches up instead of
  // lengthening the scroll. 0.15 s into a 0.3 s animation gives 0.5, and a zero duration finishes
  // on the first tick.
  const double p = animation_->duration > 0 ? std::min(1.0, elapsed / animation_->duration) : 1.0;
  const double t = animation_->timing.evaluate(p);
  const Point from = animation_->from, to = animation_->to;
  applyOffset({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
  // The scroll callbacks may have stopped the animation, so it is checked again before finishing.
  if (p >= 1 && animation_) finishAnimation();
}

void ScrollView::finishAnimation() {
  // The kind is read before the animation is destroyed, and all state is cleared before the
  // delegate hears of the end, so a callback sees the view at rest and may start another
  // animation.
  const AnimationKind kind = animation_->kind;
  animation_.reset();
  ticker_.cancel();
  if (kind == AnimationKind::Deceleration) {
    decelerating_ = false;
    if (auto d = delegate_.lock()) d->scrollViewDidEndDecelerating(*this);
  } else if (auto d = delegate_.lock()) {
    d->scrollViewDidEndScrollingAnimation(*this);
  }
}

}  // namespace platform
