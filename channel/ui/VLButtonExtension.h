#ifndef CHANNEL_UI_VLBUTTONEXTENSION_H_
#define CHANNEL_UI_VLBUTTONEXTENSION_H_
// UIButton(VLImageTitleSpacing) and UIButton(FillColor): the image against
// the title, and a state's background from a colour.
#include "platform/ui/Forward.h"

namespace channel {

// Where the image sits against the title; any other value resets the insets.
enum class VLButtonEdgeInsetsStyle : int { Top = 0, Left = 1, Bottom = 2, Right = 3 };

class VLButtonExtension {
 public:
  VLButtonExtension() = delete;
  static void layoutButtonWithEdgeInsetsStyle(platform::Button& button,
                                              VLButtonEdgeInsetsStyle style, double space);
  // The state's background: a one-pixel image of the colour.
  static void setBackgroundColor(platform::Button& button, const platform::Color& color,
                                 platform::ControlState state);
};

}  // namespace channel

#endif  // CHANNEL_UI_VLBUTTONEXTENSION_H_
