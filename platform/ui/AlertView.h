#ifndef PLATFORM_UI_ALERTVIEW_H_
#define PLATFORM_UI_ALERTVIEW_H_
// The view of an AlertController: it fills the window, dims it and takes
// every touch there; the panel in the middle holds the title, the message,
// the text fields and one button per action, laid out as the platform's
// alerts are (see AlertController.h). Texts too long for the screen end
// with an ellipsis where the room ends, so the actions stay in sight. An action sheet stands at the
// bottom instead, its cancel-style action in a panel of its own.
#include "platform/foundation/ObserverHandle.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Button;
class Label;
class TextField;

class AlertView : public View {
 public:
  struct Content {
    AlertControllerStyle style = AlertControllerStyle::Alert;
    std::optional<std::string> title;
    std::optional<std::string> message;
    std::vector<std::shared_ptr<AlertAction>> actions;
    std::vector<std::shared_ptr<TextField>> textFields;
    std::shared_ptr<AlertAction> preferredAction;
  };
  using ActionHandler = std::function<void(const std::shared_ptr<AlertAction>&)>;

  static constexpr double kAlertWidth = 270;
  static constexpr double kAlertButtonHeight = 44;
  static constexpr double kSheetButtonHeight = 57;

  explicit AlertView(const Rect& frame);
  ~AlertView() override;

  // Builds the panel for this content (again when it changes).
  void setContent(Content content);
  const Content& content() const { return content_; }
  // Called with the action whose button was tapped.
  void setActionHandler(ActionHandler handler) { handler_ = std::move(handler); }

  const std::shared_ptr<View>& panel() const { return panel_; }
  // The action sheet's separate cancel panel (hidden otherwise).
  const std::shared_ptr<View>& cancelPanel() const { return cancelPanel_; }
  const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<Label>& messageLabel() const { return messageLabel_; }
  // One per action, in the order the actions were added.
  const std::vector<std::shared_ptr<Button>>& actionButtons() const { return buttons_; }
  std::shared_ptr<Button> buttonForAction(const AlertAction& action) const;
  // Whether the two actions stand side by side.
  bool actionsSideBySide() const;

  void layoutSubviews() override;

 private:
  void syncEnabledStates();
  // The actions in the order they are shown (the cancel one moved).
  std::vector<size_t> shownOrder() const;
  // Lays the panel out in `freeHeight` (the texts shortened to fit); answers its height.
  double layoutAlertPanel(double width, double freeHeight);
  void layoutActionSheet();
  std::shared_ptr<View> separator(View& in, const Rect& frame);

  Content content_;
  ActionHandler handler_;
  std::shared_ptr<View> panel_;
  std::shared_ptr<View> cancelPanel_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<Label> messageLabel_;
  std::vector<std::shared_ptr<Button>> buttons_;
  std::vector<std::shared_ptr<View>> separators_;
  ObserverHandle keyboardShows_;
  ObserverHandle keyboardHides_;
};

}  // namespace platform

#endif  // PLATFORM_UI_ALERTVIEW_H_
