/*
 * Implements three login forms, phone with SMS code, account with password, and one-tap register,
 * plus the base they share. ViewFromXib registers the nibs and loads the page, whose factory calls
 * build() to create the controls; two of the pages then get an account name filled in, one from
 * the session and one from the server. build() also points first_ and second_ at the page's
 * fields, which Return handling and callLogin rely on. A tap on the login button closes the
 * keyboard, runs isOK, and only if that passes hands the two texts to loginBlock.
 */
#include "channel/login/VLLoginPages.h"

#include "channel/api/VLLoginAPI.h"
#include "channel/helpers/URLEncode.h"
#include "channel/login/VLLoginSteps.h"
#include "channel/models/VLBaseResponse.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/AccountForms.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/VLFieldPadding.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/NetWorkManager.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/CountdownButton.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Utf16Index.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {

using platform::Color;
using platform::ControlEvents;
using platform::ControlState;
using platform::Rect;

// Sets the shared look and place but adds the field to no view. Pages that put a button beside a
// field narrow its frame afterwards.
std::shared_ptr<platform::TextField> makePageField(const std::string& placeholder,
                                                   const std::string& id, double y) {
  auto field = std::make_shared<platform::TextField>(Rect(20, y, 260, 42));
  field->setPlaceholder(placeholder);
  field->setFont(platform::Font::systemFont(15));
  field->setTextColor(Color::hex(0x333333));
  field->setBackgroundColor(Color::hex(0xF2F3F1));
  field->setCornerRadius(4);
  setFieldLeftPadding(*field);
  field->setAccessibilityIdentifier(id);
  return field;
}

template <class V>
void registerPageNib(const char* name) {
  auto& registry = platform::SceneRegistry::shared();
  // A name already registered is left alone, which lets pageFromNib call the registration on every
  // load.
  if (registry.nib(name)) return;
  registry.registerNib(name, [](platform::Scene& scene) {
    // build() is a separate step after make_shared because it binds handlers to weak references to
    // the page, and those need a shared_ptr that already owns it. Inside a constructor there is no
    // owner yet.
    auto view = std::make_shared<V>(Rect(0, 0, VLLoginPage::kWidth, VLLoginPage::kHeight));
    view->build();
    scene.addTopLevelObject(view);
  });
}

template <class V>
std::shared_ptr<V> pageFromNib(const char* name) {
  registerLoginPageNibs();
  return platform::viewFromNib<V>(name, URLEncode::getSdkBundle());
}

// Counts UTF-16 units, not bytes or visible characters: a name of three common Chinese characters
// is 3 units though 9 bytes in UTF-8, and an emoji outside the basic plane is 2.
std::size_t pageUnits(const std::string& text) {
  return platform::utf16Length(text);
}

std::optional<std::string> messageText(const platform::Json& message) {
  if (message.is_null()) return std::nullopt;
  return platform::textOf(message);
}

}  // namespace

void registerLoginPageNibs() {
  registerPageNib<VLPhoneLoginView>("VLPhoneLoginView");
  registerPageNib<VLPwdLoginView>("VLPwdLoginView");
  registerPageNib<VLRandomLoginView>("VLRandomLoginView");
}

// ---- Common ----------------------------------------------------------------

bool VLLoginPage::refuse(const char* text) {
  KVDMessage::showMessage(std::string(text), shared_from_this());
  return false;
}

void VLLoginPage::doProtocalBtnClick(platform::Button& button) {
  button.setSelected(!button.isSelected());
}

void VLLoginPage::goToWebVc(platform::View& sender) {
  const bool user = sender.tag() == kUserAgreementTag;
  // The path is appended with no separator, so baseAddress() has to end with a slash.
  const std::string url = addresses::baseAddress() + (user ? "Agreement/xieyi" : "User/yinsi");
  const std::string title = user ? "用户协议" : "隐私协议";
  if (protocolBlock) {
    const auto block = protocolBlock;
    block(url, title);
  }
}

bool VLLoginPage::textFieldShouldReturn(platform::TextField& field) {
  field.resignFirstResponder();
  if (&field == first_.get() && second_) second_->becomeFirstResponder();
  return true;
}

void VLLoginPage::touchesBegan(const platform::TouchSet& touches) {
  endEditing(true);
  SceneView::touchesBegan(touches);
}

