#ifndef CHANNEL_UI_VLSUFORGETVIEW_H_
#define CHANNEL_UI_VLSUFORGETVIEW_H_
// The forgotten-password form that the login window and the user centre
// both show over the game. Comes from the nib named after its class
// (registerAccountFormNibs, AccountFormNibs.h). Main queue only; request
// callbacks hold the view weakly, so a reply after it went does nothing.
#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/TextField.h"

namespace channel {

class VLSuForgetView : public platform::SceneView, public platform::TextFieldDelegate {
 public:
  static constexpr double kCloseDelaySeconds = 0.5;

  using SceneView::SceneView;
  static std::shared_ptr<VLSuForgetView> ViewFromXib();
  void build();

  const std::shared_ptr<platform::TextField>& numF() const { return numF_; }
  const std::shared_ptr<platform::TextField>& pwdF() const { return pwdF_; }
  const std::shared_ptr<platform::TextField>& codeF() const { return codeF_; }
  const std::shared_ptr<platform::CountdownButton>& codeBtn() const { return codeBtn_; }
  const std::shared_ptr<platform::Button>& eyeBtn() const { return eyeBtn_; }
  bool isShowCover = false;

  void doSendCode(platform::CountdownButton& button);
  void doCommit();
  void doClose();
  void showPwdOrHide(platform::Button& eye);
  bool isOK();
  bool textFieldShouldReturn(platform::TextField& field) override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::TextField> numF_;
  std::shared_ptr<platform::TextField> pwdF_;
  std::shared_ptr<platform::TextField> codeF_;
  std::shared_ptr<platform::CountdownButton> codeBtn_;
  std::shared_ptr<platform::Button> eyeBtn_;
};

}  // namespace channel

#endif  // CHANNEL_UI_VLSUFORGETVIEW_H_
