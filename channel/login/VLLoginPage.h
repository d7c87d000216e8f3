#ifndef CHANNEL_LOGIN_VLLOGINPAGE_H_
#define CHANNEL_LOGIN_VLLOGINPAGE_H_
// What the three pages of the login window share (VLPhoneLoginView,
// VLPwdLoginView, VLRandomLoginView): each a 300 x 270 view from a nib
// named after its class (registerLoginPageNibs, LoginPageNibs.h). A page
// reaches the window only through loginBlock (two texts) and protocolBlock
// (address, title). Texts are measured in UTF-16 units. Main queue only.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/TextField.h"

namespace channel {

class VLLoginPage : public platform::SceneView, public platform::TextFieldDelegate {
 public:
  static constexpr double kWidth = 300;
  static constexpr double kHeight = 270;
  static constexpr int kUserAgreementTag = 10;
  static constexpr int kPrivacyTag = 11;

  using SceneView::SceneView;

  // The agreement check box; a login needs it ticked.
  const std::shared_ptr<platform::Button>& protocolBtn() const { return protocolBtn_; }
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
  // A 260 x 42 field at `y` in the pages' look.
  static std::shared_ptr<platform::TextField> makePageField(const std::string& placeholder,
                                                            const std::string& id, double y);
  // The two fields, the first one moving the focus to the second.
  std::shared_ptr<platform::TextField> first_;
  std::shared_ptr<platform::TextField> second_;
  // A toast in the page; always false.
  bool refuse(const char* text);
  void buildAgreement(double y, const std::string& prefix);
  std::shared_ptr<platform::Button> buildLoginButton(const std::string& title,
                                                     const std::string& id, double y);
  void callLogin();

 private:
  std::shared_ptr<platform::Button> protocolBtn_;
};

}  // namespace channel

#endif  // CHANNEL_LOGIN_VLLOGINPAGE_H_
