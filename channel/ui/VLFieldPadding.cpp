/*
 * Indents a field's content by giving it an empty left view of the wanted width.
 */
#include "channel/ui/VLFieldPadding.h"

#include <memory>

#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace channel {

void setFieldLeftPadding(platform::TextField& field, double width) {
  auto padding = std::make_shared<platform::View>(platform::Rect(0, 0, width, 1));
  padding->setUserInteractionEnabled(false);
  padding->setAccessibilityIdentifier("field_left_padding");
  field.setLeftView(std::move(padding));
  // A mode tied to editing would make the text jump when focus changes.
  field.setLeftViewMode(platform::TextFieldViewMode::Always);
}

}  // namespace channel
