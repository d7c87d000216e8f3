/*
 * Builds the form and takes it from a typed number to a bound phone: build makes the fields and
 * wires the buttons, doSendCode asks for the code, and doCommit checks both fields through isOK
 * and posts them. A reply with status 1 leads to backBlock and then doClose; another status or an
 * HTTP error only shows a toast, so the typed text stays for another try. build has to run first,
 * since the other methods dereference the fields it creates.
 */
#include "channel/usercentre/account/VLSuBangView.h"

#include <algorithm>
#include <cstddef>

#include <nlohmann/json.hpp>

#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/StepPanelParts.h"
#include "channel/usercentre/account/VLSuPhoneForms.h"
#include "channel/usercentre/shared/VLSuRequests.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/NetWorkManager.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountdownButton.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/Utf16Index.h"

namespace channel {

// "13800138000" becomes "138****8000". Both cuts are clamped to the length, so a short text
// doesn't run past its end: "12345" gives "123****". Utf16Index turns unit positions into the byte
// offsets that substr needs.
std::string maskedPhone(const std::string& number) {
  const platform::Utf16Index index(number);
  const auto length = platform::utf16Length(number);
  const auto head = index.byteOffset(std::min<std::size_t>(3, length));
  const auto tail = index.byteOffset(std::min<std::size_t>(7, length));
  return number.substr(0, head) + "****" + number.substr(tail);
}

std::shared_ptr<VLSuBangView> VLSuBangView::ViewFromXib() {
  return platform::viewFromNib<VLSuBangView>(kNib, URLEncode::getSdkBundle());
}

void VLSuBangView::build() {
  buildPhoneForm(*this, kNib, "绑定手机");
  numF_ = makeStepField("请输入手机号", "bang_phone");
  codeF_ = makeStepField("请输入验证码", "bang_code");
  codeBtn_ = makePhoneCodeButton("bang_send");
  auto close = makePhoneFormButton("取消", "bang_close", false);
  auto commit = makePhoneFormButton("确定", "bang_commit", true);
  // The first row is placed here because addPhoneCodeRows only adds it; it ends at y 96, above the
  // code row at 108.
  numF_->setFrame(platform::Rect(15, 56, 270, 40));
  addPhoneCodeRows(*this, numF_, codeF_, codeBtn_, close, commit);
  numF_->setDelegate(platform::weakSelf(this));
  codeF_->setDelegate(platform::weakSelf(this));
  addPhoneFormTargets(*this, *codeBtn_, *close, *commit, &VLSuBangView::doSendCode);
}

void VLSuBangView::doSendCode(platform::CountdownButton& button) {
  requestPhoneCode(*this, button, numF_->text(), "", "4");
}

// Stops at the first failed check, so one toast shows at a time. The number is judged by length
// alone, not by its characters.
bool VLSuBangView::isOK() {
  if (platform::utf16Length(numF_->text()) != 11) {
    phoneFormToast(*this, std::string("请输入正确的手机号"));
    return false;
  }
  if (codeF_->text().empty()) {
    phoneFormToast(*this, std::string("请输入验证码"));
    return false;
  }
  return true;
}

void VLSuBangView::doCommit() {
  if (!isOK()) return;
  endEditing(true);
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  putParameter(body, "username", session.userName());
  putParameter(body, "tel", std::optional(numF_->text()));
  putParameter(body, "newcode", std::optional(codeF_->text()));
  putParameter(body, "cpsId", session.chanelid());
  putParameter(body, "appid", session.appID());
  // Copied now because the field can be edited before the reply arrives; the masked number must be
  // the one that was sent.
  const auto number = numF_->text();
  NetWorkManager::sharedInstance().PostCouponURL(
      std::string(paths::kSdkhomeBdtel), body,
      platform::bindWeak(this,
                         [number](VLSuBangView& v, const platform::Json& reply) {
                           if (userCentreStatus(reply) != 1) {
                             phoneFormToast(v, userCentreMessage(reply));
                             return;
                           }
                           const auto masked = maskedPhone(number);
                           if (v.backBlock) {
                             // Runs a copy, so the callback may replace or clear backBlock without
                             // destroying the function being run.
                             const auto block = v.backBlock;
                             block(masked);
                           }
                           v.doClose();
                         }),
      platform::bindWeak(this, [](VLSuBangView& v, const platform::HttpError&) {
        phoneFormToast(v, std::string(kUserCentreServerError));
      }));
}

void VLSuBangView::doClose() {
  numF_->setText("");
  codeF_->setText("");
  closePhoneForm(*this);
}

// Return in the phone field moves on to the code field; in the code field it only puts the
// keyboard away.
bool VLSuBangView::textFieldShouldReturn(platform::TextField& field) {
  field.resignFirstResponder();
  if (&field == numF_.get()) codeF_->becomeFirstResponder();
  return true;
}

}  // namespace channel
