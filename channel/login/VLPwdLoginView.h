#pragma once
// The login window's password page: account name and password, and the
// forgotten-password form on the window's panel.
#include <memory>

#include "channel/login/VLLoginPage.h"

namespace platform {
class TextField;
class View;
}  // namespace platform

namespace channel {

class VLSuForgetView;

class VLPwdLoginView : public VLLoginPage {
 public:
  using VLLoginPage::VLLoginPage;
  static std::shared_ptr<VLPwdLoginView> ViewFromXib();
  void build();
  void awakeFromNibValues();

  std::shared_ptr<platform::TextField> nameF;
  std::shared_ptr<platform::TextField> pwdF;
  std::weak_ptr<platform::View> loginView;
  std::shared_ptr<VLSuForgetView> forgetView;

  void loginBtnClick();
  void forgetPwd();
  bool isOK();
};

}  // namespace channel
