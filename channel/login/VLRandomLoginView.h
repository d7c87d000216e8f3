#pragma once
// The login window's one-tap register page: a name suggested by
// "login/oneRegister" (asked for whenever the page is built) and a password
// of the player's.
#include <memory>

#include "channel/login/VLLoginPage.h"

namespace platform {
class Button;
class TextField;
}  // namespace platform

namespace channel {

class VLRandomLoginView : public VLLoginPage {
 public:
  using VLLoginPage::VLLoginPage;
  static std::shared_ptr<VLRandomLoginView> ViewFromXib();
  void build();

  std::shared_ptr<platform::TextField> nameF;
  std::shared_ptr<platform::TextField> pwdF;
  std::shared_ptr<platform::Button> eyeBtn;

  // Asks "login/oneRegister" for a name.
  void suggestName();
  void showOrHidePwd(platform::Button& eye);
  void doLoginBtnClick();
  bool isOK();
};

}  // namespace channel
