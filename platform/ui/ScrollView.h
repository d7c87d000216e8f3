#ifndef PLATFORM_UI_SCROLLVIEW_H_
#define PLATFORM_UI_SCROLLVIEW_H_
// A scroll view: its bounds origin is the content offset. A finger drag
// (its pan recognizer, or the drag calls below that a test driver may use)
// moves the content; on release it decelerates, snaps to a page when paging,
// or springs back inside the content when it was pulled past an edge.
// Scrolling animations tick at 60 Hz on the dispatch clock only while they
// run, calling scrollViewDidScroll at each step.
#include "platform/dispatch/Timer.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

#include <memory>

namespace platform {

class PanGestureRecognizer;

enum class ContentInsetAdjustmentBehavior { Automatic, ScrollableAxes, Never, Always };

class ScrollView : public View {
 public:
  ScrollView();
  explicit ScrollView(const Rect& frame);
  ~ScrollView() override;

  Point contentOffset() const { return bounds().origin; }
  void setContentOffset(Point offset);
  // Animated: moves over 0.3 s and ends with scrollViewDidEndScrollingAnimation.
  void setContentOffset(Point offset, bool animated);
  Size contentSize() const { return contentSize_; }
  void setContentSize(Size size);
  const EdgeInsets& contentInset() const { return contentInset_; }
  void setContentInset(const EdgeInsets& insets);
  // The inset scrolling honours (no automatic adjustment here).
  EdgeInsets adjustedContentInset() const { return contentInset_; }
  ContentInsetAdjustmentBehavior contentInsetAdjustmentBehavior() const { return insetAdjustment_; }
  void setContentInsetAdjustmentBehavior(ContentInsetAdjustmentBehavior b) { insetAdjustment_ = b; }
  // The offsets that show content edges (with the insets).
  Point minimumContentOffset() const;
  Point maximumContentOffset() const;
  // Scrolls the least needed to show `rect` (content coordinates).
  void scrollRectToVisible(const Rect& rect, bool animated);

  bool isScrollEnabled() const { return scrollEnabled_; }
  void setScrollEnabled(bool on);
  bool isPagingEnabled() const { return pagingEnabled_; }
  void setPagingEnabled(bool on) { pagingEnabled_ = on; }
  bool bounces() const { return bounces_; }
  void setBounces(bool on) { bounces_ = on; }
  bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
  void setAlwaysBounceVertical(bool on) { alwaysBounceVertical_ = on; }
  bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
  void setAlwaysBounceHorizontal(bool on) { alwaysBounceHorizontal_ = on; }
  bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
  void setShowsHorizontalScrollIndicator(bool on) { showsHorizontalIndicator_ = on; }
  bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
  void setShowsVerticalScrollIndicator(bool on) { showsVerticalIndicator_ = on; }
  bool scrollsToTop() const { return scrollsToTop_; }
  void setScrollsToTop(bool on) { scrollsToTop_ = on; }
  // The platform's per-millisecond rates: 0.998 normal, 0.99 fast.
  double decelerationRate() const { return decelerationRate_; }
  void setDecelerationRate(double rate);

  bool isTracking() const { return tracking_; }
  bool isDragging() const { return dragging_; }
  bool isDecelerating() const { return decelerating_; }
  // Whether a scrolling animation (animated offset, deceleration, snap
  // or spring back) is running.
  bool isScrollAnimating() const { return animation_ != nullptr; }

  void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
  std::shared_ptr<PanGestureRecognizer> panGestureRecognizer() const { return pan_; }

  // ---- A drag without touches (the pan recognizer uses these too) ----------
  void beginDragging();
  // The finger's movement since beginDragging, in points (content moves
  // the other way).
  void dragTo(Point translation);
  // The finger's velocity in points per second at release.
  void endDragging(Point velocity);
  // beginDragging, dragTo(translation), endDragging(velocity).
  void drag(Point translation, Point velocity = {});

  // Whether the content is larger than the view along that axis (or the
  // view bounces always along it).
  bool canScrollHorizontally() const;
  bool canScrollVertically() const;

 protected:
  // Called after every change of the offset (then the delegate hears it).
  virtual void didScroll() {}

 private:
  struct ScrollAnimation;
  enum class AnimationKind { Offset, Deceleration };

  void applyOffset(Point offset);
  Point clamped(Point offset) const;
  void startAnimation(Point target, double duration, AnimationKind kind, bool easeOutOnly);
  void stopAnimation();
  void tick();
  void finishAnimation();

  Size contentSize_;
  EdgeInsets contentInset_;
  ContentInsetAdjustmentBehavior insetAdjustment_ = ContentInsetAdjustmentBehavior::Automatic;
  bool scrollEnabled_ = true;
  bool pagingEnabled_ = false;
  bool bounces_ = true;
  bool alwaysBounceVertical_ = false;
  bool alwaysBounceHorizontal_ = false;
  bool showsHorizontalIndicator_ = true;
  bool showsVerticalIndicator_ = true;
  bool scrollsToTop_ = true;
  double decelerationRate_ = 0.998;
  bool tracking_ = false;
  bool dragging_ = false;
  bool decelerating_ = false;
  Point dragStartOffset_;
  std::weak_ptr<ScrollViewDelegate> delegate_;
  std::shared_ptr<PanGestureRecognizer> pan_;
  std::unique_ptr<ScrollAnimation> animation_;
  RepeatingTimer ticker_;
};

}  // namespace platform

#endif  // PLATFORM_UI_SCROLLVIEW_H_
