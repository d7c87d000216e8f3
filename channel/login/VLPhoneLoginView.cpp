/*
 * Builds the phone login page and checks its input before a login. The code button leads to
 * getCode, which asks the server for an SMS code and, depending on the answer, starts or resets
 * the countdown on that button. The login button leads to loginBtnClick, which goes on to
 * callLogin only when isOK passes. Handlers are bound weakly to the page, so neither its own
 * buttons nor a pending request have to keep it alive.
 */
#include "channel/login/VLPhoneLoginView.h"

#include <nlohmann/json.hpp>

#include "channel/api/VLLoginAPI.h"
#include "channel/login/LoginPageNibs.h"
#include "channel/models/VLBaseResponse.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/SmsCodeButton.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Color.h"
#include "platform/ui/CountdownButton.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Utf16Index.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {
using platform::Color;
using platform::ControlState;

// A JSON null becomes "no text" here, so textOf is never asked to turn a null into a string.
std::optional<std::string> messageText(const platform::Json& message) {
  if (message.is_null()) return std::nullopt;
  return platform::textOf(message);
}

}  // namespace

std::shared_ptr<VLPhoneLoginView> VLPhoneLoginView::ViewFromXib() {
  return pageFromNib<VLPhoneLoginView>("VLPhoneLoginView");
}

void VLPhoneLoginView::build() {
  setBackgroundColor(Color::white());
  setAccessibilityIdentifier("VLPhoneLoginView");
  phoneF_ = makePageField("请输入手机号", "phone_number", 24);
  phoneF_->setKeyboardType(platform::KeyboardType::NumberPad);
  codeF_ = makePageField("请输入验证码", "phone_code", 78);
  codeF_->setFrame(platform::Rect(20, 78, 160, 42));
  addSubview(phoneF_);
  addSubview(codeF_);
  first_ = phoneF_;
  second_ = codeF_;
  // Shares the row of the code field: that field ends at 20 + 160 = 180, the button starts 6
  // points later and ends at 280.
  codeBtn_ = std::make_shared<platform::CountdownButton>(platform::Rect(186, 78, 94, 42));
  codeBtn_->setTitle(std::string("获取验证码"), ControlState::Normal);
  codeBtn_->setTitleColor(Color::hex(0x6137E7), ControlState::Normal);
  codeBtn_->setTitleColor(Color::hex(0x999999), ControlState::Disabled);
  codeBtn_->titleLabel()->setFont(platform::Font::systemFont(13));
  codeBtn_->setAccessibilityIdentifier("phone_send");
  addSubview(codeBtn_);
  buildAgreement(140, "phone");
  auto login = buildLoginButton("登录", "phone_login", 176);
  phoneF_->setDelegate(platform::weakSelf(this));
  codeF_->setDelegate(platform::weakSelf(this));
  codeBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](VLPhoneLoginView& v, platform::Control&) {
                        v.getCode(*v.codeBtn_);
                      }));
  login->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLPhoneLoginView& v, platform::Control&) { v.loginBtnClick(); }));
}

void VLPhoneLoginView::getCode(platform::CountdownButton& button) {
  // The length is counted in UTF-16 units. With 10 or 12 digits the method stops here and no
  // request goes out.
  if (platform::utf16Length(phoneF_->text()) != 11) {
    refuse("请检查手机号");
    return;
  }
  // Held weakly so that a pending request does not keep the button alive; the cast is needed
  // because shared_from_this yields a pointer to a base type.
  std::weak_ptr<platform::CountdownButton> weakButton =
      std::dynamic_pointer_cast<platform::CountdownButton>(button.shared_from_this());
  VLLoginAPI::getSdkCodeWithNumber(
      phoneF_->text(), "", "8",
      platform::bindWeak(this,
                         [weakButton](VLPhoneLoginView& v, std::shared_ptr<VLBaseResponse> r) {
                           // A null response still counts as success: the message then has no
                           // text, but the countdown starts all the same.
                           KVDMessage::showMessage(r ? messageText(*r->mesage) : std::nullopt,
                                                   v.shared_from_this());
                           if (auto b = weakButton.lock()) startSmsCountdown(*b);
                         }),
      platform::bindWeak(this, [weakButton](VLPhoneLoginView& v, const platform::Json& message) {
        KVDMessage::showMessage(messageText(message), v.shared_from_this());
        if (auto b = weakButton.lock()) resetSmsButton(*b);
      }));
}

// The order decides which message the player sees: with the agreement unticked and the phone
// number empty, only the agreement is mentioned.
bool VLPhoneLoginView::isOK() {
  if (!protocolBtn()->isSelected()) return refuse("请确认用户协议");
  if (platform::utf16Length(phoneF_->text()) != 11) return refuse("请检查手机号");
  if (codeF_->text().empty()) return refuse("输入验证码");
  return true;
}

void VLPhoneLoginView::loginBtnClick() {
  endEditing(true);
  if (isOK()) callLogin();
}

}  // namespace channel
