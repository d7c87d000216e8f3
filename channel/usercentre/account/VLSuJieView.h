#ifndef CHANNEL_USERCENTRE_ACCOUNT_VLSUJIEVIEW_H_
#define CHANNEL_USERCENTRE_ACCOUNT_VLSUJIEVIEW_H_
// The Mine page's form that unbinds the phone (nib "VLSuJieView"): a code of
// type "7" sent to the account's phone, then "Sdkhome/jiebang" and
// `backBlock`. It lies on the page's cover and removes the cover and itself
// when it closes; closing empties the field but lets a running code
// countdown go on. Toasts are shown in the form.
#include <functional>
#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/TextField.h"

namespace channel {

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

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_ACCOUNT_VLSUJIEVIEW_H_
