#ifndef PLATFORM_UI_APPLICATION_H_
#define PLATFORM_UI_APPLICATION_H_
// The application singleton: its delegate, its windows (listed, not owned,
// back to front by level), the key window, the life cycle and the URLs
// handed to it. Each life-cycle step calls the delegate and posts the
// platform notification (ApplicationNotifications.h) on the default centre.
// One per application context (platform/foundation/ApplicationContext.h):
// a test's fresh context starts with no delegate, no windows, inactive.
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Touch.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class View;
class Window;

enum class ApplicationState { Active, Inactive, Background };

class Application {
 public:
  static Application& shared();
  ~Application();

  std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
  void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) {
    delegate_ = std::move(delegate);
  }

  std::shared_ptr<Window> keyWindow() const;
  // Live windows, back to front (level, then order of creation).
  std::vector<std::shared_ptr<Window>> windows() const;
  // Visible windows only, back to front.
  std::vector<std::shared_ptr<Window>> visibleWindows() const;

  ApplicationState applicationState() const { return state_; }
  bool isLaunched() const { return launched_; }

  // didFinishLaunching, then becomes active. Answers the delegate's answer.
  bool launch(const LaunchOptions& options = {});
  void becomeActive();
  void resignActive();
  // Resigns active first when needed.
  void enterBackground();
  void enterForeground();
  void terminate();

  // A URL handed to the application by another (application:openURL:...).
  bool handleOpenURL(const std::string& url, const std::string& sourceApplication = {});

  // Handing a URL to the system (foundation's URLOpener).
  bool canOpenURL(const std::string& url) const;
  void openURL(const std::string& url, const std::function<void(bool success)>& completion = {});

  InterfaceOrientation statusBarOrientation() const;
  // Turns the interface: the screen's bounds swap and full-screen windows follow.
  void setStatusBarOrientation(InterfaceOrientation orientation);
  // The orientations the application's Info.plist allows (all by
  // default). Presenting a full-screen controller that does not
  // autorotate turns the interface to its preferred orientation only when
  // this mask allows it.
  InterfaceOrientationMask supportedInterfaceOrientations() const { return orientationMask_; }
  void setSupportedInterfaceOrientations(InterfaceOrientationMask mask) { orientationMask_ = mask; }
  bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
  void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }

  // The desktop shell's entry: a touch at a screen point goes to the
  // topmost visible window whose tree takes it (Began), then stays there.
  // Answers whether a window took it.
  bool sendTouch(TouchPhase phase, Point screenPoint);
  // The view a touch at this screen point would reach (the shell routes
  // clicks that no native view takes to the web page below).
  std::shared_ptr<View> hitTest(Point screenPoint) const;

  // Window bookkeeping (Window calls these).
  void registerWindow(Window* window);
  void unregisterWindow(Window* window);
  void setKeyWindow(Window* window);

 private:
  Application() = default;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  void post(const char* name);

  std::shared_ptr<ApplicationDelegate> delegate_;
  std::vector<Window*> windows_;  // creation order
  Window* keyWindow_ = nullptr;
  std::weak_ptr<Window> touchWindow_;
  ApplicationState state_ = ApplicationState::Inactive;
  bool launched_ = false;
  bool idleTimerDisabled_ = false;
  InterfaceOrientationMask orientationMask_ = InterfaceOrientationMask::All;
};

}  // namespace platform

#endif  // PLATFORM_UI_APPLICATION_H_
