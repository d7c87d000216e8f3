/*
 * Two independent, stateless text helpers: one measures how tall a wrapped text will be, the other
 * sets the font of a price's first character.
 */
#include "channel/ui/TextSize.h"

#include "platform/ui/ComposedCharacters.h"
#include "platform/ui/TextMeasurer.h"

#include <cmath>
#include <limits>

namespace channel {

double URLEncodeText::getHeightWithText(const std::optional<std::string>& text, double width,
                                        double fontSize) {
  // A missing text and an empty one both measure as one character, so the caller gets a line's
  // height, not 0.
  const std::string measured = text && !text->empty() ? *text : std::string("无");
  const auto font = platform::Font::systemFont(fontSize > 0 ? fontSize : 13);
  const double unlimited = std::numeric_limits<float>::max();
  const double height =
      platform::TextMeasurer::boundingRect(measured, font, {width > 0 ? width : 0, unlimited})
          .height();
  // Narrowing to float before rounding up drops double noise: 18.0000000001 gives 18, not 19.
  return std::ceil(static_cast<float>(height));
}

platform::AttributedString URLEncodeText::getPriceAttribute(const std::string& text,
                                                            const platform::Font& firstFont) {
  platform::AttributedString price(text);
  // Ranges follow composed characters, so a multi-byte sign such as ¥ is dressed whole.
  const auto characters = platform::composedCharacterRanges(text);
  // An empty text has no first character to dress.
  if (characters.empty()) return price;
  platform::TextAttributes attributes;
  attributes.font = firstFont;
  price.addAttributes(attributes, characters.front());
  return price;
}

}  // namespace channel
