#ifndef PLATFORM_UI_GESTURERECOGNIZER_H_
#define PLATFORM_UI_GESTURERECOGNIZER_H_
// Gesture recognizers: attached to a view (View::addGestureRecognizer), they
// see the touches that begin on that view or its subviews before the hit view
// does. When one recognizes, the others watching the same touch fail (unless
// their delegate allows recognizing together) and, when cancelsTouchesInView,
// the hit view gets touchesCancelled instead of the rest of the touch.
// A single-tap recognizer of an ancestor never takes a tap from a Control
// (the control's own action wins).
#include "platform/ui/Geometry.h"
#include "platform/ui/Touch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class GestureRecognizer;
class View;

enum class GestureRecognizerState {
  Possible,
  Began,
  Changed,
  Ended,
  Cancelled,
  Failed,
  Recognized = Ended
};

// Listener; held weakly. Methods answer the platform's defaults.
class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
  virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch&) {
    return true;
  }
  virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&,
                                                              GestureRecognizer&) {
    return false;
  }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  using Action = std::function<void(GestureRecognizer&)>;
  using ActionId = std::uint64_t;

  GestureRecognizer() = default;
  explicit GestureRecognizer(Action action);
  virtual ~GestureRecognizer();
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  // Actions run on Began, Changed, Ended (recognized) and Cancelled, in
  // the order added.
  ActionId addTarget(Action action);
  void removeTarget(ActionId id);
  void removeAllTargets();

  GestureRecognizerState state() const { return state_; }
  View* view() const { return view_; }
  bool isEnabled() const { return enabled_; }
  // Disabling cancels a gesture in progress.
  void setEnabled(bool enabled);
  bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
  void setCancelsTouchesInView(bool on) { cancelsTouchesInView_ = on; }
  void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }

  // Where the touch is (the last one seen), in `v`'s coordinates.
  Point locationInView(const View* v) const;
  size_t numberOfTouches() const;

  // ---- For subclasses and the window's delivery --------------------------
  virtual void touchesBegan(const TouchSet& touches);
  virtual void touchesMoved(const TouchSet& touches);
  virtual void touchesEnded(const TouchSet& touches);
  virtual void touchesCancelled(const TouchSet& touches);
  // Back to Possible after a gesture (the window calls it).
  virtual void reset();
  // Changes the state and runs the actions when the new state calls for it.
  void setState(GestureRecognizerState state);
  bool isFinished() const;
  // Whether this recognizer still waits for a later touch (a double tap
  // between its taps).
  virtual bool isWaitingForMoreTouches() const { return false; }

 private:
  friend class View;
  struct Target {
    ActionId id;
    Action action;
  };

  GestureRecognizerState state_ = GestureRecognizerState::Possible;
  View* view_ = nullptr;
  bool enabled_ = true;
  bool cancelsTouchesInView_ = true;
  std::weak_ptr<GestureRecognizerDelegate> delegate_;
  std::vector<Target> targets_;
  ActionId nextId_ = 1;

 protected:
  std::shared_ptr<Touch> lastTouch_;
};

}  // namespace platform

#endif  // PLATFORM_UI_GESTURERECOGNIZER_H_
