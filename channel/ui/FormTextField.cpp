/*
 * Builds the input field in one call, fully styled but with no frame and no parent; the caller
 * places it and adds it to a view. Each call returns a new field, so nothing is shared between
 * forms.
 */
#include "channel/ui/FormTextField.h"

#include "channel/ui/VLFieldPadding.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextField.h"

namespace channel {

std::shared_ptr<platform::TextField> makeFormTextField(const std::string& placeholder,
                                                       const std::string& id) {
  auto field = std::make_shared<platform::TextField>();
  field->setPlaceholder(placeholder);
  field->setFont(platform::Font::systemFont(15));
  field->setTextColor(platform::Color::hex(0x333333));
  field->setBackgroundColor(platform::Color::hex(0xF2F3F1));
  field->setCornerRadius(4);
  setFieldLeftPadding(*field);
  field->setAccessibilityIdentifier(id);
  return field;
}

}  // namespace channel
