/*
 * Builds the forms that bind and unbind a phone number, in code instead of from a layout file, and
 * registers them as nibs so that ViewFromXib can load them by name. The user asks for an SMS code,
 * which starts the button's countdown, then commits, which posts the code with the session's
 * account data. A reply with status 1 runs backBlock and closes the form; other replies and HTTP
 * errors show a message and leave it open. build() has to run before the other methods, since it
 * creates the fields they read. Button handlers and network callbacks hold the form weakly, so a
 * pending request doesn't keep it alive.
 */
#include "channel/usercentre/VLSuPhoneForms.h"

#include "channel/api/VLLoginAPI.h"
#include "channel/helpers/URLEncode.h"
#include "channel/models/VLBaseResponse.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/SmsCodeButton.h"
#include "channel/ui/VLFieldPadding.h"
#include "channel/usercentre/VLSuRequests.h"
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
#include "platform/values/TextOf.h"

namespace channel {

namespace {

using platform::Color;
using platform::ControlEvents;
using platform::ControlState;
using platform::Rect;

// The frames in both build() methods are absolute and assume this size: 15 + 270 + 15 makes the
// width of 300, and the bottom buttons end at 170 + 44 = 214, which leaves 16 of the 230. Change
// them together.
constexpr double kPhoneFormWidth = 300;
constexpr double kPhoneFormHeight = 230;

// The field comes back without a frame or a delegate; build() sets both.
std::shared_ptr<platform::TextField> makePhoneFormField(const std::string& placeholder,
                                                        const std::string& id) {
  auto field = std::make_shared<platform::TextField>();
  field->setPlaceholder(placeholder);
  field->setFont(platform::Font::systemFont(15));
  field->setTextColor(Color::hex(0x333333));
  field->setBackgroundColor(Color::hex(0xF2F3F1));
  field->setCornerRadius(4);
  setFieldLeftPadding(*field);
  field->setAccessibilityIdentifier(id);
  return field;
}

std::shared_ptr<platform::Button> makePhoneFormButton(const std::string& title,
                                                      const std::string& id, bool primary) {
  auto button = std::make_shared<platform::Button>();
  button->setTitle(title, ControlState::Normal);
  button->setTitleColor(primary ? Color::white() : Color::hex(0x666666), ControlState::Normal);
  button->setBackgroundColor(primary ? Color::hex(0x6137E7) : Color::white());
  button->setCornerRadius(4);
  // The secondary button is white on a white form, so it needs the border to be seen at all.
  if (!primary) {
    button->setBorderWidth(1);
    button->setBorderColor(Color::hex(0x999999));
  }
  button->setAccessibilityIdentifier(id);
  return button;
}

std::shared_ptr<platform::CountdownButton> makePhoneCodeButton(const std::string& id) {
  auto button = std::make_shared<platform::CountdownButton>();
  button->setTitle(std::string("获取验证码"), ControlState::Normal);
  button->setTitleColor(Color::hex(0x6137E7), ControlState::Normal);
  // The grey title applies while the button is disabled and gives way to the purple one when it is
  // enabled again.
  button->setTitleColor(Color::hex(0x999999), ControlState::Disabled);
  button->titleLabel()->setFont(platform::Font::systemFont(13));
  button->setAccessibilityIdentifier(id);
  return button;
}

void addPhoneFormTitle(platform::View& form, const std::string& text) {
  auto label = std::make_shared<platform::Label>();
  label->setText(text);
  label->setFont(platform::Font::boldSystemFont(17));
  label->setTextColor(Color::hex(0x333333));
  label->setTextAlignment(platform::TextAlignment::Center);
  label->setFrame(Rect(0, 16, kPhoneFormWidth, 24));
  form.addSubview(label);
}

// shared_from_this() needs a form that is already owned by a shared_ptr, which holds for forms
// made by the nib builder below.
void phoneFormToast(platform::View& form, const std::optional<std::string>& text) {
  KVDMessage::showMessage(text, form.shared_from_this());
}

std::optional<std::string> phoneFormMessage(const platform::Json& message) {
  // A null message becomes an empty optional, so that it isn't turned into text.
  if (message.is_null()) return std::nullopt;
  return platform::textOf(message);
}

// The SMS code request both forms make; the button counts down after a sent
// code and is given back after a refusal.
template <class Form>
void requestPhoneCode(Form& form, platform::CountdownButton& button, const std::string& number,
                      const std::string& name, const std::string& type) {
  // Form and button are both held weakly: the request can outlast them, and the button is locked
  // separately before its state is changed.
  const auto weak = platform::weakSelf(&form);
  // shared_from_this() returns a base type, hence the cast. It needs no runtime check because the
  // parameter is already a CountdownButton.
  std::weak_ptr<platform::CountdownButton> weakButton =
      std::static_pointer_cast<platform::CountdownButton>(button.shared_from_this());
  VLLoginAPI::getSdkCodeWithNumber(
      number, name, type,
      platform::bindWeak(weak,
                         [weakButton](Form& f, std::shared_ptr<VLBaseResponse> response) {
                           // The response pointer may be null. The toast then gets no text, but
                           // the countdown still starts, because reaching this callback is what
                           // counts as sent.
                           phoneFormToast(
                               f, response ? phoneFormMessage(response->mesage) : std::nullopt);
                           if (auto b = weakButton.lock()) startSmsCountdown(*b);
                         }),
      platform::bindWeak(weak, [weakButton](Form& f, const platform::Json& message) {
        phoneFormToast(f, phoneFormMessage(message));
        if (auto b = weakButton.lock()) resetSmsButton(*b);
      }));
}

void closePhoneForm(platform::View& form) {
  // Leaving the superview can release the last owner of the form. This reference keeps it alive
  // until the function returns, so callers should touch the form no more afterwards; both
  // doClose() methods call this last.
  const auto keep = form.shared_from_this();
  // The superview is the cover behind the form, and removing it takes both off the screen. The
  // form is then detached from the cover too, so the cover no longer holds it. A form without a
  // superview skips this step.
  if (auto cover = form.superview()) cover->removeFromSuperview();
  form.removeFromSuperview();
}

template <class V>
void registerPhoneFormNib(const char* name) {
  auto& registry = platform::SceneRegistry::shared();
  // Makes repeated registration harmless, which lets ViewFromXib register before each load.
  if (registry.nib(name)) return;
  registry.registerNib(name, [](platform::Scene& scene) {
    auto view = std::make_shared<V>(Rect(0, 0, kPhoneFormWidth, kPhoneFormHeight));
    // build() runs after make_shared and not in the constructor, because weakSelf needs an object
    // that a shared_ptr already owns. The builder creates a new view for each load, so no text
    // carries over from an earlier form.
    view->build();
    scene.addTopLevelObject(view);
  });
}

}  // namespace

// Keeps the first three characters, puts four stars in place of the next four and appends the
// rest: "10020030040" becomes "100****0040". Shorter input still gets the stars: "12345" becomes
// "123****" and an empty string "****".
std::string maskedPhone(const std::string& number) {
  // Positions count UTF-16 units but substr needs bytes, so they are converted first; for plain
  // digits the two are equal. The min calls keep both positions within the text, where substr
  // would otherwise throw for a start past the end.
  const platform::Utf16Index index(number);
  const auto length = platform::utf16Length(number);
  const auto head = index.byteOffset(std::min<std::size_t>(3, length));
  const auto tail = index.byteOffset(std::min<std::size_t>(7, length));
  return number.substr(0, head) + "****" + number.substr(tail);
}

void registerUserCentrePhoneNibs() {
  registerPhoneFormNib<VLSuBangView>(VLSuBangView::kNib);
  registerPhoneFormNib<VLSuJieView>(VLSuJieView::kNib);
}

// ---- Binding ---------------------------------------------------------------

std::shared_ptr<VLSuBangView> VLSuBangView::ViewFromXib() {
  // Registration must come first, as the load looks the nib up by name.
  registerUserCentrePhoneNibs();
  return platform::viewFromNib<VLSuBangView>(kNib, URLEncode::getSdkBundle());
}

void VLSuBangView::build() {
  setBackgroundColor(Color::white());
  setCornerRadius(8);
  setAccessibilityIdentifier(kNib);
  addPhoneFormTitle(*this, "绑定手机");
  numF_ = makePhoneFormField("请输入手机号", "bang_phone");
  codeF_ = makePhoneFormField("请输入验证码", "bang_code");
  codeBtn_ = makePhoneCodeButton("bang_send");
  auto close = makePhoneFormButton("取消", "bang_close", false);
  auto commit = makePhoneFormButton("确定", "bang_commit", true);
  // The rows share the edges 15 and 285: the code field ends at 185 and its button runs from 190
  // to 285, while the bottom buttons span 15 to 142.5 and 157.5 to 285.
  numF_->setFrame(Rect(15, 56, 270, 40));
  codeF_->setFrame(Rect(15, 108, 170, 40));
  codeBtn_->setFrame(Rect(190, 108, 95, 40));
  close->setFrame(Rect(15, 170, 127.5, 44));
  commit->setFrame(Rect(157.5, 170, 127.5, 44));
  // The element type is written out because the views have different pointer types, from which a
  // plain braced list couldn't deduce one.
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{
           numF_, codeF_, codeBtn_, close, commit})
    addSubview(v);
  // The form owns these buttons and they own their handlers, so a strong capture would form a
  // cycle and the form would never be freed.
  const auto weak = platform::weakSelf(this);
  numF_->setDelegate(weak);
  codeF_->setDelegate(weak);
  codeBtn_->addTarget(ControlEvents::TouchUpInside,
                      platform::bindWeak(weak, [](VLSuBangView& v, platform::Control&) {
                        v.doSendCode(*v.codeBtn());
                      }));
  close->addTarget(
      ControlEvents::TouchUpInside,
      platform::bindWeak(weak, [](VLSuBangView& v, platform::Control&) { v.doClose(); }));
  commit->addTarget(
      ControlEvents::TouchUpInside,
      platform::bindWeak(weak, [](VLSuBangView& v, platform::Control&) { v.doCommit(); }));
}

