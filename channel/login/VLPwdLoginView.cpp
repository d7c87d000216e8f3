#include "channel/login/VLPwdLoginView.h"

#include "channel/api/VLLoginAPI.h"
#include "channel/login/LoginPageNibs.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/VLSuForgetView.h"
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
using platform::Color;
using platform::ControlEvents;
using platform::ControlState;
using platform::Rect;
}  // namespace

std::shared_ptr<VLPwdLoginView> VLPwdLoginView::ViewFromXib() {
  auto page = pageFromNib<VLPwdLoginView>("VLPwdLoginView");
  if (page) page->awakeFromNibValues();
  return page;
}

void VLPwdLoginView::build() {
  setBackgroundColor(Color::white());
  setAccessibilityIdentifier("VLPwdLoginView");
  nameF = makePageField("请输入账号", "pwd_name", 24);
  pwdF = makePageField("请输入密码", "pwd_password", 78);
  pwdF->setSecureTextEntry(true);
  addSubview(nameF);
  addSubview(pwdF);
  first_ = nameF;
  second_ = pwdF;
  auto forget = std::make_shared<platform::Button>(Rect(200, 124, 80, 18));
  forget->setTitle(std::string("忘记密码？"), ControlState::Normal);
  forget->setTitleColor(Color::hex(0x999999), ControlState::Normal);
  forget->titleLabel()->setFont(platform::Font::systemFont(12));
  forget->setAccessibilityIdentifier("pwd_forget");
  addSubview(forget);
  buildAgreement(150, "pwd");
  auto login = buildLoginButton("登录", "pwd_login", 186);
  nameF->setDelegate(platform::weakSelf(this));
  pwdF->setDelegate(platform::weakSelf(this));
  forget->addTarget(
      ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLPwdLoginView& v, platform::Control&) { v.forgetPwd(); }));
  login->addTarget(
      ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLPwdLoginView& v, platform::Control&) { v.loginBtnClick(); }));
}

void VLPwdLoginView::awakeFromNibValues() {
  const auto name = ShareVale::sharedInstance().userName();
  if (name && !name->empty()) nameF->setText(*name);
}

bool VLPwdLoginView::isOK() {
  if (platform::utf16Length(nameF->text()) < 6) return refuse("用户名不少于6位");
  if (pwdF->text().empty()) return refuse("请输入密码");
  if (!protocolBtn->isSelected()) return refuse("请确认用户协议");
  return true;
}

void VLPwdLoginView::loginBtnClick() {
  endEditing(true);
  if (isOK()) callLogin();
}

void VLPwdLoginView::forgetPwd() {
  if (!forgetView) {
    forgetView = VLSuForgetView::ViewFromXib();
    if (!forgetView) return;
    forgetView->setFrame(Rect(0, 0, 300, 310));
    forgetView->isShowCover = false;
  }
  if (auto panel = loginView.lock()) panel->addSubview(forgetView);
}

}  // namespace channel
