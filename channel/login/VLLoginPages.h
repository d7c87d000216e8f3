#pragma once
// The three pages of the login window, each a 300 x 270 view from a nib
// named after its class (registerLoginPageNibs):
//  - VLPhoneLoginView: phone number and SMS code (code type "8");
//  - VLPwdLoginView: account name and password, and the forgotten-password
//    form on the window's panel;
//  - VLRandomLoginView: a name suggested by "login/oneRegister" (asked for
//    whenever the page is built) and a password of the player's.
// A page reaches the window only through loginBlock (two texts) and
// protocolBlock (address, title). Texts are measured in UTF-16 units.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/SceneView.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class CountdownButton;
}  // namespace platform

namespace channel {

class VLSuForgetView;

void registerLoginPageNibs();

class VLLoginPage : public platform::SceneView, public platform::TextFieldDelegate {
 public:
  static constexpr double kWidth = 300;
  static constexpr double kHeight = 270;
  static constexpr int kUserAgreementTag = 10;
  static constexpr int kPrivacyTag = 11;

  using SceneView::SceneView;

  std::shared_ptr<platform::Button> protocolBtn;
  std::function<void(const std::string&, const std::string&)> loginBlock;
  // (address, title)
  std::function<void(const std::string& url, const std::string& title)> protocolBlock;

  void doProtocalBtnClick(platform::Button& button);
  // The agreement links: tag 10 the user agreement, any other the privacy
  // policy.
  void goToWebVc(platform::View& sender);
  bool textFieldShouldReturn(platform::TextField& field) override;
  void touchesBegan(const platform::TouchSet& touches) override;

 protected:
  // The two fields, the first one moving the focus to the second.
  std::shared_ptr<platform::TextField> first_;
  std::shared_ptr<platform::TextField> second_;
  // A toast in the page; always false.
  bool refuse(const char* text);
  void buildAgreement(double y, const std::string& prefix);
  std::shared_ptr<platform::Button> buildLoginButton(const std::string& title,
                                                     const std::string& id, double y);
  void callLogin();
};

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