// The prefix keeps the identifiers of the pages apart: "phone" gives phone_agree,
// phone_user_agreement and phone_privacy.
void VLLoginPage::buildAgreement(double y, const std::string& prefix) {
  protocolBtn = std::make_shared<platform::Button>(Rect(20, y, 18, 18));
  protocolBtn->setTitle(std::string(" "), ControlState::Normal);
  protocolBtn->setTitle(std::string("✓"), ControlState::Selected);
  protocolBtn->setTitleColor(Color::hex(0x6137E7), ControlState::Normal);
  protocolBtn->setBackgroundColor(Color::white());
  protocolBtn->setBorderWidth(1);
  protocolBtn->setBorderColor(Color::hex(0x6137E7));
  protocolBtn->setCornerRadius(3);
  protocolBtn->setAccessibilityIdentifier(prefix + "_agree");
  addSubview(protocolBtn);
  auto read = std::make_shared<platform::Label>();
  read->setText("我已阅读并同意");
  read->setFont(platform::Font::systemFont(12));
  read->setTextColor(Color::hex(0x666666));
  read->setFrame(Rect(42, y, 86, 18));
  addSubview(read);
  auto makeLink = [&](const char* title, int tag, double x, const std::string& id) {
    auto link = std::make_shared<platform::Button>(Rect(x, y, 76, 18));
    link->setTitle(std::string(title), ControlState::Normal);
    link->setTitleColor(Color::hex(0x4988FD), ControlState::Normal);
    link->titleLabel()->setFont(platform::Font::systemFont(12));
    link->setTag(tag);
    link->setAccessibilityIdentifier(id);
    addSubview(link);
    link->addTarget(ControlEvents::TouchUpInside,
                    platform::bindWeak(platform::weakSelf(this),
                                       [](VLLoginPage& page, platform::Control& sender) {
                                         page.goToWebVc(sender);
                                       }));
  };
  makeLink("《用户协议》", kUserAgreementTag, 128, prefix + "_user_agreement");
  makeLink("《隐私协议》", kPrivacyTag, 204, prefix + "_privacy");
  protocolBtn->addTarget(
      ControlEvents::TouchUpInside,
      platform::bindWeak(platform::weakSelf(this), [](VLLoginPage& page, platform::Control&) {
        page.doProtocalBtnClick(*page.protocolBtn);
      }));
}

std::shared_ptr<platform::Button> VLLoginPage::buildLoginButton(const std::string& title,
                                                                const std::string& id, double y) {
  auto button = std::make_shared<platform::Button>(Rect(20, y, 260, 44));
  button->setTitle(title, ControlState::Normal);
  button->setTitleColor(Color::white(), ControlState::Normal);
  button->setBackgroundColor(Color::hex(0x6137E7));
  button->setCornerRadius(22);
  button->setAccessibilityIdentifier(id);
  addSubview(button);
  return button;
}

void VLLoginPage::callLogin() {
  if (!loginBlock) return;
  // Called through a copy, so a handler that resets loginBlock does not destroy the function it is
  // running in.
  const auto block = loginBlock;
  block(first_->text(), second_->text());
}

// ---- Phone page ------------------------------------------------------------

std::shared_ptr<VLPhoneLoginView> VLPhoneLoginView::ViewFromXib() {
  return pageFromNib<VLPhoneLoginView>("VLPhoneLoginView");
}

