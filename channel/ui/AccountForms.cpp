/*
 * Builds and runs the account forms: real-name entry with its VLSuRzView variant, a small web
 * panel and the password reset. build() creates the controls that the setters and handlers use, so
 * it has to run first. A submit button leads to doCommit, then isOK, then a server call, whose
 * reply shows a message or closes the form. Control callbacks hold the view weakly, since the view
 * owns the controls that store them. The login result is shared with its giver, isShowCover
 * decides whether the parent goes with the form, and ShareVale receives the real-name status.
 */
#include "channel/ui/AccountForms.h"

#include <fmt/format.h>

#include "channel/api/VLLoginAPI.h"
#include "channel/helpers/QNColor.h"
#include "channel/helpers/URLEncode.h"
#include "channel/models/LoginResponses.h"
#include "channel/models/VLBaseResponse.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/StepPanelParts.h"
#include "channel/ui/VLFieldPadding.h"
#include "channel/ui/VLImage.h"
#include "channel/ui/VLImageViewExtension.h"
#include "channel/wire/ChannelAddresses.h"
#include "channel/wire/KVDTevNetTool.h"
#include "channel/wire/NetWorkManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/URLOpener.h"
#include "platform/log/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/CountdownButton.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LegacyWebView.h"
#include "platform/ui/NibLoader.h"
#include "platform/ui/Scene.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/URLRequest.h"
#include "platform/ui/Utf16Index.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewProgressIndicator.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {

using platform::Color;
using platform::ControlEvents;
using platform::ControlState;
using platform::Rect;

constexpr int kSmsSeconds = 30;

template <class V>
std::shared_ptr<V> formFromNib(const char* name) {
  registerAccountFormNibs();
  return stepPanelFromNib<V>(name);
}

bool isHttpAddress(const std::string& url) {
  const auto scheme = platform::URLOpener::schemeOf(url);
  return scheme == "http" || scheme == "https";
}

// Opens an http(s) address outside; anything else is logged and dropped.
void openServerAddress(const std::optional<std::string>& url, const char* what) {
  if (!url || !isHttpAddress(*url)) {
    platform::log::warn("login: {} address without an http(s) scheme dropped", what);
    return;
  }
  platform::URLOpener::shared().openURL(*url);
}

// Lengths are counted in UTF-16 units, so a character outside the basic plane counts as two.
std::size_t formUnits(const std::string& text) {
  return platform::utf16Length(text);
}

}  // namespace

// ---- SMS button ------------------------------------------------------------

void startSmsCountdown(platform::CountdownButton& button) {
  button.setEnabled(false);
  // The first title is set here so that the full count shows before countDownChanging has supplied
  // a text; from then on 12 seconds left reads "剩余12秒".
  button.setTitle(fmt::format("剩余{}秒", kSmsSeconds), ControlState::Normal);
  button.countDownChanging(
      [](platform::CountdownButton&, long seconds) { return fmt::format("剩余{}秒", seconds); });
  button.countDownFinished(
      [](platform::CountdownButton&, long) { return std::string("重新获取"); });
  button.startCountDownWithSecond(kSmsSeconds);
}

// Used when the code request fails: the button goes back to its starting title and can be tapped
// again at once.
void resetSmsButton(platform::CountdownButton& button) {
  button.setEnabled(true);
  button.setTitle(std::string("获取验证码"), ControlState::Normal);
}

// ---- Real-name form --------------------------------------------------------

std::shared_ptr<VLLoginRzView> VLLoginRzView::ViewFromXib() {
  return formFromNib<VLLoginRzView>("VLLoginRzView");
}

