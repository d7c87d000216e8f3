#include "platform/ui/DisplayedText.h"

#include "platform/ui/ComposedCharacters.h"
#include "platform/ui/Utf16Index.h"

#include <optional>

namespace platform {
namespace {

// Where the shown part of `text` ends, when the text is longer than shown.
std::optional<size_t> cutOffset(std::string_view text) {
  if (text.size() <= kMaxDisplayedCharacters) return std::nullopt;
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Every byte but a continuation byte starts a character.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters == kMaxDisplayedCharacters) return composedCharacterCutAtOrBefore(text, i);
    ++characters;
  }
  return std::nullopt;
}

}  // namespace

std::string boundedForDisplay(std::string_view text) {
  const auto cut = cutOffset(text);
  if (!cut) return std::string(text);
  std::string shown(text.substr(0, *cut));
  shown += kDisplayCutMark;
  return shown;
}

AttributedString boundedForDisplay(const AttributedString& text) {
  const auto cut = cutOffset(text.string());
  if (!cut) return text;
  const size_t kept = utf16Length(std::string_view(text.string()).substr(0, *cut));
  AttributedString shown = text.substring({0, kept});
  shown.append(kDisplayCutMark, kept > 0 ? text.attributesAt(kept - 1) : text.attributesAt(0));
  return shown;
}

}  // namespace platform
