#pragma once
// The forgotten-password form that the login window and the user centre
// both show over the game. Comes from the nib named after its class
// (registerAccountFormNibs, AccountFormNibs.h). Main queue only; request
// callbacks hold the view weakly, so a reply after it went does nothing.
#include <memory>

#include "platform/ui/SceneView.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class CountdownButton;
}  // namespace platform

namespace channel {

class VLSuForgetView : public platform::SceneView, public platform::TextFieldDelegate {
 public:
  static constexpr double kCloseDelaySeconds = 0.5;

  using SceneView::SceneView;
  static std::shared_ptr<VLSuForgetView> ViewFromXib();
  void build();

  std::shared_ptr<platform::TextField> numF;
  std::shared_ptr<platform::TextField> pwdF;
  std::shared_ptr<platform::TextField> codeF;
  std::shared_ptr<platform::CountdownButton> codeBtn;
  std::shared_ptr<platform::Button> eyeBtn;
  bool isShowCover = false;

  void doSendCode(platform::CountdownButton& button);
  void doCommit();
  void doClose();
  void showPwdOrHide(platform::Button& eye);
  bool isOK();
  bool textFieldShouldReturn(platform::TextField& field) override;
  void layoutSubviews() override;
};

}  // namespace channel