// Title, tip, fields and link buttons get fixed frames here; the close and submit buttons get
// theirs in layoutSubviews, because their place depends on whether closing is allowed.
// VLSuRzView::create runs this same build.
void VLLoginRzView::build() {
  styleStepPanel(*this, "VLLoginRzView");
  auto title = makeStepTitle("实名认证");
  addSubview(title);
  title->setFrame(Rect(0, 16, 300, 24));
  auto tip = std::make_shared<platform::Label>();
  tip->setText("根据国家规定，游戏用户需进行实名认证");
  tip->setFont(platform::Font::systemFont(12));
  tip->setTextColor(Color::hex(0x999999));
  tip->setTextAlignment(platform::TextAlignment::Center);
  tip->setFrame(Rect(0, 44, 300, 18));
  addSubview(tip);
  nameF = makeStepField("请输入真实姓名", "rz_name");
  codeF = makeStepField("请输入身份证号", "rz_code");
  addSubview(nameF);
  addSubview(codeF);
  nameF->setFrame(Rect(15, 76, 270, 40));
  codeF->setFrame(Rect(15, 128, 270, 40));
  // The fields belong to this view, so a strong delegate would form an ownership cycle and keep
  // the form alive.
  nameF->setDelegate(platform::weakSelf(this));
  codeF->setDelegate(platform::weakSelf(this));

  auto detail = std::make_shared<platform::Button>();
  detail->setTitle(std::string("防沉迷系统详情"), ControlState::Normal);
  detail->setTitleColor(Color::hex(0x4988FD), ControlState::Normal);
  detail->titleLabel()->setFont(platform::Font::systemFont(13));
  detail->setAccessibilityIdentifier("rz_detail");
  detail->setFrame(Rect(15, 178, 130, 24));
  addSubview(detail);
  auto receive = std::make_shared<platform::Button>();
  receive->setTitle(std::string("领取实名奖励"), ControlState::Normal);
  receive->setTitleColor(Color::hex(0x4988FD), ControlState::Normal);
  receive->titleLabel()->setFont(platform::Font::systemFont(13));
  receive->setAccessibilityIdentifier("rz_receive");
  receive->setFrame(Rect(165, 178, 120, 24));
  addSubview(receive);

  closeBtn = makeStepButton("关闭", "rz_close", false);
  closeBtn->setBorderWidth(1);
  closeBtn->setBorderColor(QNColor::colorWithHexString("#999999"));
  submitBtn = makeStepButton("提交", "rz_submit");
  addSubview(closeBtn);
  addSubview(submitBtn);

  submitBtn->addTarget(
      ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLLoginRzView& v, platform::Control&) { v.doCommit(); }));
  closeBtn->addTarget(
      ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLLoginRzView& v, platform::Control&) { v.doClose(); }));
  detail->addTarget(
      ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLLoginRzView& v, platform::Control&) { v.showDetail(); }));
  receive->addTarget(
      ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLLoginRzView& v, platform::Control&) { v.doReceive(); }));
}

void VLLoginRzView::layoutSubviews() {
  SceneView::layoutSubviews();
  // The buttons span the 270 points of the fields. With both shown, 127.5 + 127.5 leaves 15 for
  // the gap between them; with close hidden, submit takes all 270. rzBtnLeft has to change
  // together with the hidden flag, as both setLoginData versions do.
  const double submitWidth = closeBtn->isHidden() ? 270 : 127.5;
  closeBtn->setFrame(Rect(15, 240, 127.5, 44));
  submitBtn->setFrame(Rect(rzBtnLeft, 240, submitWidth, 44));
}

// Login data with isMustRZ set takes the close button away; no data at all leaves the form
// closable. The new positions take effect in layoutSubviews, hence the layout request.
void VLLoginRzView::setLoginData(std::shared_ptr<LoginResult> data) {
  loginData = std::move(data);
  const bool forced = loginData && loginData->isMustRZ;
  closeBtn->setHidden(forced);
  rzBtnLeft = forced ? kForcedSubmitLeft : kClosableSubmitLeft;
  setNeedsLayout();
}

bool VLLoginRzView::isOK() {
  const auto self = shared_from_this();
  // Checks stop at the first empty field, so one message shows at a time. Emptiness is the sole
  // test; the name and number go to the server as typed.
  if (nameF->text().empty()) {
    KVDMessage::showMessage(std::string("请输入姓名"), self);
    return false;
  }
  if (codeF->text().empty()) {
    KVDMessage::showMessage(std::string("请输入身份证号"), self);
    return false;
  }
  return true;
}

void VLLoginRzView::doCommit() {
  endEditing(true);
  if (!isOK()) return;
  VLLoginAPI::postRealNameToServerWithRealName(
      nameF->text(), codeF->text(),
      platform::bindWeak(this,
                         [](VLLoginRzView& v, std::shared_ptr<rzResult> result) {
                           // The status is stored before finish runs, so that rzBlock already
                           // finds it in ShareVale.
                           ShareVale::sharedInstance().setIsRz(result->rzStatus);
                           // The form may run without login data. When present, the object is
                           // shared with whoever set it, so these writes are seen there too.
                           if (v.loginData) {
                             v.loginData->isMustRZ = result->isMustRZ;
                             v.loginData->lmitTime = result->lmitTime;
                             v.loginData->rzStatus = result->rzStatus;
                           }
                           v.finish(true);
                         }),
      platform::bindWeak(this, [](VLLoginRzView& v, const platform::Json& message) {
        KVDMessage::showMessage(
            message.is_null() ? std::nullopt : std::optional(platform::textOf(message)),
            v.shared_from_this());
      }));
}

