/*
 * Builds an alert with a single button, presents it from the key window's root controller and
 * hands it back to the caller.
 */
#include "gamesdk/service/push/ForcedLogoutAlert.h"

#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/common/ZRPropsSDKDelegate.h"
#include "platform/log/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace gamesdk {

std::shared_ptr<platform::AlertController> presentForcedLogoutAlert(const std::string& text) {
  auto window = platform::Application::shared().keyWindow();
  auto root = window ? window->rootViewController() : nullptr;
  if (!root) {
    platform::log::warn("push: forced logout, but there is no window to show it on");
    return nullptr;
  }
  auto alert = platform::AlertController::alertControllerWithTitle(text, std::nullopt);
  alert->addAction(platform::AlertAction::actionWithTitle(
      kForcedLogoutButtonTitle, platform::AlertActionStyle::Default, [](platform::AlertAction&) {
        // The delegate is looked up when the button is tapped, not when the alert is built; with
        // none set at that moment, the tap calls nothing.
        if (auto delegate = ZRPropsSDK::sharedInstance().delegate()) delegate->props_logout();
      }));
  root->presentViewController(alert, true);
  return alert;
}

}  // namespace gamesdk
