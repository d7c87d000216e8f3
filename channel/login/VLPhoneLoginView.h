#pragma once
// The login window's phone page: phone number and SMS code (code type "8").
#include <memory>

#include "channel/login/VLLoginPage.h"

namespace platform {
class CountdownButton;
class TextField;
}  // namespace platform

namespace channel {

class VLPhoneLoginView : public VLLoginPage {
 public:
  using VLLoginPage::VLLoginPage;
  static std::shared_ptr<VLPhoneLoginView> ViewFromXib();
  void build();

  std::shared_ptr<platform::TextField> phoneF;
  std::shared_ptr<platform::TextField> codeF;
  std::shared_ptr<platform::CountdownButton> codeBtn;

  void getCode(platform::CountdownButton& button);
  void loginBtnClick();
  bool isOK();
};

}  // namespace channel