void VLLoginRzView::doClose() {
  finish(false);
}

// Both the close button and a successful submission end here. An unset rzBlock is passed over, and
// the form clears and removes itself in each case.
void VLLoginRzView::finish(bool submitted) {
  // Holds the form until the end: the block or the removal may release the last other reference
  // while members are still in use.
  const auto keep = shared_from_this();
  // Closing without a cover goes on like a submission; on a cover it
  // only closes.
  if ((submitted || !isShowCover) && rzBlock) {
    // Run from a copy, because the block may replace or clear rzBlock while it runs.
    const auto block = rzBlock;
    block();
  }
  nameF->setText("");
  codeF->setText("");
  // On a cover the parent is the cover itself, so it is taken down first and the form is then
  // detached from it.
  if (isShowCover && superview()) superview()->removeFromSuperview();
  removeFromSuperview();
}

void VLLoginRzView::showDetail() {
  if (goToDetail) {
    const auto block = goToDetail;
    block();
  }
}

void VLLoginRzView::doReceive() {
  // iosWapBoxUrl lives in memory, so until it is set in this run the tap ends in a log line.
  openServerAddress(ShareVale::sharedInstance().iosWapBoxUrl, "reward");
}

bool VLLoginRzView::textFieldShouldReturn(platform::TextField& field) {
  field.resignFirstResponder();
  if (&field == nameF.get()) codeF->becomeFirstResponder();
  return true;
}

std::shared_ptr<VLSuRzView> VLSuRzView::create() {
  auto form = std::make_shared<VLSuRzView>(Rect(0, 0, 300, 310));
  // build comes after make_shared, since its weak references to the form need an owning
  // shared_ptr, which does not exist yet inside a constructor.
  form->build();
  form->setAccessibilityIdentifier("VLSuRzView");
  return form;
}

void VLSuRzView::setLoginData(std::shared_ptr<LoginResult> data) {
  loginData = std::move(data);
  // Any login data hides the close button here, whatever its isMustRZ says; the base form looks at
  // that flag.
  closeBtn->setHidden(loginData != nullptr);
  rzBtnLeft = loginData ? kForcedSubmitLeft : kClosableSubmitLeft;
  setNeedsLayout();
}

// ---- Web panel -------------------------------------------------------------

std::shared_ptr<VLLoginWebView> VLLoginWebView::ViewFromXib() {
  return formFromNib<VLLoginWebView>("VLLoginWebView");
}

void VLLoginWebView::build() {
  styleStepPanel(*this, "VLLoginWebView");
  auto back = makeStepButton("返回", "web_back", false);
  back->setFrame(Rect(8, 6, 50, 28));
  addSubview(back);
  titleL = makeStepTitle("");
  titleL->setFrame(Rect(60, 6, 180, 28));
  addSubview(titleL);
  moreBtn = makeStepButton("打开", "web_more", false);
  moreBtn->setFrame(Rect(242, 6, 50, 28));
  addSubview(moreBtn);
  // The page fills the panel under the 40-point bar: 40 + 270 = 310, the height of the panel.
  webView = std::make_shared<platform::LegacyWebView>(Rect(0, 40, 300, 270));
  webView->setOpaque(false);
  webView->setAccessibilityIdentifier("web_page");
  addSubview(webView);
  webView->setDelegate(platform::weakSelf(this));
  back->addTarget(
      ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLLoginWebView& v, platform::Control&) { v.goBack(); }));
  moreBtn->addTarget(
      ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLLoginWebView& v, platform::Control&) { v.doMoreBtnClick(); }));
}

void VLLoginWebView::setName(const std::string& value) {
  name = value;
  titleL->setText(value);
}

void VLLoginWebView::setUrl(const std::string& value) {
  url = value;
  webView->loadRequest(platform::URLRequest(value));
}

void VLLoginWebView::setIsShowMore(bool value) {
  isShowMore = value;
  moreBtn->setHidden(!value);
}

