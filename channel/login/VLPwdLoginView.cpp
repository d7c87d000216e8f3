/*
 * Builds the password login page, fills in the account name kept in the session and opens the
 * forgotten-password form. The login button runs loginBtnClick, which calls callLogin only after
 * isOK has accepted the input. The form is not placed on this page but on the panel given through
 * setLoginView, which is held weakly.
 */
#include "channel/login/VLPwdLoginView.h"

#include "channel/login/LoginPageNibs.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/VLSuForgetView.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Utf16Index.h"

namespace channel {

std::shared_ptr<VLPwdLoginView> VLPwdLoginView::ViewFromXib() {
  auto page = pageFromNib<VLPwdLoginView>("VLPwdLoginView");
  // Comes after the page is made because it writes to nameF_, which build creates; a page that
  // could not be made is returned as null.
  if (page) page->awakeFromNibValues();
  return page;
}

void VLPwdLoginView::build() {
  setBackgroundColor(platform::Color::white());
  setAccessibilityIdentifier("VLPwdLoginView");
  nameF_ = makePageField("请输入账号", "pwd_name", 24);
  pwdF_ = makePageField("请输入密码", "pwd_password", 78);
  pwdF_->setSecureTextEntry(true);
  addSubview(nameF_);
  addSubview(pwdF_);
  first_ = nameF_;
  second_ = pwdF_;
  auto forget = std::make_shared<platform::Button>(platform::Rect(200, 124, 80, 18));
  forget->setTitle(std::string("忘记密码？"), platform::ControlState::Normal);
  forget->setTitleColor(platform::Color::hex(0x999999), platform::ControlState::Normal);
  forget->titleLabel()->setFont(platform::Font::systemFont(12));
  forget->setAccessibilityIdentifier("pwd_forget");
  addSubview(forget);
  // The forgotten-password button ends at 124 + 18 = 142, so the agreement row starts below it at
  // 150 and the login button at 186.
  buildAgreement(150, "pwd");
  auto login = buildLoginButton("登录", "pwd_login", 186);
  nameF_->setDelegate(platform::weakSelf(this));
  pwdF_->setDelegate(platform::weakSelf(this));
  forget->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLPwdLoginView& v, platform::Control&) { v.forgetPwd(); }));
  login->addTarget(
      platform::ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLPwdLoginView& v, platform::Control&) { v.loginBtnClick(); }));
}

void VLPwdLoginView::awakeFromNibValues() {
  const auto name = ShareVale::sharedInstance().userName();
  // With no stored name, or an empty one, the field stays empty and its placeholder shows.
  if (name && !name->empty()) nameF_->setText(*name);
}

// The name needs at least 6 UTF-16 units, while the password only has to be non-empty. The
// agreement is checked last, so its message appears once both fields pass.
bool VLPwdLoginView::isOK() {
  if (platform::utf16Length(nameF_->text()) < 6) return refuse("用户名不少于6位");
  if (pwdF_->text().empty()) return refuse("请输入密码");
  if (!protocolBtn()->isSelected()) return refuse("请确认用户协议");
  return true;
}

void VLPwdLoginView::loginBtnClick() {
  endEditing(true);
  if (isOK()) callLogin();
}

void VLPwdLoginView::forgetPwd() {
  // The form is made on the first tap and reused afterwards. If making it fails, forgetView_ stays
  // null and the next tap tries again.
  if (!forgetView_) {
    forgetView_ = VLSuForgetView::ViewFromXib();
    if (!forgetView_) return;
    forgetView_->setFrame(platform::Rect(0, 0, 300, 310));
    forgetView_->isShowCover = false;
  }
  // Without a live panel nothing is shown, but the form is kept for a later tap.
  if (auto panel = loginView_.lock()) panel->addSubview(forgetView_);
}

}  // namespace channel
