/*
 * Builds a payment result card of fixed size in code and passes the result on from its two
 * buttons. ViewFromXib makes the views but leaves the status label, payError, payStatus and both
 * blocks for the owner to fill before a tap. Neither button clears its block, so the second one,
 * which leaves the card up, calls its block again on each tap.
 */
#include "channel/pay/VLPayNoticeView.h"

#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace channel {

namespace {

std::shared_ptr<platform::Button> payNoticeButton(const std::string& title, platform::Color fill,
                                                  platform::Color text) {
  auto button = std::make_shared<platform::Button>();
  button->setTitle(title, platform::ControlState::Normal);
  button->setTitleColor(text, platform::ControlState::Normal);
  button->setBackgroundColor(fill);
  button->setCornerRadius(4);
  return button;
}

}  // namespace

std::shared_ptr<VLPayNoticeView> VLPayNoticeView::ViewFromXib() {
  using namespace platform;
  // The card needs a shared_ptr owner from the start: the weak bindings below and shared_from_this
  // in doCancel rely on it.
  std::shared_ptr<VLPayNoticeView> notice(new VLPayNoticeView(Rect(0, 0, kWidth, kHeight)));
  notice->setAccessibilityIdentifier("VLPayNoticeView");
  notice->setBackgroundColor(Color::white());
  notice->setCornerRadius(5);
  notice->setClipsToBounds(true);

  auto title = std::make_shared<Label>(Rect(0, 16, kWidth, 22));
  title->setText("支付结果");
  title->setFont(Font::boldSystemFont(17));
  title->setTextColor(Color::hex(0x333333));
  title->setTextAlignment(TextAlignment::Center);
  notice->addSubview(title);

  notice->statusL_ = std::make_shared<Label>(Rect(10, 52, kWidth - 20, 30));
  notice->statusL_->setFont(Font::systemFont(16));
  notice->statusL_->setTextColor(Color::hex(0x6137E7));
  notice->statusL_->setTextAlignment(TextAlignment::Center);
  notice->addSubview(notice->statusL_);

  auto back = payNoticeButton("返回游戏", Color::hex(0xEEEEEE), Color::hex(0x333333));
  back->setFrame(Rect(20, 104, 110, 38));
  // The card owns its buttons, so the handlers hold it weakly to avoid a reference cycle.
  back->addTarget(ControlEvents::TouchUpInside,
                  bindWeak(notice, [](VLPayNoticeView& self, Control&) { self.doCancel(); }));
  notice->addSubview(back);

  auto go = payNoticeButton("查看返利", Color::hex(0x6137E7), Color::white());
  // Mirrors the first button: 150 to 260 against 20 to 130, with 20 points at the edges and
  // between them.
  go->setFrame(Rect(kWidth - 130, 104, 110, 38));
  go->addTarget(ControlEvents::TouchUpInside,
                bindWeak(notice, [](VLPayNoticeView& self, Control&) { self.doGo(); }));
  notice->addSubview(go);
  return notice;
}

void VLPayNoticeView::doCancel() {
  // Without a block the tap does nothing at all, and the card stays up.
  if (!goToGameBlock) return;
  // Removal may drop the last other reference to the card; this one keeps payError and payStatus
  // alive, as the block receives them by reference.
  auto keep = std::static_pointer_cast<VLPayNoticeView>(shared_from_this());
  removeFromSuperview();
  // Calling a copy lets the block replace or clear goToGameBlock while it is still running.
  auto block = goToGameBlock;
  block(payError, payStatus);
}

void VLPayNoticeView::doGo() {
  if (!goToApplyBlock) return;
  // Copied for the same reason as in doCancel.
  auto block = goToApplyBlock;
  block(payError, payStatus);
}

}  // namespace channel