void VLSuBangView::doSendCode(platform::CountdownButton& button) {
  // Sends the typed number with an empty name; the unbinding form does the reverse and uses
  // another type value.
  requestPhoneCode(*this, button, numF_->text(), "", "4");
}

// Stops at the first failure, so one toast is shown at a time, the number's before the code's. The
// number is checked by length alone: eleven digits with "+86" in front come to 14 and are refused.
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
  // The field texts are wrapped in std::optional to go through the same call as the session
  // values, which may be absent.
  putParameter(body, "tel", std::optional(numF_->text()));
  putParameter(body, "newcode", std::optional(codeF_->text()));
  putParameter(body, "cpsId", session.chanelid());
  putParameter(body, "appid", session.appID());
  const auto weak = platform::weakSelf(this);
  // Copied before the request, since the user can edit the field while it runs. The masked number
  // handed back is therefore the one that was sent.
  const auto number = numF_->text();
  NetWorkManager::sharedInstance().PostCouponURL(
      std::string(paths::kSdkhomeBdtel), body,
      platform::bindWeak(weak,
                         [number](VLSuBangView& v, const platform::Json& reply) {
                           // On a refusal the form stays open with its texts in place, so the user
                           // can correct them and commit again.
                           if (userCentreStatus(reply) != 1) {
                             phoneFormToast(v, userCentreMessage(reply));
                             return;
                           }
                           const auto masked = maskedPhone(number);
                           if (v.backBlock) {
                             // Runs a copy, so the callable stays alive even if the callback
                             // replaces or clears backBlock. It is called before doClose(), while
                             // the form is still in place.
                             const auto block = v.backBlock;
                             block(masked);
                           }
                           v.doClose();
                         }),
      platform::bindWeak(weak, [](VLSuBangView& v, const platform::HttpError&) {
        phoneFormToast(v, std::string(kUserCentreServerError));
      }));
}

