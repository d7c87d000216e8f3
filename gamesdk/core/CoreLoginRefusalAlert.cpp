/*
 * Finds a root view controller and presents an alert with the given message on it; when there is
 * none it logs a warning and answers false.
 */
#include "gamesdk/core/CoreLoginRefusalAlert.h"

#include "gamesdk/core/ZRJHUUID.h"
#include "platform/foundation/Pasteboard.h"
#include "platform/log/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace gamesdk {
namespace {

std::shared_ptr<platform::ViewController> presentingRoot() {
  auto& application = platform::Application::shared();
  std::shared_ptr<platform::Window> window;
  if (auto delegate = application.delegate()) window = delegate->window();
  // Tried only when the delegate gives no window; a delegate window without a root controller
  // yields null rather than a second try here.
  if (!window) window = application.keyWindow();
  return window ? window->rootViewController() : nullptr;
}

}  // namespace

bool CoreLoginRefusalAlert::present(const std::string& message) {
  auto root = presentingRoot();
  if (!root) {
    platform::log::warn("core: login refused, but there is no window to show it on");
    return false;
  }
  auto alert = platform::AlertController::alertControllerWithTitle(std::nullopt, message);
  alert->addAction(platform::AlertAction::actionWithTitle(
      kCopyDeviceIdTitle, platform::AlertActionStyle::Default, [](platform::AlertAction&) {
        // The identifier is read at the tap, not when the alert is built, and the lambda captures
        // nothing, so it depends on no caller's lifetime.
        platform::Pasteboard::generalPasteboard().setString(ZRJHUUID::uuidForDevice());
      }));
  alert->addAction(
      platform::AlertAction::actionWithTitle(kCancelTitle, platform::AlertActionStyle::Cancel));
  root->presentViewController(alert, true);
  // Tells that the alert was handed to the controller, not what the player chose.
  return true;
}

}  // namespace gamesdk
