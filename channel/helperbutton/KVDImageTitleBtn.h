#ifndef CHANNEL_HELPERBUTTON_KVDIMAGETITLEBTN_H_
#define CHANNEL_HELPERBUTTON_KVDIMAGETITLEBTN_H_
// A button of the channel's layouts that shows its picture 5 points above
// its title.
#include "platform/ui/Button.h"
#include "platform/ui/SceneOwner.h"

namespace channel {

class KVDImageTitleBtn : public platform::Button, public platform::SceneOwner {
 public:
  using Button::Button;
  // Sets the title and image insets from the image view's size and the
  // title's natural size.
  void awakeFromNib() override;
};

}  // namespace channel

#endif  // CHANNEL_HELPERBUTTON_KVDIMAGETITLEBTN_H_