void VLPhoneLoginView::build() {
  setBackgroundColor(Color::white());
  setAccessibilityIdentifier("VLPhoneLoginView");
  phoneF = makePageField("请输入手机号", "phone_number", 24);
  phoneF->setKeyboardType(platform::KeyboardType::NumberPad);
  codeF = makePageField("请输入验证码", "phone_code", 78);
  // Narrowed to end at 180, leaving 6 before the code button, which runs from 186 to 280 and so
  // lines up with the phone field's right edge.
  codeF->setFrame(Rect(20, 78, 160, 42));
  addSubview(phoneF);
  addSubview(codeF);
  // The base class works on these aliases: the phone number becomes the first text of loginBlock,
  // the code the second.
  first_ = phoneF;
  second_ = codeF;
  codeBtn = std::make_shared<platform::CountdownButton>(Rect(186, 78, 94, 42));
  codeBtn->setTitle(std::string("获取验证码"), ControlState::Normal);
  codeBtn->setTitleColor(Color::hex(0x6137E7), ControlState::Normal);
  codeBtn->setTitleColor(Color::hex(0x999999), ControlState::Disabled);
  codeBtn->titleLabel()->setFont(platform::Font::systemFont(13));
  codeBtn->setAccessibilityIdentifier("phone_send");
  addSubview(codeBtn);
  buildAgreement(140, "phone");
  auto login = buildLoginButton("登录", "phone_login", 176);
  phoneF->setDelegate(platform::weakSelf(this));
  codeF->setDelegate(platform::weakSelf(this));
  codeBtn->addTarget(ControlEvents::TouchUpInside,
                     platform::bindWeak(this, [](VLPhoneLoginView& v, platform::Control&) {
                       v.getCode(*v.codeBtn);
                     }));
  login->addTarget(
      ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLPhoneLoginView& v, platform::Control&) { v.loginBtnClick(); }));
}

void VLPhoneLoginView::getCode(platform::CountdownButton& button) {
  // Only the length is tested: 10 or 12 units stop here with a toast and no request is sent. The
  // agreement tick is not needed to ask for a code, only to log in.
  if (pageUnits(phoneF->text()) != 11) {
    refuse("请检查手机号");
    return;
  }
  // The reply can arrive after the button is gone, hence the weak pointer. The cast gives back the
  // CountdownButton type from what shared_from_this returns.
  std::weak_ptr<platform::CountdownButton> weakButton =
      std::dynamic_pointer_cast<platform::CountdownButton>(button.shared_from_this());
  VLLoginAPI::getSdkCodeWithNumber(
      phoneF->text(), "", "8",
      platform::bindWeak(this,
                         [weakButton](VLPhoneLoginView& v, std::shared_ptr<VLBaseResponse> r) {
                           // A success without a response object still reaches showMessage, with
                           // no text, and still starts the countdown.
                           KVDMessage::showMessage(r ? messageText(r->mesage) : std::nullopt,
                                                   v.shared_from_this());
                           if (auto b = weakButton.lock()) startSmsCountdown(*b);
                         }),
      platform::bindWeak(this, [weakButton](VLPhoneLoginView& v, const platform::Json& message) {
        KVDMessage::showMessage(messageText(message), v.shared_from_this());
        // A failure resets the button instead of counting down.
        if (auto b = weakButton.lock()) resetSmsButton(*b);
      }));
}

bool VLPhoneLoginView::isOK() {
  // The checks stop at the first failure, so one tap gives one toast: with the box unticked and
  // both fields empty only the agreement message appears.
  if (!protocolBtn->isSelected()) return refuse("请确认用户协议");
  if (pageUnits(phoneF->text()) != 11) return refuse("请检查手机号");
  if (codeF->text().empty()) return refuse("输入验证码");
  return true;
}

void VLPhoneLoginView::loginBtnClick() {
  endEditing(true);
  if (isOK()) callLogin();
}

// ---- Password page ---------------------------------------------------------

std::shared_ptr<VLPwdLoginView> VLPwdLoginView::ViewFromXib() {
  auto page = pageFromNib<VLPwdLoginView>("VLPwdLoginView");
  // Runs after loading because nameF exists only once build() has made it.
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
  // The forgotten-password link takes y 124 to 142, so the agreement and the button sit 10 lower
  // than on the other pages, at 150 and 186. The button ends at 230, within the page's 270.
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
  // The tick is tested last here, while the other two pages test it first. A name of five units
  // fails and six pass; the password only has to be non-empty, where the register page asks for 6.
  if (pageUnits(nameF->text()) < 6) return refuse("用户名不少于6位");
  if (pwdF->text().empty()) return refuse("请输入密码");
  if (!protocolBtn->isSelected()) return refuse("请确认用户协议");
  return true;
}

void VLPwdLoginView::loginBtnClick() {
  endEditing(true);
  if (isOK()) callLogin();
}

void VLPwdLoginView::forgetPwd() {
  // Made on the first tap and kept, so later taps show the same form object. If loading fails,
  // forgetView stays null and the next tap tries again.
  if (!forgetView) {
    forgetView = VLSuForgetView::ViewFromXib();
    if (!forgetView) return;
    forgetView->setFrame(Rect(0, 0, 300, 310));
    forgetView->isShowCover = false;
  }
  // The form is added to the window's panel, not to this page, whose height of 270 is less than
  // the form's 310. With the panel unset or gone, nothing is shown.
  if (auto panel = loginView.lock()) panel->addSubview(forgetView);
}

