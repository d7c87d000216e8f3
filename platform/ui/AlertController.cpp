/*
 * Holds an alert's texts, actions and fields, and hands them to its AlertView as one whole
 * Content. The setters and add methods end in reload, which does nothing until the view is loaded;
 * loadView then calls it once to deliver what was gathered. Taps on the view's buttons and calls
 * to chooseAction meet in choose, which lets one action through, dismisses the alert and runs the
 * handler.
 */
#include "platform/ui/AlertController.h"

#include "platform/dispatch/WeakBind.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/DisplayedText.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

#include <algorithm>

namespace platform {
namespace {

// The part of a title or message the alert shows (DisplayedText.h): kept
// alone, so a huge text is not copied on into the view.
std::optional<std::string> shownPart(std::optional<std::string> text) {
  if (text) text = boundedForDisplay(*text);
  return text;
}

}  // namespace

std::shared_ptr<AlertAction> AlertAction::actionWithTitle(std::string title, AlertActionStyle style,
                                                          Handler handler) {
  auto action = std::make_shared<AlertAction>();
  action->title_ = std::move(title);
  action->style_ = style;
  action->handler_ = std::move(handler);
  return action;
}

void AlertAction::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (changed_) {
    // Called through a copy, because the callback may lead to changed_ being cleared or replaced,
    // which would destroy the function while it runs.
    const auto changed = changed_;
    changed();
  }
}

std::shared_ptr<AlertController> AlertController::alertControllerWithTitle(
    std::optional<std::string> title, std::optional<std::string> message,
    AlertControllerStyle style) {
  return std::make_shared<AlertController>(std::move(title), std::move(message), style);
}

AlertController::AlertController(std::optional<std::string> title,
                                 std::optional<std::string> message, AlertControllerStyle style)
    : title_(shownPart(std::move(title))), message_(shownPart(std::move(message))), style_(style) {
  setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
  setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

void AlertController::addAction(std::shared_ptr<AlertAction> action) {
  if (!action) return;
  actions_.push_back(std::move(action));
  reload();
}

void AlertController::addTextFieldWithConfigurationHandler(
    std::function<void(TextField&)> configure) {
  // The platform refuses text fields in an action sheet.
  if (style_ != AlertControllerStyle::Alert) return;
  auto field = std::make_shared<TextField>();
  field->setFont(Font::systemFont(13));
  field->setBorderStyle(TextBorderStyle::RoundedRect);
  field->setBackgroundColor(Color::white());
  // Runs after the defaults above, so the caller's settings win.
  if (configure) configure(*field);
  textFields_.push_back(std::move(field));
  reload();
}

void AlertController::setTitle(std::optional<std::string> title) {
  title_ = shownPart(std::move(title));
  reload();
}

void AlertController::setMessage(std::optional<std::string> message) {
  message_ = shownPart(std::move(message));
  reload();
}

void AlertController::setPreferredAction(std::shared_ptr<AlertAction> action) {
  // An action has to be added before it can be preferred; an unknown one leaves the old choice in
  // place, while null clears it.
  if (action && std::find(actions_.begin(), actions_.end(), action) == actions_.end()) return;
  preferredAction_ = std::move(action);
  reload();
}

std::shared_ptr<AlertView> AlertController::alertView() {
  return std::static_pointer_cast<AlertView>(view());
}

void AlertController::loadView() {
  auto view = std::make_shared<AlertView>(Screen::main().bounds());
  // Bound weakly: the controller owns the view, so a strong reference back from the view's handler
  // would keep both alive.
  view->setActionHandler(
      bindWeak(this, [](AlertController& self, const std::shared_ptr<AlertAction>& action) {
        self.choose(action);
      }));
  // Must come before reload, which finds the view through viewIfLoaded.
  setView(view);
  reload();
}

void AlertController::reload() {
  // Does not force a load, so an alert can be filled in before it is presented without building
  // its view.
  auto view = std::static_pointer_cast<AlertView>(viewIfLoaded());
  if (!view) return;
  view->setContent({style_, title_, message_, actions_, textFields_, preferredAction_});
}

void AlertController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  if (!textFields_.empty()) textFields_.front()->becomeFirstResponder();
}

bool AlertController::chooseAction(const std::string& title) {
  for (const auto& action : actions_) {
    // When titles repeat, the first enabled action with that title is taken.
    if (action->title() == title && action->isEnabled()) return choose(action);
  }
  return false;
}

bool AlertController::choose(const std::shared_ptr<AlertAction>& action) {
  if (chosen_ || !action || !action->isEnabled()) return false;
  // Set before the dismissal starts, so a second tap during the fade is refused. It is not reset,
  // so an alert object serves for one choice.
  chosen_ = true;
  // Holds the action and a copy of its handler, so both survive even if the dismissal releases the
  // controller.
  auto run = [action, handler = action->handler()] {
    if (handler) handler(*action);
  };
  // Without a presenter there is nothing to dismiss, and the handler runs at once.
  if (auto presenter = presentingViewController())
    presenter->dismissViewControllerAnimated(true, std::move(run));
  else
    run();
  return true;
}

}  // namespace platform
