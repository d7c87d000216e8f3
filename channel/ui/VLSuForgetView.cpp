/*
 * Builds the password reset form and runs its two requests, one for the SMS code and one for the
 * new password. doCommit checks the fields through isOK, posts them, shows the reply's text and,
 * on success, closes the form after a short pause. doClose empties the fields and removes the
 * panel. The field, eye and code buttons are created in build, so the other methods depend on it
 * having run.
 */
#include "channel/ui/VLSuForgetView.h"

#include <nlohmann/json.hpp>

#include "channel/api/VLLoginAPI.h"
#include "channel/models/VLBaseResponse.h"
#include "channel/ui/AccountFormNibs.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/SmsCodeButton.h"
#include "channel/ui/StepPanelParts.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/NetWorkManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/CountdownButton.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Utf16Index.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {
using platform::ControlState;
using platform::Rect;
}  // namespace

std::shared_ptr<VLSuForgetView> VLSuForgetView::ViewFromXib() {
  return formFromNib<VLSuForgetView>("VLSuForgetView");
}

void VLSuForgetView::build() {
  buildStepForm(*this, "VLSuForgetView", "找回密码");
  numF_ = makeStepField("请输入绑定的手机号", "forget_phone");
  pwdF_ = makeStepField("请输入新密码", "forget_pwd");
  pwdF_->setSecureTextEntry(true);
  codeF_ = makeStepField("请输入验证码", "forget_code");
  addSubview(numF_);
  addSubview(pwdF_);
  addSubview(codeF_);
  codeBtn_ = std::make_shared<platform::CountdownButton>();
  codeBtn_->setTitle(std::string("获取验证码"), ControlState::Normal);
  codeBtn_->setTitleColor(platform::Color::hex(0x6137E7), ControlState::Normal);
  codeBtn_->setTitleColor(platform::Color::hex(0x999999), ControlState::Disabled);
  codeBtn_->titleLabel()->setFont(platform::Font::systemFont(13));
  codeBtn_->setAccessibilityIdentifier("forget_send");
  addSubview(codeBtn_);
  eyeBtn_ = makeStepButton("显示", "forget_eye", false);
  // The titles name what a tap will do: selected means the password is visible, so the button then
  // offers to hide it.
  eyeBtn_->setTitle(std::string("隐藏"), ControlState::Selected);
  addSubview(eyeBtn_);
  auto close = makeStepCloseButton("forget_close");
  auto commit = makeStepButton("确定", "forget_commit");
  addSubview(close);
  addSubview(commit);
  numF_->setFrame(Rect(15, 56, 270, 40));
  // The password field ends at 225 and the eye button runs from 235 to 285, the same right edge as
  // the phone field. The bottom buttons share that edge: 157.5 + 127.5 = 285.
  pwdF_->setFrame(Rect(15, 108, 210, 40));
  eyeBtn_->setFrame(Rect(235, 108, 50, 40));
  codeF_->setFrame(Rect(15, 160, 170, 40));
  codeBtn_->setFrame(Rect(190, 160, 95, 40));
  close->setFrame(Rect(15, 240, 127.5, 44));
  commit->setFrame(Rect(157.5, 240, 127.5, 44));
  // The form owns its fields, so they point back to it weakly.
  numF_->setDelegate(platform::weakSelf(this));
  pwdF_->setDelegate(platform::weakSelf(this));
  codeF_->setDelegate(platform::weakSelf(this));
  codeBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](VLSuForgetView& v, platform::Control&) {
                        v.doSendCode(*v.codeBtn_);
                      }));
  eyeBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                     platform::bindWeak(this, [](VLSuForgetView& v, platform::Control&) {
                       v.showPwdOrHide(*v.eyeBtn_);
                     }));
  close->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLSuForgetView& v, platform::Control&) { v.doClose(); }));
  commit->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLSuForgetView& v, platform::Control&) { v.doCommit(); }));
}

void VLSuForgetView::layoutSubviews() {
  SceneView::layoutSubviews();
}

