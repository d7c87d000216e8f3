/*
 * Measures text at the width `w` while showing it one line high. Set the frame and `w` before
 * setText, which reads the stored frame and does not measure again when they change later.
 */
#include "channel/ui/VLShowLabel.h"

#include "platform/ui/TextMeasurer.h"

#include <cmath>
#include <limits>

namespace channel {

void VLShowLabel::setFrame(const platform::Rect& frame) {
  storedX_ = frame.x();
  storedY_ = frame.y();
  storedWidth_ = frame.width();
  Label::setFrame(frame);
  setNumberOfLines(0);
}

void VLShowLabel::setText(std::string_view text) {
  Label::setText(text);
  const double unlimited = std::numeric_limits<float>::max();
  textHeight_ = platform::TextMeasurer::boundingRect(text, font(), {w, unlimited}).height();
  const double lineHeight = platform::TextMeasurer::lineHeight(font());
  Label::setFrame({storedX_, storedY_, storedWidth_, lineHeight});
  const double fitted = sizeThatFits({w, unlimited}).height;
  // The height rounds up and the row count truncates: a fitted height of 49.5 with lines of 16.5
  // gives maxHeight 50 and rows 3.
  maxHeight = static_cast<std::int32_t>(std::ceil(fitted));
  rows = lineHeight > 0 ? static_cast<std::int32_t>(fitted / lineHeight) : 0;
}

}  // namespace channel
