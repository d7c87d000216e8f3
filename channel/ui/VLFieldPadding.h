#ifndef CHANNEL_UI_VLFIELDPADDING_H_
#define CHANNEL_UI_VLFIELDPADDING_H_
// Keeps a filled text field's text, placeholder and insertion point off its
// left edge: a blank left view, always shown, that lets touches through to
// the field.

#include "platform/ui/Forward.h"

namespace channel {

inline constexpr double kVLFieldTextInset = 12;

void setFieldLeftPadding(platform::TextField& field, double width = kVLFieldTextInset);

}  // namespace channel

#endif  // CHANNEL_UI_VLFIELDPADDING_H_
