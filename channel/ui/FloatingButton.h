#ifndef CHANNEL_UI_FLOATINGBUTTON_H_
#define CHANNEL_UI_FLOATINGBUTTON_H_
// The floating assistant button (channel/helperbutton/KVDHelperBtn.h) as the
// screens below it reach it: the login window and the pay centre hide it
// while they show and bring it back after, the user centre brings it back
// when it closes, and a login hands it the account.
//
// A seam kept in the application context: the helper button fills it
// (installFloatingButton(), channel/helperbutton/FloatingButtonSeam.h) when
// the channel SDK is set up. With nothing installed a call is logged and
// does nothing. Main queue only.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"

namespace channel {

class LoginResult;

class FloatingButton {
 public:
  // The login window's failure callback: (message, code text).
  using FailedCallback = std::function<void(const std::string& message, const std::string& code)>;

  virtual ~FloatingButton() = default;
  virtual void show() = 0;
  virtual void hide() = 0;
  // A login went through: the button keeps the account and the login
  // window's failure callback, and starts the online-time timer.
  virtual void startSession(std::shared_ptr<LoginResult> account, FailedCallback failed) = 0;
};

// Installs `button`; nullptr empties the seam.
void setFloatingButton(std::shared_ptr<FloatingButton> button);

// The installed button's operations.
void showFloatingButton();
void hideFloatingButton();
void startFloatingButtonSession(std::shared_ptr<LoginResult> account,
                                FloatingButton::FailedCallback failed);

// Closes the user centre that `root` sits in (through its navigation
// controller when it has one), then shows the floating button unless the
// player switched it off (ShareVale::isHideSuspend).
void closeUserCentreFrom(platform::ViewController& root);

}  // namespace channel

#endif  // CHANNEL_UI_FLOATINGBUTTON_H_
