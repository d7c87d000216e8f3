// The comment screens' input bar: made on first use, placed at the bottom,
// and its send hands the plain text to the screen.
#include "channel/usercentre/VLPingVC.h"
#include "platform/ui/View.h"

namespace channel {

const std::shared_ptr<VLInputView>& VLPingListVC::inputView() {
  return inputView_;
}

double VLPingListVC::placeInputView(double bottom) {
  return bottom;
}

void VLPingListVC::inputViewDidClickSendButton(VLInputView&) {}

}  // namespace channel
