#ifndef CHANNEL_LOGIN_VLRANDOMLOGINVIEW_H_
#define CHANNEL_LOGIN_VLRANDOMLOGINVIEW_H_
// The login window's one-tap register page: a name suggested by
// "login/oneRegister" (asked for whenever the page is built) and a password
// of the player's.
#include <memory>

#include "channel/login/VLLoginPage.h"
#include "platform/ui/Forward.h"

namespace channel {

class VLRandomLoginView : public VLLoginPage {
 public:
  using VLLoginPage::VLLoginPage;
  static std::shared_ptr<VLRandomLoginView> ViewFromXib();
  void build();

  const std::shared_ptr<platform::TextField>& nameF() const { return nameF_; }
  const std::shared_ptr<platform::TextField>& pwdF() const { return pwdF_; }
  const std::shared_ptr<platform::Button>& eyeBtn() const { return eyeBtn_; }

  // Asks "login/oneRegister" for a name.
  void suggestName();
  void showOrHidePwd(platform::Button& eye);
  void doLoginBtnClick();
  bool isOK();

 private:
  std::shared_ptr<platform::TextField> nameF_;
  std::shared_ptr<platform::TextField> pwdF_;
  std::shared_ptr<platform::Button> eyeBtn_;
};

}  // namespace channel

#endif  // CHANNEL_LOGIN_VLRANDOMLOGINVIEW_H_
