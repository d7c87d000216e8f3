#ifndef APP_APPDELEGATE_H_
#define APP_APPDELEGATE_H_
// The application delegate: hands the application's events to the
// aggregation core (gamesdk/core/JHLCoreEntity.h) and builds the one window
// with the game screen (ViewController.h) as its root.
//
// Launch: the core's launch first, then the main thread is held for 2.0
// seconds (the core's launch work goes on meanwhile; the host's own start-up
// work may run in it, LaunchHold.h), then the window is
// shown and the screen loads the game page. The window exists, empty, from
// the start of launch, so the core's pop-ups find it through the delegate.
//
//   app::prepareApplication();                       // AppLaunch.h
//   platform::Application::shared().setDelegate(std::make_shared<AppDelegate>());
//   platform::Application::shared().launch();
#include <memory>
#include <string>

#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Screen.h"

namespace app {

class ViewController;

class AppDelegate : public platform::ApplicationDelegate {
 public:
  // How long launch holds the main thread after the core's launch.
  static constexpr double kLaunchHoldSeconds = 2.0;

  AppDelegate() = default;

  // Core launch, the hold, then the key window with the game screen; YES
  // whatever the core answered.
  bool didFinishLaunching(platform::Application& application,
                          const platform::LaunchOptions& options) override;
  void applicationDidEnterBackground(platform::Application& application) override;
  void applicationWillEnterForeground(platform::Application& application) override;
  void applicationDidBecomeActive(platform::Application& application) override;
  void applicationWillTerminate(platform::Application& application) override;
  // Not forwarded: the core does not hear it from this application.
  void applicationWillResignActive(platform::Application& application) override;

  // The three URL entries answer what the core answers.
  bool openURL(platform::Application& application, const std::string& url,
               const platform::OpenURLOptions& options) override;
  bool openURL(platform::Application& application, const std::string& url,
               const std::string& sourceApplication) override;
  bool handleOpenURL(platform::Application& application, const std::string& url);
  // The orientations the window may take: the core's answer.
  platform::InterfaceOrientationMask supportedInterfaceOrientationsForWindow(
      platform::Application& application, platform::Window* window);

  // The game screen (after launch).
  std::shared_ptr<ViewController> viewController() const { return viewController_; }

 private:
  std::shared_ptr<ViewController> viewController_;
};

}  // namespace app

// The shell names the delegate without the namespace.
using app::AppDelegate;

#endif  // APP_APPDELEGATE_H_
