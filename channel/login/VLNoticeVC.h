#ifndef CHANNEL_LOGIN_VLNOTICEVC_H_
#define CHANNEL_LOGIN_VLNOTICEVC_H_
// The channel's notice after a login (scene "VLNoticeVC" of storyboard
// "VLUserShow"): the notice text and one close button, which calls
// noticeHiddenBlock. Main queue only.
#include <functional>
#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/SceneViewController.h"

namespace channel {

class VLNoticeVC : public platform::SceneViewController {
 public:
  std::shared_ptr<platform::TextView> textView();
  std::function<void(VLNoticeVC&)> noticeHiddenBlock;
  void doCloseBtnClick();
  void viewDidLoad() override;
};
// Registers the storyboard "VLUserShow" scene "VLNoticeVC" (once).
void registerNoticeScene();

}  // namespace channel

#endif  // CHANNEL_LOGIN_VLNOTICEVC_H_
