#ifndef CHANNEL_UI_TEXTSIZE_H_
#define CHANNEL_UI_TEXTSIZE_H_
// The view half of the channel's text category: measuring a text's height
// at a width and the price text whose first character takes its own font.
#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"

#include <optional>
#include <string>

namespace channel {

class URLEncodeText {
 public:
  URLEncodeText() = delete;
  // The wrapped height of the text in the system font of `fontSize` (13
  // when 0 or less; "无" stands in for an empty text) at `width` (0 or
  // less: no limit), rounded up to a whole point.
  static double getHeightWithText(const std::optional<std::string>& text, double width,
                                  double fontSize);
  // The text whose first character (one composed character) has `firstFont`.
  static platform::AttributedString getPriceAttribute(const std::string& text,
                                                      const platform::Font& firstFont);
};

}  // namespace channel

#endif  // CHANNEL_UI_TEXTSIZE_H_