// ---- One-tap register page -------------------------------------------------

std::shared_ptr<VLRandomLoginView> VLRandomLoginView::ViewFromXib() {
  auto page = pageFromNib<VLRandomLoginView>("VLRandomLoginView");
  // Each page loaded this way sends one request. It goes out after build() because the reply
  // writes to nameF.
  if (page) page->suggestName();
  return page;
}

void VLRandomLoginView::build() {
  setBackgroundColor(Color::white());
  setAccessibilityIdentifier("VLRandomLoginView");
  nameF = makePageField("请输入账号", "random_name", 24);
  pwdF = makePageField("请设置密码", "random_password", 78);
  // 200 wide instead of 260: the field ends at 220 and the eye button fills 226 to 280.
  pwdF->setFrame(Rect(20, 78, 200, 42));
  pwdF->setSecureTextEntry(true);
  addSubview(nameF);
  addSubview(pwdF);
  first_ = nameF;
  second_ = pwdF;
  eyeBtn = std::make_shared<platform::Button>(Rect(226, 78, 54, 42));
  eyeBtn->setTitle(std::string("显示"), ControlState::Normal);
  eyeBtn->setTitle(std::string("隐藏"), ControlState::Selected);
  eyeBtn->setTitleColor(Color::hex(0x6137E7), ControlState::Normal);
  eyeBtn->titleLabel()->setFont(platform::Font::systemFont(13));
  eyeBtn->setAccessibilityIdentifier("random_eye");
  addSubview(eyeBtn);
  buildAgreement(140, "random");
  auto login = buildLoginButton("注册并登录", "random_login", 176);
  nameF->setDelegate(platform::weakSelf(this));
  pwdF->setDelegate(platform::weakSelf(this));
  eyeBtn->addTarget(ControlEvents::TouchUpInside,
                    platform::bindWeak(this, [](VLRandomLoginView& v, platform::Control&) {
                      v.showOrHidePwd(*v.eyeBtn);
                    }));
  login->addTarget(ControlEvents::TouchUpInside,
                   platform::bindWeak(this, [](VLRandomLoginView& v, platform::Control&) {
                     v.doLoginBtnClick();
                   }));
}

void VLRandomLoginView::suggestName() {
  platform::Json body = platform::Json::object();
  // The same key has two meanings: in the request "z" carries the app id, empty when there is
  // none, and in the reply it is a status that must be 1.
  body["z"] = ShareVale::sharedInstance().appID().value_or("");
  // On a failed request nothing happens: the field keeps its text and the player types a name.
  NetWorkManager::sharedInstance().PostCouponURL(
      std::string(paths::kLoginOneRegister), body,
      platform::bindWeak(platform::weakSelf(this),
                         [](VLRandomLoginView& v, const platform::Json& reply) {
                           // Both tests come before the lookup, since reading a missing key of a
                           // const nlohmann object is undefined.
                           if (!reply.is_object() || !reply.contains("z")) return;
                           if (platform::integerValue(reply["z"]) != 1) return;
                           v.nameF->setText(platform::textOfKey(reply, "b"));
                         }),
      [](const platform::HttpError&) {});
}

void VLRandomLoginView::showOrHidePwd(platform::Button& eye) {
  eye.setSelected(!eye.isSelected());
  // Selected means visible. The page starts unselected and masked; the first tap selects the
  // button, turns masking off and shows the title 隐藏, and the second undoes both.
  pwdF->setSecureTextEntry(!eye.isSelected());
}

bool VLRandomLoginView::isOK() {
  if (!protocolBtn->isSelected()) return refuse("请确认用户协议");
  if (pageUnits(nameF->text()) < 6) return refuse("用户名不少于6位");
  // The password set here needs 6 units, so "12345" is refused and "123456" passes.
  if (pageUnits(pwdF->text()) < 6) return refuse("密码不能少于6位");
  return true;
}

void VLRandomLoginView::doLoginBtnClick() {
  endEditing(true);
  if (isOK()) callLogin();
}

}  // namespace channel
