#pragma once
// The Mine page's two phone forms, each from the nib named after its class
// (registered by installUserCenterScenes):
//  - VLSuBangView binds a phone: the code button asks for an SMS code of
//    type "4" for the typed number; "确定" checks for 11 UTF-16 units and a
//    code, sends "Sdkhome/bdtel" and hands `backBlock` the masked number
//    (first three, "****", from the eighth on);
//  - VLSuJieView unbinds: a code of type "7" sent to the account's phone,
//    then "Sdkhome/jiebang" and `backBlock`.
// A form lies on the page's cover and removes the cover and itself when it
// closes; closing empties the fields but lets a running code countdown go
// on. Toasts are shown in the form. Replies hold the form weakly.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/SceneView.h"
#include "platform/ui/TextField.h"

namespace platform {
class CountdownButton;
}

namespace channel {

class VLSuBangView : public platform::SceneView, public platform::TextFieldDelegate {
 public:
  static constexpr const char* kNib = "VLSuBangView";
  using SceneView::SceneView;
  static std::shared_ptr<VLSuBangView> ViewFromXib();
  void build();

  const std::shared_ptr<platform::TextField>& numF() const { return numF_; }
  const std::shared_ptr<platform::TextField>& codeF() const { return codeF_; }
  const std::shared_ptr<platform::CountdownButton>& codeBtn() const { return codeBtn_; }
  std::function<void(const std::string& maskedPhone)> backBlock;

  void doSendCode(platform::CountdownButton& button);
  void doCommit();
  void doClose();
  bool isOK();
  bool textFieldShouldReturn(platform::TextField& field) override;

 private:
  std::shared_ptr<platform::TextField> numF_;
  std::shared_ptr<platform::TextField> codeF_;
  std::shared_ptr<platform::CountdownButton> codeBtn_;
};

class VLSuJieView : public platform::SceneView, public platform::TextFieldDelegate {
 public:
  static constexpr const char* kNib = "VLSuJieView";
  using SceneView::SceneView;
  static std::shared_ptr<VLSuJieView> ViewFromXib();
  void build();

  const std::shared_ptr<platform::TextField>& codeF() const { return codeF_; }
  const std::shared_ptr<platform::CountdownButton>& codeBtn() const { return codeBtn_; }
  std::function<void()> backBlock;

  void doGetCode(platform::CountdownButton& button);
  void doCommit();
  void doClose();
  bool textFieldShouldReturn(platform::TextField& field) override;

 private:
  std::shared_ptr<platform::TextField> codeF_;
  std::shared_ptr<platform::CountdownButton> codeBtn_;
};

// The masked phone: the first three UTF-16 units, "****", then the units
// from index 7 on.
std::string maskedPhone(const std::string& number);

// Registers the two forms' nibs (once).
void registerUserCentrePhoneNibs();

}  // namespace channel
