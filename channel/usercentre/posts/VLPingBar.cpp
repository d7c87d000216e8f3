// The comment screens' input bar: made on first use and added last (so it
// lies above the screen's other views), placed at its height on the
// bottom, and its send hands the plain text to the screen.
#include "channel/usercentre/posts/VLInputView.h"
#include "channel/usercentre/posts/VLPingListVC.h"
#include "platform/ui/View.h"

namespace channel {

const std::shared_ptr<VLInputView>& VLPingListVC::inputView() {
  if (!inputView_) {
    inputView_ = std::make_shared<VLInputView>();
    inputView_->delegate = std::dynamic_pointer_cast<VLInputViewDelegate>(shared_from_this());
  }
  return inputView_;
}

double VLPingListVC::placeInputView(double bottom) {
  auto& bar = inputView();
  if (bar->superview() != view().get()) view()->addSubview(bar);
  if (bar->isFirstResponder()) return bar->frame().y();
  const double height = bar->heightThatFits();
  bar->setFrame(platform::Rect(0, bottom - height, view()->bounds().width(), height));
  return bottom - height;
}

void VLPingListVC::inputViewDidClickSendButton(VLInputView& bar) {
  const auto text = bar.plainText();
  bar.clearText();
  doCommitWithText(text);
}

}  // namespace channel
