#pragma once
// The text field of the login pages and the phone forms: 15-point dark text
// on a light grey, rounded field with the left inset.
#include <memory>
#include <string>

namespace platform {
class TextField;
}  // namespace platform

namespace channel {

// A field showing `placeholder`, named `id` for the UI driver.
std::shared_ptr<platform::TextField> makeFormTextField(const std::string& placeholder,
                                                       const std::string& id);

}  // namespace channel
