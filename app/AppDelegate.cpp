/*
 * Passes application events to the shared aggregation core and hands back its answers for URLs and
 * orientations. Launch is the one handler with work of its own: core launch, hold and screen
 * creation run one after another in the same call, so the game screen does not exist until the
 * hold returns. Resigning active ends here without reaching the core.
 */
#include "app/AppDelegate.h"

#include "app/LaunchHold.h"
#include "app/ViewController.h"
#include "gamesdk/core/JHLCoreEntity.h"
#include "platform/log/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace app {
namespace {

// Looked up at each event and not kept, so a core replaced between two events is the one that gets
// the later event.
std::shared_ptr<gamesdk::JHLCoreEntity> core() {
  return gamesdk::JHLCoreEntity::sharedInstance();
}

}  // namespace

bool AppDelegate::didFinishLaunching(platform::Application& application,
                                     const platform::LaunchOptions& options) {
  // The window exists before launch, as one made from a storyboard does;
  // its screen comes after the core's launch.
  if (!window()) setWindow(std::make_shared<platform::Window>());
  core()->didFinishLaunching(application, options);
  // Debug lies below kShippedLogLevel, so this line and the one after the hold show only when the
  // level is lowered.
  platform::log::debug("app: the core launched; the main thread is held {} s", kLaunchHoldSeconds);
  holdMainThreadForLaunch(kLaunchHoldSeconds);
  platform::log::debug("app: the hold is over; the game screen loads");

  // Made only now: viewController() answers null during the core's launch and the hold.
  viewController_ = std::make_shared<ViewController>();
  // The root goes in first, so makeKeyAndVisible() has the game screen to show.
  window()->setRootViewController(viewController_);
  window()->makeKeyAndVisible();
  return true;
}

void AppDelegate::applicationDidEnterBackground(platform::Application& application) {
  core()->applicationDidEnterBackground(application);
}

void AppDelegate::applicationWillEnterForeground(platform::Application& application) {
  core()->applicationWillEnterForeground(application);
}

void AppDelegate::applicationDidBecomeActive(platform::Application& application) {
  core()->applicationDidBecomeActive(application);
}

void AppDelegate::applicationWillTerminate(platform::Application& application) {
  core()->applicationWillTerminate(application);
}

void AppDelegate::applicationWillResignActive(platform::Application& /*application*/) {}

bool AppDelegate::openURL(platform::Application& application, const std::string& url,
                          const platform::OpenURLOptions& options) {
  return core()->openURL(application, url, options);
}

bool AppDelegate::openURL(platform::Application& application, const std::string& url,
                          const std::string& sourceApplication) {
  return core()->openURL(application, url, sourceApplication);
}

bool AppDelegate::handleOpenURL(platform::Application& application, const std::string& url) {
  return core()->handleOpenURL(application, url);
}

platform::InterfaceOrientationMask AppDelegate::supportedInterfaceOrientationsForWindow(
    platform::Application& application, platform::Window* window) {
  return core()->supportedInterfaceOrientationsForWindow(application, window);
}

}  // namespace app
