/*
 * Holds the parts from which both phone forms are assembled and the steps they share at run time.
 * A form calls buildPhoneForm for its frame and title, makes its buttons here, and passes them to
 * addPhoneCodeRows. Later its code button leads to requestPhoneCode, whose replies come back as
 * toasts and a change to the button, and closePhoneForm takes the form down. No state is kept
 * here: each function works on the form and controls it is given.
 */
#include "channel/usercentre/account/VLSuPhoneForms.h"

#include <initializer_list>

#include <nlohmann/json.hpp>

#include "channel/api/VLLoginAPI.h"
#include "channel/models/VLBaseResponse.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/SmsCodeButton.h"
#include "channel/usercentre/account/VLSuBangView.h"
#include "channel/usercentre/account/VLSuJieView.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/CountdownButton.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {

using platform::Color;
using platform::ControlState;
using platform::Rect;

// Keeps a JSON null apart from real text: null becomes nullopt rather than a string, and other
// values go through textOf.
std::optional<std::string> phoneFormMessage(const platform::Json& message) {
  if (message.is_null()) return std::nullopt;
  return platform::textOf(message);
}

}  // namespace

// A primary button is white on purple without a border; a secondary one is grey on white and needs
// the border to stand out from the white form.
std::shared_ptr<platform::Button> makePhoneFormButton(const std::string& title,
                                                      const std::string& id, bool primary) {
  auto button = std::make_shared<platform::Button>();
  button->setTitle(title, ControlState::Normal);
  button->setTitleColor(primary ? Color::white() : Color::hex(0x666666), ControlState::Normal);
  button->setBackgroundColor(primary ? Color::hex(0x6137E7) : Color::white());
  button->setCornerRadius(4);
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
  // Grey is the colour for the disabled state, so the title changes by itself whenever the button
  // is disabled.
  button->setTitleColor(Color::hex(0x999999), ControlState::Disabled);
  button->titleLabel()->setFont(platform::Font::systemFont(13));
  button->setAccessibilityIdentifier(id);
  return button;
}

void buildPhoneForm(platform::View& form, const std::string& id, const std::string& text) {
  form.setBackgroundColor(Color::white());
  form.setCornerRadius(8);
  form.setAccessibilityIdentifier(id);
  auto label = std::make_shared<platform::Label>();
  label->setText(text);
  label->setFont(platform::Font::boldSystemFont(17));
  label->setTextColor(Color::hex(0x333333));
  label->setTextAlignment(platform::TextAlignment::Center);
  label->setFrame(Rect(0, 16, kPhoneFormWidth, 24));
  form.addSubview(label);
}

void addPhoneCodeRows(platform::View& form, const std::shared_ptr<platform::View>& first,
                      const std::shared_ptr<platform::TextField>& code,
                      const std::shared_ptr<platform::CountdownButton>& codeButton,
                      const std::shared_ptr<platform::Button>& close,
                      const std::shared_ptr<platform::Button>& commit) {
  code->setFrame(Rect(15, 108, 170, 40));
  codeButton->setFrame(Rect(190, 108, 95, 40));
  close->setFrame(Rect(15, 170, 127.5, 44));
  commit->setFrame(Rect(157.5, 170, 127.5, 44));
  for (const auto& v : std::initializer_list<std::shared_ptr<platform::View>>{
           first, code, codeButton, close, commit})
    form.addSubview(v);
}

// shared_from_this requires the form to be owned by a shared_ptr already, so this can't be called
// from a form's constructor.
void phoneFormToast(platform::View& form, const std::optional<std::string>& text) {
  KVDMessage::showMessage(text, form.shared_from_this());
}

void requestPhoneCode(platform::View& form, platform::CountdownButton& button,
                      const std::string& number, const std::string& name, const std::string& type) {
  const auto weak = platform::weakSelf(&form);
  // The button is held weakly on its own account, apart from the form, and locked again in each
  // reply. The cast is needed because shared_from_this yields a pointer to a base type; it is
  // valid as the parameter is a CountdownButton.
  std::weak_ptr<platform::CountdownButton> weakButton =
      std::static_pointer_cast<platform::CountdownButton>(button.shared_from_this());
  VLLoginAPI::getSdkCodeWithNumber(
      number, name, type,
      platform::bindWeak(weak,
                         [weakButton](platform::View& f, std::shared_ptr<VLBaseResponse> response) {
                           phoneFormToast(
                               f, response ? phoneFormMessage(*response->mesage) : std::nullopt);
                           if (auto b = weakButton.lock()) startSmsCountdown(*b);
                         }),
      platform::bindWeak(weak, [weakButton](platform::View& f, const platform::Json& message) {
        phoneFormToast(f, phoneFormMessage(message));
        if (auto b = weakButton.lock()) resetSmsButton(*b);
      }));
}

// The cover is the form's superview, so it has to be looked up before the form is detached. `keep`
// holds the form until the end, because removing the cover or the form may drop the last other
// reference to it.
void closePhoneForm(platform::View& form) {
  const auto keep = form.shared_from_this();
  if (auto cover = form.superview()) cover->removeFromSuperview();
  form.removeFromSuperview();
}

}  // namespace channel
