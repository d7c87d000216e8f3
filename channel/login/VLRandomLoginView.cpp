/*
 * Builds the register-and-login page, with a suggested account name and a password that can be
 * shown or hidden. ViewFromXib makes the page and then sends the request for a name, so the page
 * is returned before the name has arrived. The login button runs doLoginBtnClick, which reaches
 * callLogin only when isOK accepts the agreement, the name and the password.
 */
#include "channel/login/VLRandomLoginView.h"

#include <nlohmann/json.hpp>

#include "channel/login/LoginPageNibs.h"
#include "channel/session/ShareVale.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/NetWorkManager.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Utf16Index.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {
using platform::ControlState;
}  // namespace

std::shared_ptr<VLRandomLoginView> VLRandomLoginView::ViewFromXib() {
  auto page = pageFromNib<VLRandomLoginView>("VLRandomLoginView");
  // Has to follow the making of the page, because the reply writes into nameF_, which build
  // creates.
  if (page) page->suggestName();
  return page;
}

void VLRandomLoginView::build() {
  setBackgroundColor(platform::Color::white());
  setAccessibilityIdentifier("VLRandomLoginView");
  nameF_ = makePageField("请输入账号", "random_name", 24);
  pwdF_ = makePageField("请设置密码", "random_password", 78);
  // Narrowed to leave room for the show/hide button: the field ends at 20 + 200 = 220 and the
  // button runs from 226 to 280.
  pwdF_->setFrame(platform::Rect(20, 78, 200, 42));
  pwdF_->setSecureTextEntry(true);
  addSubview(nameF_);
  addSubview(pwdF_);
  first_ = nameF_;
  second_ = pwdF_;
  eyeBtn_ = std::make_shared<platform::Button>(platform::Rect(226, 78, 54, 42));
  eyeBtn_->setTitle(std::string("显示"), ControlState::Normal);
  // The selected state stands for "password visible", so its title offers to hide it.
  eyeBtn_->setTitle(std::string("隐藏"), ControlState::Selected);
  eyeBtn_->setTitleColor(platform::Color::hex(0x6137E7), ControlState::Normal);
  eyeBtn_->titleLabel()->setFont(platform::Font::systemFont(13));
  eyeBtn_->setAccessibilityIdentifier("random_eye");
  addSubview(eyeBtn_);
  buildAgreement(140, "random");
  auto login = buildLoginButton("注册并登录", "random_login", 176);
  nameF_->setDelegate(platform::weakSelf(this));
  pwdF_->setDelegate(platform::weakSelf(this));
  eyeBtn_->addTarget(platform::ControlEvents::TouchUpInside,
                     platform::bindWeak(this, [](VLRandomLoginView& v, platform::Control&) {
                       v.showOrHidePwd(*v.eyeBtn_);
                     }));
  login->addTarget(platform::ControlEvents::TouchUpInside,
                   platform::bindWeak(this, [](VLRandomLoginView& v, platform::Control&) {
                     v.doLoginBtnClick();
                   }));
}

// Failure is silent: on an HTTP error or an unexpected reply the name field is left as it is, and
// the player can type a name.
void VLRandomLoginView::suggestName() {
  platform::Json body = platform::Json::object();
  body["z"] = ShareVale::sharedInstance().appID().value_or("");
  NetWorkManager::sharedInstance().PostCouponURL(
      std::string(paths::kLoginOneRegister), body,
      platform::bindWeak(platform::weakSelf(this),
                         [](VLRandomLoginView& v, const platform::Json& reply) {
                           // The key must be known to exist before it is read, since operator[] on
                           // a const nlohmann object does not add a missing one.
                           if (!reply.is_object() || !reply.contains("z")) return;
                           // In the reply "z" is a status, and only 1 brings a name under "b"; in
                           // the request the same key carries the app id.
                           if (platform::integerValue(reply["z"]) != 1) return;
                           v.nameF_->setText(platform::textOfKey(reply, "b"));
                         }),
      [](const platform::HttpError&) {});
}

// The selection is flipped first and the field then takes its opposite. The page starts unselected
// and hidden, so the first tap selects the button and turns secure entry off.
void VLRandomLoginView::showOrHidePwd(platform::Button& eye) {
  eye.setSelected(!eye.isSelected());
  pwdF_->setSecureTextEntry(!eye.isSelected());
}

// Unlike the name, the password is typed by the player from scratch, yet both need at least 6
// UTF-16 units: five are refused, six pass. The agreement is checked before either.
bool VLRandomLoginView::isOK() {
  if (!protocolBtn()->isSelected()) return refuse("请确认用户协议");
  if (platform::utf16Length(nameF_->text()) < 6) return refuse("用户名不少于6位");
  if (platform::utf16Length(pwdF_->text()) < 6) return refuse("密码不能少于6位");
  return true;
}

void VLRandomLoginView::doLoginBtnClick() {
  endEditing(true);
  if (isOK()) callLogin();
}

}  // namespace channel
