#ifndef PLATFORM_UI_DISPLAYEDTEXT_H_
#define PLATFORM_UI_DISPLAYEDTEXT_H_
// How much of a text the screen shows. Labels, buttons' titles, text views
// and alerts keep at most kMaxDisplayedCharacters characters of the text
// they are given (a server's reply, a pushed message, the page's), cut
// where a character ends and marked with an ellipsis, and the text
// measurer (TextMeasurer::boundingRect and size) measures a text cut the
// same way, so that no text from outside, shown or measured before it is
// shown, costs the main queue more than laying out that much.
//
// The bound: the product's longest texts (activity rules, notices) are a
// few hundred characters; 4,096 fill some 270 lines of an alert, fifteen
// screens, and lay out in a few milliseconds.
#include "platform/ui/AttributedString.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// In Unicode code points.
inline constexpr size_t kMaxDisplayedCharacters = 4096;
// Ends a text that was cut.
inline constexpr std::string_view kDisplayCutMark = "\u2026";

// The text whole when it has at most kMaxDisplayedCharacters characters,
// else its first ones (no composed character split) and the cut mark. Reads
// no further into the text than the bound.
std::string boundedForDisplay(std::string_view text);
// The same for attributed text; the cut mark takes the attributes of the
// last character kept.
AttributedString boundedForDisplay(const AttributedString& text);

}  // namespace platform

#endif  // PLATFORM_UI_DISPLAYEDTEXT_H_
