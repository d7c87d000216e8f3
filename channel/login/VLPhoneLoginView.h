/*
 * Declares a login page that pairs a phone field with a code field and a button that requests the
 * code. build must have run before the other instance methods, since they dereference the controls
 * it creates.
 */
#ifndef CHANNEL_LOGIN_VLPHONELOGINVIEW_H_
#define CHANNEL_LOGIN_VLPHONELOGINVIEW_H_
// The login window's phone page: phone number and SMS code (code type "8").
#include <memory>

#include "channel/login/VLLoginPage.h"
#include "platform/ui/Forward.h"

namespace channel {

class VLPhoneLoginView : public VLLoginPage {
 public:
  using VLLoginPage::VLLoginPage;
  static std::shared_ptr<VLPhoneLoginView> ViewFromXib();
  void build();

  const std::shared_ptr<platform::TextField>& phoneF() const { return phoneF_; }
  const std::shared_ptr<platform::TextField>& codeF() const { return codeF_; }
  const std::shared_ptr<platform::CountdownButton>& codeBtn() const { return codeBtn_; }

  // The button passed in must be owned by a shared_ptr, because the method calls shared_from_this
  // on it.
  void getCode(platform::CountdownButton& button);
  void loginBtnClick();
  bool isOK();

 private:
  std::shared_ptr<platform::TextField> phoneF_;
  std::shared_ptr<platform::TextField> codeF_;
  std::shared_ptr<platform::CountdownButton> codeBtn_;
};

}  // namespace channel

#endif  // CHANNEL_LOGIN_VLPHONELOGINVIEW_H_
