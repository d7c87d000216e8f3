/*
 * Forwards show, hide and session requests to one shared button kept in a context slot. Each
 * request looks the button up afresh, so one installed or cleared later takes effect on the next
 * call. Closing the user centre ends in the same show path.
 */
#include "channel/ui/FloatingButton.h"

#include <utility>

#include "channel/session/ShareVale.h"
#include "platform/foundation/ContextSlot.h"
#include "platform/log/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace channel {
namespace {

struct InstalledFloatingButtonTag;
using InstalledFloatingButton =
    platform::ContextSlot<std::shared_ptr<FloatingButton>, InstalledFloatingButtonTag>;

// The installed button, or nothing (logged with the operation's name).
std::shared_ptr<FloatingButton> installedButton(const char* operation) {
  // This local shared pointer keeps the button alive through the caller's call, even if the slot
  // is changed meanwhile.
  auto button = InstalledFloatingButton::get();
  if (!button) platform::log::warn("floating button: {} dropped, none installed", operation);
  return button;
}

}  // namespace

void setFloatingButton(std::shared_ptr<FloatingButton> button) {
  InstalledFloatingButton::set(std::move(button));
}

void showFloatingButton() {
  if (auto button = installedButton("show")) button->show();
}

void hideFloatingButton() {
  if (auto button = installedButton("hide")) button->hide();
}

void startFloatingButtonSession(std::shared_ptr<LoginResult> account,
                                FloatingButton::FailedCallback failed) {
  if (auto button = installedButton("startSession"))
    button->startSession(std::move(account), std::move(failed));
}

void closeUserCentreFrom(platform::ViewController& root) {
  auto nav = platform::navigationController(root);
  // Runs as the dismissal's completion and reads the switch then, so a change made before the
  // screen has gone still counts. It captures nothing, so it does not depend on root's lifetime.
  auto done = [] {
    if (!ShareVale::sharedInstance().isHideSuspend) showFloatingButton();
  };
  if (nav)
    nav->dismissViewControllerAnimated(true, done);
  else
    root.dismissViewControllerAnimated(true, done);
}

}  // namespace channel
