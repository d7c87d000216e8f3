#pragma once
// What the Mine page's two phone forms (VLSuBangView binds a phone,
// VLSuJieView unbinds it) share: their size, fields, buttons and title, the
// SMS code request, toasts and closing; and the registration of their nibs.
#include <memory>
#include <optional>
#include <string>

#include "platform/values/Json.h"

namespace platform {
class Button;
class CountdownButton;
class TextField;
class View;
}  // namespace platform

namespace channel {

inline constexpr double kPhoneFormWidth = 300;
inline constexpr double kPhoneFormHeight = 230;

std::shared_ptr<platform::TextField> makePhoneFormField(const std::string& placeholder,
                                                        const std::string& id);
std::shared_ptr<platform::Button> makePhoneFormButton(const std::string& title,
                                                      const std::string& id, bool primary);
std::shared_ptr<platform::CountdownButton> makePhoneCodeButton(const std::string& id);
void addPhoneFormTitle(platform::View& form, const std::string& text);
void phoneFormToast(platform::View& form, const std::optional<std::string>& text);

// The SMS code request both forms make; the button counts down after a sent
// code and is given back after a refusal. Replies hold the form weakly.
void requestPhoneCode(platform::View& form, platform::CountdownButton& button,
                      const std::string& number, const std::string& name, const std::string& type);

// Removes the form's cover and the form.
void closePhoneForm(platform::View& form);

// Registers the two forms' nibs, each named after its class (once).
void registerUserCentrePhoneNibs();

}  // namespace channel