void VLSuBangView::doClose() {
  // The fields are emptied first, so a form that its owner keeps and shows again starts blank.
  numF_->setText("");
  codeF_->setText("");
  closePhoneForm(*this);
}

bool VLSuBangView::textFieldShouldReturn(platform::TextField& field) {
  field.resignFirstResponder();
  // Return in the number field moves on to the code field; in the code field it just puts the
  // keyboard away.
  if (&field == numF_.get()) codeF_->becomeFirstResponder();
  return true;
}

// ---- Unbinding -------------------------------------------------------------

std::shared_ptr<VLSuJieView> VLSuJieView::ViewFromXib() {
  registerUserCentrePhoneNibs();
  return platform::viewFromNib<VLSuJieView>(kNib, URLEncode::getSdkBundle());
}

void VLSuJieView::build() {
  setBackgroundColor(Color::white());
  setCornerRadius(8);
  setAccessibilityIdentifier(kNib);
  addPhoneFormTitle(*this, "解绑手机");
  // The tip stands where the binding form has its number field, as no number is typed here. The
  // code row and the buttons keep the same frames as in that form.
  auto tip = std::make_shared<platform::Label>();
  tip->setText("验证码将发送到已绑定的手机");
  tip->setFont(platform::Font::systemFont(13));
  tip->setTextColor(Color::hex(0x999999));
  tip->setTextAlignment(platform::TextAlignment::Center);
  tip->setFrame(Rect(0, 62, kPhoneFormWidth, 24));
  codeF_ = makePhoneFormField("请输入验证码", "jie_code");
  codeBtn_ = makePhoneCodeButton("jie_send");
  auto close = makePhoneFormButton("取消", "jie_close", false);
  auto commit = makePhoneFormButton("确定", "jie_commit", true);
  codeF_->setFrame(Rect(15, 108, 170, 40));
  codeBtn_->setFrame(Rect(190, 108, 95, 40));
  close->setFrame(Rect(15, 170, 127.5, 44));
  commit->setFrame(Rect(157.5, 170, 127.5, 44));
  for (const auto& v :
       std::initializer_list<std::shared_ptr<platform::View>>{tip, codeF_, codeBtn_, close, commit})
    addSubview(v);
  const auto weak = platform::weakSelf(this);
  codeF_->setDelegate(weak);
  codeBtn_->addTarget(ControlEvents::TouchUpInside,
                      platform::bindWeak(weak, [](VLSuJieView& v, platform::Control&) {
                        v.doGetCode(*v.codeBtn());
                      }));
  close->addTarget(
      ControlEvents::TouchUpInside,
      platform::bindWeak(weak, [](VLSuJieView& v, platform::Control&) { v.doClose(); }));
  commit->addTarget(
      ControlEvents::TouchUpInside,
      platform::bindWeak(weak, [](VLSuJieView& v, platform::Control&) { v.doCommit(); }));
}

