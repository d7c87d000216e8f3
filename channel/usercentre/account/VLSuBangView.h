#ifndef CHANNEL_USERCENTRE_ACCOUNT_VLSUBANGVIEW_H_
#define CHANNEL_USERCENTRE_ACCOUNT_VLSUBANGVIEW_H_
// The Mine page's form that binds a phone (nib "VLSuBangView"): the code
// button asks for an SMS code of type "4" for the typed number; "确定"
// checks for 11 UTF-16 units and a code, sends "Sdkhome/bdtel" and hands
// `backBlock` the masked number. It lies on the page's cover and removes the
// cover and itself when it closes; closing empties the fields but lets a
// running code countdown go on. Toasts are shown in the form.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/TextField.h"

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

// The masked phone: the first three UTF-16 units, "****", then the units
// from index 7 on.
std::string maskedPhone(const std::string& number);

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_ACCOUNT_VLSUBANGVIEW_H_
