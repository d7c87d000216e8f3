/*
 * Builds the form and carries out the unbinding: build lays out a hint, the code field and the
 * buttons, doGetCode requests the code, and doCommit posts it with the account name. The user
 * types no phone number, so both requests identify the account by the session's user name. Only a
 * reply with status 1 runs backBlock and closes the form; other outcomes show a toast and keep the
 * typed code. build has to come before the other methods, which use the code field it creates.
 */
#include "channel/usercentre/account/VLSuJieView.h"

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
#include "platform/ui/Color.h"
#include "platform/ui/CountdownButton.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibLoader.h"

namespace channel {

std::shared_ptr<VLSuJieView> VLSuJieView::ViewFromXib() {
  return platform::viewFromNib<VLSuJieView>(kNib, URLEncode::getSdkBundle());
}

void VLSuJieView::build() {
  buildPhoneForm(*this, kNib, "解绑手机");
  auto tip = std::make_shared<platform::Label>();
  tip->setText("验证码将发送到已绑定的手机");
  tip->setFont(platform::Font::systemFont(13));
  tip->setTextColor(platform::Color::hex(0x999999));
  tip->setTextAlignment(platform::TextAlignment::Center);
  tip->setFrame(platform::Rect(0, 62, kPhoneFormWidth, 24));
  codeF_ = makeStepField("请输入验证码", "jie_code");
  codeBtn_ = makePhoneCodeButton("jie_send");
  auto close = makePhoneFormButton("取消", "jie_close", false);
  auto commit = makePhoneFormButton("确定", "jie_commit", true);
  // The hint takes the place of a first input row; it spans y 62 to 86, clear of the code row at
  // 108.
  addPhoneCodeRows(*this, tip, codeF_, codeBtn_, close, commit);
  codeF_->setDelegate(platform::weakSelf(this));
  addPhoneFormTargets(*this, *codeBtn_, *close, *commit, &VLSuJieView::doGetCode);
}

// The number is left empty and the user name sent in its place, the reverse of the binding form.
// With no user name in the session an empty string goes out.
void VLSuJieView::doGetCode(platform::CountdownButton& button) {
  requestPhoneCode(*this, button, "", ShareVale::sharedInstance().userName().value_or(""), "7");
}

void VLSuJieView::doCommit() {
  // An empty code is turned away before the keyboard is dismissed or anything is sent.
  if (codeF_->text().empty()) {
    phoneFormToast(*this, std::string("请输入验证码"));
    return;
  }
  endEditing(true);
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  putParameter(body, "code", std::optional(codeF_->text()));
  putParameter(body, "username", session.userName());
  putParameter(body, "cpsId", session.chanelid());
  putParameter(body, "appid", session.appID());
  NetWorkManager::sharedInstance().PostCouponURL(
      std::string(paths::kSdkhomeJiebang), body,
      platform::bindWeak(this,
                         [](VLSuJieView& v, const platform::Json& reply) {
                           if (userCentreStatus(reply) != 1) {
                             phoneFormToast(v, userCentreMessage(reply));
                             return;
                           }
                           if (v.backBlock) {
                             // The copy keeps the running function alive even if the callback
                             // assigns a new backBlock. The form closes only after the callback
                             // returns.
                             const auto block = v.backBlock;
                             block();
                           }
                           v.doClose();
                         }),
      platform::bindWeak(this, [](VLSuJieView& v, const platform::HttpError&) {
        phoneFormToast(v, std::string(kUserCentreServerError));
      }));
}

void VLSuJieView::doClose() {
  codeF_->setText("");
  closePhoneForm(*this);
}

// There is a single field, so Return just dismisses the keyboard and doesn't commit.
bool VLSuJieView::textFieldShouldReturn(platform::TextField& field) {
  field.resignFirstResponder();
  return true;
}

}  // namespace channel