// Takes the panel down; it does not step back through pages visited in the web view.
void VLLoginWebView::goBack() {
  removeFromSuperview();
}

void VLLoginWebView::doMoreBtnClick() {
  openServerAddress(url, "web panel");
}

// Load events go to the log and change nothing on the panel.
void VLLoginWebView::didStartLoad(platform::LegacyWebView&) {
  platform::log::info("开始加载");
}

void VLLoginWebView::didFailLoad(platform::LegacyWebView&, const platform::WebError&) {
  platform::log::info("加载失败");
}

// ---- Forgotten password ----------------------------------------------------

std::shared_ptr<VLSuForgetView> VLSuForgetView::ViewFromXib() {
  return formFromNib<VLSuForgetView>("VLSuForgetView");
}

// Nothing in this form moves, so the controls get their final frames here. The rows share a right
// edge at 285: the password field ends at 15 + 210 = 225 and the eye button covers 235 to 285,
// just as the code field ends at 185 and its button covers 190 to 285.
void VLSuForgetView::build() {
  styleStepPanel(*this, "VLSuForgetView");
  auto title = makeStepTitle("找回密码");
  title->setFrame(Rect(0, 16, 300, 24));
  addSubview(title);
  numF = makeStepField("请输入绑定的手机号", "forget_phone");
  pwdF = makeStepField("请输入新密码", "forget_pwd");
  pwdF->setSecureTextEntry(true);
  codeF = makeStepField("请输入验证码", "forget_code");
  addSubview(numF);
  addSubview(pwdF);
  addSubview(codeF);
  codeBtn = std::make_shared<platform::CountdownButton>();
  codeBtn->setTitle(std::string("获取验证码"), ControlState::Normal);
  codeBtn->setTitleColor(Color::hex(0x6137E7), ControlState::Normal);
  codeBtn->setTitleColor(Color::hex(0x999999), ControlState::Disabled);
  codeBtn->titleLabel()->setFont(platform::Font::systemFont(13));
  codeBtn->setAccessibilityIdentifier("forget_send");
  addSubview(codeBtn);
  eyeBtn = makeStepButton("显示", "forget_eye", false);
  // The title follows the selected state, so showPwdOrHide changes it by flipping that state.
  eyeBtn->setTitle(std::string("隐藏"), ControlState::Selected);
  addSubview(eyeBtn);
  auto close = makeStepButton("关闭", "forget_close", false);
  close->setBorderWidth(1);
  close->setBorderColor(Color::hex(0x999999));
  auto commit = makeStepButton("确定", "forget_commit");
  addSubview(close);
  addSubview(commit);
  numF->setFrame(Rect(15, 56, 270, 40));
  pwdF->setFrame(Rect(15, 108, 210, 40));
  eyeBtn->setFrame(Rect(235, 108, 50, 40));
  codeF->setFrame(Rect(15, 160, 170, 40));
  codeBtn->setFrame(Rect(190, 160, 95, 40));
  close->setFrame(Rect(15, 240, 127.5, 44));
  commit->setFrame(Rect(157.5, 240, 127.5, 44));
  numF->setDelegate(platform::weakSelf(this));
  pwdF->setDelegate(platform::weakSelf(this));
  codeF->setDelegate(platform::weakSelf(this));
  codeBtn->addTarget(ControlEvents::TouchUpInside,
                     platform::bindWeak(this, [](VLSuForgetView& v, platform::Control&) {
                       v.doSendCode(*v.codeBtn);
                     }));
  eyeBtn->addTarget(ControlEvents::TouchUpInside,
                    platform::bindWeak(this, [](VLSuForgetView& v, platform::Control&) {
                      v.showPwdOrHide(*v.eyeBtn);
                    }));
  close->addTarget(
      ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLSuForgetView& v, platform::Control&) { v.doClose(); }));
  commit->addTarget(
      ControlEvents::TouchUpInside,
      platform::bindWeak(this, [](VLSuForgetView& v, platform::Control&) { v.doCommit(); }));
}

void VLSuForgetView::layoutSubviews() {
  SceneView::layoutSubviews();
}

