#ifndef PLATFORM_UI_COMPOSEDCHARACTERS_H_
#define PLATFORM_UI_COMPOSEDCHARACTERS_H_
// Composed character sequences: what a person sees as one character (an
// emoji with its skin tone or variation selector, a flag, a letter with its
// combining marks, a ZWJ family) and what one key press adds or removes.
// Ranges count UTF-16 code units, as the platform's text APIs do.
#include "platform/ui/TextRange.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Every composed character of the text, in order, covering it whole.
std::vector<TextRange> composedCharacterRanges(std::string_view utf8);

// The composed character holding the UTF-16 unit just before `utf16Index`
// (what backspace removes); an empty range at 0 when there is none.
TextRange composedCharacterRangeBefore(std::string_view utf8, size_t utf16Index);

// The text cut into its composed characters (UTF-8 pieces), as a keyboard
// types them one key at a time.
std::vector<std::string> splitComposedCharacters(std::string_view utf8);

// A byte offset at or before `byteOffset` where valid UTF-8 text may be cut
// without splitting a character, nor (looking back a few code points only,
// so the cost does not grow with the text) a composed one: never before a
// combining mark, selector, skin tone or joiner, nor after a joiner, nor
// inside CR LF. The text's length past its end.
size_t composedCharacterCutAtOrBefore(std::string_view utf8, size_t byteOffset);

}  // namespace platform

#endif  // PLATFORM_UI_COMPOSEDCHARACTERS_H_
