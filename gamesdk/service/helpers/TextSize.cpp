/*
 * Measures text through the platform's TextMeasurer, either laid out within bounds under a font
 * and break mode, or as a single line rounded up to whole units.
 */
#include "gamesdk/service/helpers/TextSize.h"

#include <cmath>

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/TextMeasurer.h"

namespace gamesdk {

platform::Size hux_sizeForFont(std::string_view text, const std::optional<platform::Font>& font,
                               platform::Size bounds, platform::LineBreakMode mode) {
  platform::TextAttributes attributes;
  attributes.font = font.value_or(platform::Font::systemFont(12));
  // With word wrapping the paragraph style stays unset, so the measurer's own default applies.
  if (mode != platform::LineBreakMode::WordWrapping) {
    platform::ParagraphStyle style;
    style.lineBreakMode = mode;
    attributes.paragraphStyle = style;
  }
  return platform::TextMeasurer::boundingRect(platform::AttributedString(text, attributes), bounds)
      .size;
}

double hux_heightForFont(std::string_view text, const std::optional<platform::Font>& font,
                         double width) {
  // A height of 0 means no limit, so the text may wrap onto as many lines as the width demands.
  return hux_sizeForFont(text, font, platform::Size(width, 0)).height;
}

platform::Size sizeWithString(std::string_view text, const platform::Font& font) {
  const platform::Size size = platform::TextMeasurer::size(text, font);
  // Rounding up keeps the result from being smaller than the text: 10.2 by 14.0 becomes 11 by 14.
  return {std::ceil(size.width), std::ceil(size.height)};
}

}  // namespace gamesdk