void VLSuForgetView::doSendCode(platform::CountdownButton& button) {
  // The reply may come after the button is gone, so it is held weakly and checked before use.
  std::weak_ptr<platform::CountdownButton> weakButton =
      std::dynamic_pointer_cast<platform::CountdownButton>(button.shared_from_this());
  VLLoginAPI::getSdkCodeWithNumber(
      numF->text(), "", "5",
      platform::bindWeak(this,
                         [weakButton](VLSuForgetView& v, std::shared_ptr<VLBaseResponse> r) {
                           KVDMessage::showMessage(r && !r->mesage.is_null()
                                                       ? std::optional(platform::textOf(r->mesage))
                                                       : std::nullopt,
                                                   v.shared_from_this());
                           // The countdown starts once the request has succeeded, so a failed one
                           // costs the user no waiting time.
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
  // Selected means visible. The first tap turns selected from false to true, secure entry goes off
  // and the title reads "隐藏"; the next tap reverses it.
  eye.setSelected(!eye.isSelected());
  pwdF->setSecureTextEntry(!eye.isSelected());
}

bool VLSuForgetView::isOK() {
  const auto self = shared_from_this();
  // Exactly 11 UTF-16 units pass, whatever the characters are; 10 or 12 are refused.
  if (formUnits(numF->text()) != 11) {
    KVDMessage::showMessage(std::string("请输入正确的手机号"), self);
    return false;
  }
  // A new password of "12345" stops here, while "123456" goes through.
  if (formUnits(pwdF->text()) < 6) {
    KVDMessage::showMessage(std::string("密码不少于6位"), self);
    return false;
  }
  if (codeF->text().empty()) {
    KVDMessage::showMessage(std::string("请输入验证码"), self);
    return false;
  }
  return true;
}

void VLSuForgetView::doCommit() {
  endEditing(true);
  if (!isOK()) return;
  platform::Json body = platform::Json::object();
  body["phone"] = numF->text();
  body["yzm"] = codeF->text();
  body["password"] = pwdF->text();
  // One weak reference serves the reply, the error and the delayed close, so neither the request
  // nor the timer keeps a dismissed form alive.
  const auto weak = platform::weakSelf(this);
  NetWorkManager::sharedInstance().PostCouponURL(
      std::string(paths::kSdkhomeForgetpassword), body,
      platform::bindWeak(
          weak,
          [weak](VLSuForgetView& v, const platform::Json& reply) {
            // find is asked of an object only; any other reply takes the end iterator, yields no
            // message text and leaves a at 0.
            const auto b = reply.is_object() ? reply.find("b") : reply.end();
            KVDMessage::showMessage(reply.is_object() && b != reply.end() && !b->is_null()
                                        ? std::optional(platform::textOf(*b))
                                        : std::nullopt,
                                    v.shared_from_this());
            const auto a =
                reply.is_object() && reply.contains("a") ? platform::integerValue(reply["a"]) : 0;
            // A reply of {"a":1,"b":"ok"} shows ok and goes on to the close; with another a its b
            // is shown and the form stays open with the input in place.
            if (a != 1) return;
            // Half a second leaves time to read the message before the form it was shown on goes
            // away.
            platform::mainQueue()->after(
                std::chrono::milliseconds(500),
                platform::bindWeak(weak, [](VLSuForgetView& f) { f.doClose(); }));
          }),
      platform::bindWeak(weak, [](VLSuForgetView& v, const platform::HttpError&) {
        KVDMessage::showMessage(std::string(kStepsServerError), v.shared_from_this());
      }));
}

void VLSuForgetView::doClose() {
  // Removing the form may release the last other reference, so one is held until the method ends.
  const auto keep = shared_from_this();
  numF->setText("");
  pwdF->setText("");
  codeF->setText("");
  if (isShowCover && superview()) superview()->removeFromSuperview();
  removeFromSuperview();
}

bool VLSuForgetView::textFieldShouldReturn(platform::TextField& field) {
  field.resignFirstResponder();
  // Return walks down the rows from phone to password to code; on the code it just closes the
  // keyboard.
  if (&field == numF.get())
    pwdF->becomeFirstResponder();
  else if (&field == pwdF.get())
    codeF->becomeFirstResponder();
  return true;
}

// ---- Nibs ------------------------------------------------------------------

void registerAccountFormNibs() {
  registerStepNib<VLLoginRzView>("VLLoginRzView", Rect(0, 0, 300, 310));
  registerStepNib<VLLoginWebView>("VLLoginWebView", Rect(0, 0, 300, 310));
  registerStepNib<VLSuForgetView>("VLSuForgetView", Rect(0, 0, 300, 310));
}

}  // namespace channel