void VLSuJieView::doGetCode(platform::CountdownButton& button) {
  // The number is left empty and the account name identifies the user instead. A session without a
  // user name sends an empty one.
  requestPhoneCode(*this, button, "", ShareVale::sharedInstance().userName().value_or(""), "7");
}

void VLSuJieView::doCommit() {
  // The code is the sole input, so this one check takes the place of isOK().
  if (codeF_->text().empty()) {
    phoneFormToast(*this, std::string("请输入验证码"));
    return;
  }
  endEditing(true);
  auto& session = ShareVale::sharedInstance();
  platform::Json body = platform::Json::object();
  // The key is "code" here but "newcode" when binding, and no "tel" is sent, so the two bodies
  // can't simply be merged.
  putParameter(body, "code", std::optional(codeF_->text()));
  putParameter(body, "username", session.userName());
  putParameter(body, "cpsId", session.chanelid());
  putParameter(body, "appid", session.appID());
  const auto weak = platform::weakSelf(this);
  NetWorkManager::sharedInstance().PostCouponURL(
      std::string(paths::kSdkhomeJiebang), body,
      platform::bindWeak(weak,
                         [](VLSuJieView& v, const platform::Json& reply) {
                           if (userCentreStatus(reply) != 1) {
                             phoneFormToast(v, userCentreMessage(reply));
                             return;
                           }
                           if (v.backBlock) {
                             const auto block = v.backBlock;
                             // Takes no argument, unlike the binding callback, because no number
                             // remains to be shown after unbinding.
                             block();
                           }
                           v.doClose();
                         }),
      platform::bindWeak(weak, [](VLSuJieView& v, const platform::HttpError&) {
        phoneFormToast(v, std::string(kUserCentreServerError));
      }));
}

void VLSuJieView::doClose() {
  codeF_->setText("");
  closePhoneForm(*this);
}

bool VLSuJieView::textFieldShouldReturn(platform::TextField& field) {
  // With a single field there is none to move on to, so Return just closes the keyboard.
  field.resignFirstResponder();
  return true;
}

}  // namespace channel
