#ifndef PLATFORM_UI_ALERTCONTROLLER_H_
#define PLATFORM_UI_ALERTCONTROLLER_H_
// A modal alert, as the platform's alert controller: a title, a message, text
// fields and actions in the order added. It is presented over a controller
// with presentViewController (over the full screen, fading in); its view is
// an AlertView: the window dimmed and a centred panel with the title, the
// message, the text fields and one button per action. Two actions sit side
// by side (a cancel-style action on the left); more, or titles too long for
// half the panel, stand in a column (the cancel-style action last). The first
// text field takes the keyboard when the alert appears, and the panel moves
// up to stay clear of the keyboard.
//
// Choosing an action (tapping its button, or chooseAction) dismisses the
// alert and then runs the action's handler; an alert takes one choice only.
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AlertView;
class TextField;

enum class AlertActionStyle { Default, Cancel, Destructive };
enum class AlertControllerStyle { Alert, ActionSheet };

class AlertAction {
 public:
  using Handler = std::function<void(AlertAction&)>;
  static std::shared_ptr<AlertAction> actionWithTitle(std::string title, AlertActionStyle style,
                                                      Handler handler = {});

  const std::string& title() const { return title_; }
  AlertActionStyle style() const { return style_; }
  bool isEnabled() const { return enabled_; }
  // A disabled action's button is greyed and takes no taps.
  void setEnabled(bool enabled);
  const Handler& handler() const { return handler_; }

 private:
  friend class AlertView;

  std::string title_;
  AlertActionStyle style_ = AlertActionStyle::Default;
  Handler handler_;
  bool enabled_ = true;
  // Set by the view showing the action.
  std::function<void()> changed_;
};

class AlertController : public ViewController {
 public:
  static std::shared_ptr<AlertController> alertControllerWithTitle(
      std::optional<std::string> title, std::optional<std::string> message,
      AlertControllerStyle style = AlertControllerStyle::Alert);
  AlertController(std::optional<std::string> title, std::optional<std::string> message,
                  AlertControllerStyle style);

  void addAction(std::shared_ptr<AlertAction> action);
  // Alert style only (an action sheet has no text fields). The field is
  // configured before it is shown.
  void addTextFieldWithConfigurationHandler(std::function<void(TextField&)> configure = {});

  // The alert's own title (the controller's title() of the base is hidden).
  // Title and message keep the part of a text the alert shows
  // (kMaxDisplayedCharacters characters, DisplayedText.h).
  const std::optional<std::string>& title() const { return title_; }
  void setTitle(std::optional<std::string> title);
  const std::optional<std::string>& message() const { return message_; }
  void setMessage(std::optional<std::string> message);
  AlertControllerStyle preferredStyle() const { return style_; }
  const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }
  const std::vector<std::shared_ptr<TextField>>& textFields() const { return textFields_; }
  // Drawn in the bold face (one of the actions).
  std::shared_ptr<AlertAction> preferredAction() const { return preferredAction_; }
  void setPreferredAction(std::shared_ptr<AlertAction> action);

  // What a tap on the action's button does: dismiss, then run the handler.
  // Answers false when no enabled action has that title, or when an action
  // was already chosen.
  bool chooseAction(const std::string& title);
  // The view, loaded on first use.
  std::shared_ptr<AlertView> alertView();

 protected:
  void loadView() override;
  void viewWillAppear(bool animated) override;

 private:
  bool choose(const std::shared_ptr<AlertAction>& action);
  void reload();

  std::optional<std::string> title_;
  std::optional<std::string> message_;
  AlertControllerStyle style_ = AlertControllerStyle::Alert;
  std::vector<std::shared_ptr<AlertAction>> actions_;
  std::vector<std::shared_ptr<TextField>> textFields_;
  std::shared_ptr<AlertAction> preferredAction_;
  bool chosen_ = false;
};

}  // namespace platform

#endif  // PLATFORM_UI_ALERTCONTROLLER_H_
