#ifndef CHANNEL_UI_VLSHOWLABEL_H_
#define CHANNEL_UI_VLSHOWLABEL_H_
// A label that measures its text at the width `w` and folds to one line:
// after setText, `rows` and `maxHeight` say how tall the unfolded text is.
#include "platform/ui/Label.h"

#include <cstdint>
#include <string_view>

namespace channel {

class VLShowLabel : public platform::Label {
 public:
  using Label::Label;

  // Stores the frame's origin and width and allows any number of lines.
  void setFrame(const platform::Rect& frame);
  // Sets the text, then folds the label to one line at the stored origin
  // and width.
  void setText(std::string_view text);
  void setW(double width) { w = width; }

  double w = 0;
  std::int32_t rows = 0;
  std::int32_t maxHeight = 0;

 private:
  double storedX_ = 0;
  double storedY_ = 0;
  double storedWidth_ = 0;
  double textHeight_ = 0;
};

}  // namespace channel

#endif  // CHANNEL_UI_VLSHOWLABEL_H_
