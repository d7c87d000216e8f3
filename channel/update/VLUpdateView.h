#ifndef CHANNEL_UPDATE_VLUPDATEVIEW_H_
#define CHANNEL_UPDATE_VLUPDATEVIEW_H_
// The update prompt: a panel from the nib "VLUpdateView" of the SDK's
// bundle whose one button (action "goToUrl") opens the update address of
// VLSdkInitUtil. It cannot be dismissed: an outdated SDK may not log in.
#include <memory>

#include "platform/ui/SceneOwner.h"
#include "platform/ui/SceneView.h"

namespace channel {

class VLUpdateView : public platform::SceneView, public platform::SceneOwner {
 public:
  static constexpr const char* kNibName = "VLUpdateView";

  using SceneView::SceneView;

  // A new prompt from its nib (registering the nib on first use).
  static std::shared_ptr<VLUpdateView> loadFromNib();

  void awakeFromNib() override;
  // Opens the update address when it is an http(s) address; any other
  // address is logged and dropped.
  void goToUrl();
};

// Registers the nib "VLUpdateView" unless it is there already.
void registerVLUpdateViewNib();

}  // namespace channel

#endif  // CHANNEL_UPDATE_VLUPDATEVIEW_H_
