#ifndef GAMESDK_SERVICE_HELPERS_TEXTSIZE_H_
#define GAMESDK_SERVICE_HELPERS_TEXTSIZE_H_
// The sizes a text needs in a font, measured as the renderer lays it out.
#include <optional>
#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ParagraphStyle.h"

namespace gamesdk {

// The size the text takes wrapped within `bounds` (a component of 0: no
// limit), in `font` (the system font of 12 points when none is given); a
// break mode other than word wrapping is applied to its paragraphs.
platform::Size hux_sizeForFont(
    std::string_view text, const std::optional<platform::Font>& font, platform::Size bounds,
    platform::LineBreakMode mode = platform::LineBreakMode::WordWrapping);
// The height of that size for a width and any height.
double hux_heightForFont(std::string_view text, const std::optional<platform::Font>& font,
                         double width);
// The one-line size of the text, both dimensions rounded up.
platform::Size sizeWithString(std::string_view text, const platform::Font& font);

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_HELPERS_TEXTSIZE_H_