void VLSuForgetView::doSendCode(platform::CountdownButton& button) {
  // The button gets its own weak pointer because the reply arrives later and must not keep it
  // alive. shared_from_this requires that a shared_ptr already owns the button, and the cast
  // restores the type the countdown helpers take.
  std::weak_ptr<platform::CountdownButton> weakButton =
      std::dynamic_pointer_cast<platform::CountdownButton>(button.shared_from_this());
  VLLoginAPI::getSdkCodeWithNumber(
      numF_->text(), "", "5",
      platform::bindWeak(this,
                         [weakButton](VLSuForgetView& v, std::shared_ptr<VLBaseResponse> r) {
                           // The null check on `r` comes first, so an empty response gives no text
                           // instead of being dereferenced.
                           KVDMessage::showMessage(r && !r->mesage->is_null()
                                                       ? std::optional(platform::textOf(*r->mesage))
                                                       : std::nullopt,
                                                   v.shared_from_this());
                           // The countdown starts on the success reply, not on the tap; the
                           // failure callback resets the button instead.
                           if (auto b = weakButton.lock()) startSmsCountdown(*b);
                         }),
      platform::bindWeak(this, [weakButton](VLSuForgetView& v, const platform::Json& message) {
        KVDMessage::showMessage(
            message.is_null() ? std::nullopt : std::optional(platform::textOf(message)),
            v.shared_from_this());
        if (auto b = weakButton.lock()) resetSmsButton(*b);
      }));
}

void VLSuForgetView::showPwdOrHide(platform::Button& eye) {
  // The toggle comes first and the field then follows the new state: the form starts unselected
  // with the text masked, so the first tap selects the button and unmasks it.
  eye.setSelected(!eye.isSelected());
  pwdF_->setSecureTextEntry(!eye.isSelected());
}

// Checks phone, password and code in that order and stops at the first failure, so one message is
// shown per attempt.
bool VLSuForgetView::isOK() {
  const auto self = shared_from_this();
  if (platform::utf16Length(numF_->text()) != 11) {
    KVDMessage::showMessage(std::string("请输入正确的手机号"), self);
    return false;
  }
  // Length is counted in UTF-16 units, not visible characters: four letters and one emoji that
  // takes a surrogate pair count as 6 and pass.
  if (platform::utf16Length(pwdF_->text()) < 6) {
    KVDMessage::showMessage(std::string("密码不少于6位"), self);
    return false;
  }
  if (codeF_->text().empty()) {
    KVDMessage::showMessage(std::string("请输入验证码"), self);
    return false;
  }
  return true;
}

void VLSuForgetView::doCommit() {
  endEditing(true);
  if (!isOK()) return;
  platform::Json body = platform::Json::object();
  body["phone"] = numF_->text();
  body["yzm"] = codeF_->text();
  body["password"] = pwdF_->text();
  // Captured by the reply callback as well, so that the delayed close can be bound to the same
  // weak pointer and the wait does not keep the form alive.
  const auto weak = platform::weakSelf(this);
  NetWorkManager::sharedInstance().PostCouponURL(
      std::string(paths::kSdkhomeForgetpassword), body,
      platform::bindWeak(
          weak,
          [weak](VLSuForgetView& v, const platform::Json& reply) {
            // A reply that is not an object has no members to look up. It yields no text here and
            // 0 for "a" below, so the form stays open.
            const auto b = reply.is_object() ? reply.find("b") : reply.end();
            KVDMessage::showMessage(reply.is_object() && b != reply.end() && !b->is_null()
                                        ? std::optional(platform::textOf(*b))
                                        : std::nullopt,
                                    v.shared_from_this());
            const auto a =
                reply.is_object() && reply.contains("a") ? platform::integerValue(reply["a"]) : 0;
            // The reply's text has been shown by now whatever the result. Any value but 1 leaves
            // the form and its entries in place for another try.
            if (a != 1) return;
            // Keeps the form up for half a second after the message before it closes.
            platform::mainQueue()->after(
                std::chrono::milliseconds(500),
                platform::bindWeak(weak, [](VLSuForgetView& f) { f.doClose(); }));
          }),
      platform::bindWeak(weak, [](VLSuForgetView& v, const platform::HttpError&) {
        KVDMessage::showMessage(std::string(kStepsServerError), v.shared_from_this());
      }));
}

void VLSuForgetView::doClose() {
  // Removing the panel can release its last owner, so this reference keeps the object alive until
  // the method returns.
  const auto keep = shared_from_this();
  // Emptied before removal, so a caller that still holds the view and shows it again does not
  // bring back the old password or code.
  numF_->setText("");
  pwdF_->setText("");
  codeF_->setText("");
  removeStepPanel(*this, isShowCover);
}

// Return moves from phone to password to code; on the code field it just closes the keyboard and
// does not submit.
bool VLSuForgetView::textFieldShouldReturn(platform::TextField& field) {
  field.resignFirstResponder();
  if (&field == numF_.get())
    pwdF_->becomeFirstResponder();
  else if (&field == pwdF_.get())
    codeF_->becomeFirstResponder();
  return true;
}

}  // namespace channel
