#ifndef CHANNEL_LOGIN_VLPWDLOGINVIEW_H_
#define CHANNEL_LOGIN_VLPWDLOGINVIEW_H_
// The login window's password page: account name and password, and the
// forgotten-password form on the window's panel.
#include <memory>
#include <utility>

#include "channel/login/VLLoginPage.h"
#include "platform/ui/Forward.h"

namespace channel {

class VLSuForgetView;

class VLPwdLoginView : public VLLoginPage {
 public:
  using VLLoginPage::VLLoginPage;
  static std::shared_ptr<VLPwdLoginView> ViewFromXib();
  void build();
  void awakeFromNibValues();

  const std::shared_ptr<platform::TextField>& nameF() const { return nameF_; }
  const std::shared_ptr<platform::TextField>& pwdF() const { return pwdF_; }
  const std::shared_ptr<VLSuForgetView>& forgetView() const { return forgetView_; }
  // The login window's panel, where the forgotten-password form shows.
  void setLoginView(std::weak_ptr<platform::View> panel) { loginView_ = std::move(panel); }

  void loginBtnClick();
  void forgetPwd();
  bool isOK();

 private:
  std::shared_ptr<platform::TextField> nameF_;
  std::shared_ptr<platform::TextField> pwdF_;
  std::weak_ptr<platform::View> loginView_;
  std::shared_ptr<VLSuForgetView> forgetView_;
};

}  // namespace channel

#endif  // CHANNEL_LOGIN_VLPWDLOGINVIEW_H_
