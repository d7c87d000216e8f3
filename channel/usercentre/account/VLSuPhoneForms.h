#ifndef CHANNEL_USERCENTRE_ACCOUNT_VLSUPHONEFORMS_H_
#define CHANNEL_USERCENTRE_ACCOUNT_VLSUPHONEFORMS_H_
// What the Mine page's two phone forms (VLSuBangView binds a phone,
// VLSuJieView unbinds it) share: their size, fields, buttons and title, the
// SMS code request, toasts and closing.
#include <memory>
#include <optional>
#include <string>

#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"
#include "platform/ui/CountdownButton.h"
#include "platform/ui/Forward.h"

namespace channel {

inline constexpr double kPhoneFormWidth = 300;
inline constexpr double kPhoneFormHeight = 230;

std::shared_ptr<platform::Button> makePhoneFormButton(const std::string& title,
                                                      const std::string& id, bool primary);
std::shared_ptr<platform::CountdownButton> makePhoneCodeButton(const std::string& id);
// The forms' look: white, rounded, named `id`, with `title` across the top.
void buildPhoneForm(platform::View& form, const std::string& id, const std::string& title);
void phoneFormToast(platform::View& form, const std::optional<std::string>& text);

// Places and adds the rows both forms end with, after `first` (the form's
// own first row): the code field and its SMS button, then cancel and confirm.
void addPhoneCodeRows(platform::View& form, const std::shared_ptr<platform::View>& first,
                      const std::shared_ptr<platform::TextField>& code,
                      const std::shared_ptr<platform::CountdownButton>& codeButton,
                      const std::shared_ptr<platform::Button>& close,
                      const std::shared_ptr<platform::Button>& commit);

// The code button runs the form's `sendCode` on its own button; cancel and
// confirm run doClose and doCommit. The form is held weakly.
template <class Form>
void addPhoneFormTargets(Form& form, platform::CountdownButton& codeButton, platform::Button& close,
                         platform::Button& commit,
                         void (Form::*sendCode)(platform::CountdownButton&)) {
  using platform::ControlEvents;
  codeButton.addTarget(ControlEvents::TouchUpInside,
                       platform::bindWeak(&form, [sendCode](Form& f, platform::Control&) {
                         (f.*sendCode)(*f.codeBtn());
                       }));
  close.addTarget(ControlEvents::TouchUpInside,
                  platform::bindWeak(&form, [](Form& f, platform::Control&) { f.doClose(); }));
  commit.addTarget(ControlEvents::TouchUpInside,
                   platform::bindWeak(&form, [](Form& f, platform::Control&) { f.doCommit(); }));
}

// The SMS code request both forms make; the button counts down after a sent
// code and is given back after a refusal. Replies hold the form weakly.
void requestPhoneCode(platform::View& form, platform::CountdownButton& button,
                      const std::string& number, const std::string& name, const std::string& type);

// Removes the form's cover and the form.
void closePhoneForm(platform::View& form);

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_ACCOUNT_VLSUPHONEFORMS_H_
