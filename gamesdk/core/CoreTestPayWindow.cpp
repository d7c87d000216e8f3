/*
 * Shows a window of its own with an alert and routes each button to one of two handlers. The
 * buttons hold the object weakly, so the caller has to keep the returned pointer until a choice is
 * made. The chosen handler runs first, and takeDown follows on a later turn of the main queue.
 */
#include "gamesdk/core/CoreTestPayWindow.h"

#include <utility>

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace gamesdk {

std::shared_ptr<CoreTestPayWindow> CoreTestPayWindow::show(std::function<void()> paid,
                                                           std::function<void()> notPaid) {
  auto shown = std::make_shared<CoreTestPayWindow>();
  shown->window_ = std::make_shared<platform::Window>(platform::Screen::main().bounds());
  shown->window_->setBackgroundColor(platform::Color::white());
  shown->window_->setRootViewController(std::make_shared<platform::ViewController>());
  shown->window_->setWindowLevel(platform::kWindowLevelStatusBar + 1);
  shown->window_->makeKeyAndVisible();

  // A strong pointer here would close a ring from the object through its window, alert and action
  // back to itself.
  std::weak_ptr<CoreTestPayWindow> weak = shown;
  const auto choice = [weak](std::function<void()> handler) {
    return [weak, handler = std::move(handler)](platform::AlertAction&) {
      if (handler) handler();
      // Not inside the alert's own action: the window goes on a later turn.
      platform::mainQueue()->async([weak] {
        if (auto self = weak.lock()) self->takeDown();
      });
    };
  };
  auto alert =
      platform::AlertController::alertControllerWithTitle("选择客户端支付回调", std::nullopt);
  alert->addAction(platform::AlertAction::actionWithTitle(
      "pay Success", platform::AlertActionStyle::Default, choice(std::move(paid))));
  // notPaid is copied, not moved, because the cancel action below needs it too.
  alert->addAction(platform::AlertAction::actionWithTitle(
      "pay Fail", platform::AlertActionStyle::Default, choice(notPaid)));
  alert->addAction(platform::AlertAction::actionWithTitle(
      "取消", platform::AlertActionStyle::Cancel, choice(notPaid)));
  shown->window_->rootViewController()->presentViewController(alert, true);
  return shown;
}

void CoreTestPayWindow::takeDown() {
  // A second call finds window_ empty and does nothing.
  if (!window_) return;
  window_->setHidden(true);
  window_->setRootViewController(nullptr);
  window_.reset();
}

}  // namespace gamesdk
