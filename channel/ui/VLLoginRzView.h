#ifndef CHANNEL_UI_VLLOGINRZVIEW_H_
#define CHANNEL_UI_VLLOGINRZVIEW_H_
// The real-name form (name, identity number) that the login window and the
// user centre's Mine page both show over the game, forced or closable, on
// the login panel or on a cover (isShowCover). Comes from the nib named
// after its class (registerAccountFormNibs, AccountFormNibs.h). Main queue
// only; request callbacks hold the view weakly, so a reply after it went
// does nothing.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/TextField.h"

namespace channel {

class LoginResult;

class VLLoginRzView : public platform::SceneView, public platform::TextFieldDelegate {
 public:
  static constexpr double kForcedSubmitLeft = 15;
  static constexpr double kClosableSubmitLeft = 157.5;

  using SceneView::SceneView;
  static std::shared_ptr<VLLoginRzView> ViewFromXib();
  void build();

  const std::shared_ptr<platform::TextField>& nameF() const { return nameF_; }
  const std::shared_ptr<platform::TextField>& codeF() const { return codeF_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<platform::Button>& submitBtn() const { return submitBtn_; }
  double rzBtnLeft = kClosableSubmitLeft;
  std::function<void()> rzBlock;
  std::function<void()> goToDetail;
  std::function<void(const std::string& url)> goToReceive;
  bool isShowCover = false;

  const std::shared_ptr<LoginResult>& loginData() const { return loginData_; }
  void setLoginData(std::shared_ptr<LoginResult> data);
  void doCommit();
  void doClose();
  void showDetail();
  void doReceive();
  bool isOK();
  bool textFieldShouldReturn(platform::TextField& field) override;
  void layoutSubviews() override;

 private:
  void finish(bool submitted);

  std::shared_ptr<platform::TextField> nameF_;
  std::shared_ptr<platform::TextField> codeF_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::Button> submitBtn_;
  std::shared_ptr<LoginResult> loginData_;
};

}  // namespace channel

#endif  // CHANNEL_UI_VLLOGINRZVIEW_H_
