#ifndef PLATFORM_UI_WINDOW_H_
#define PLATFORM_UI_WINDOW_H_
// A window: the root of a view tree, shown at a level above or below other
// windows, holding a root view controller whose view fills it. Touches enter
// here (sendTouch), are hit-tested once when they begin and then follow the
// hit view and the gesture recognizers that saw them begin.
// A window is created hidden and covering the screen; makeKeyAndVisible
// shows it. The application lists windows without owning them.
#include "platform/ui/View.h"

#include <memory>

namespace platform {

class GestureRecognizer;
class ViewController;

inline constexpr double kWindowLevelNormal = 0;
inline constexpr double kWindowLevelStatusBar = 1000;
inline constexpr double kWindowLevelAlert = 2000;

class Window : public View {
 public:
  // Covers the main screen.
  Window();
  explicit Window(const Rect& frame);
  ~Window() override;

  std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
  // Puts the controller's view in the window, filling it (the previous
  // root's view leaves). On a visible window the controllers get their
  // appearance calls.
  void setRootViewController(std::shared_ptr<ViewController> controller);

  bool isKeyWindow() const;
  void makeKeyWindow();
  // Shows the window and makes it key.
  void makeKeyAndVisible();
  // Hiding a key window gives the key role to the topmost other visible
  // window; showing a window lets its controllers appear.
  void setHidden(bool hidden) override;
  bool isVisible() const { return !isHidden(); }
  double windowLevel() const { return windowLevel_; }
  void setWindowLevel(double level);

  // The controller on top: the root's last presented controller.
  std::shared_ptr<ViewController> topViewController() const;

  // One finger, in window coordinates. Began hit-tests; Moved, Ended and
  // Cancelled go where the touch began (a Began while a touch is down
  // cancels that one first). Answers whether a view took the touch.
  bool sendTouch(TouchPhase phase, Point point);
  // Whether a touch is down.
  bool isTracking() const;

  std::shared_ptr<View> firstResponder() const { return firstResponder_.lock(); }

  // Called when the screen's orientation changed: a window that covered
  // the old screen bounds takes the new ones.
  void screenDidChange(const Rect& oldScreenBounds);

 private:
  friend class View;
  friend class GestureRecognizer;
  struct TouchTracking;

  // A recognizer watching the current touch recognized: the others fail
  // and the hit view's touches may be cancelled.
  void gestureDidRecognize(GestureRecognizer& recognizer);
  void finishTouch();

  void deliver(TouchPhase phase, Point point);
  void setFirstResponder(const std::shared_ptr<View>& view) { firstResponder_ = view; }

  std::shared_ptr<ViewController> rootViewController_;
  double windowLevel_ = kWindowLevelNormal;
  std::weak_ptr<View> firstResponder_;
  std::unique_ptr<TouchTracking> tracking_;
};

}  // namespace platform

#endif  // PLATFORM_UI_WINDOW_H_
