/*
 * Turns UTF-8 into UTF-16 code units by strict decoding, one character at a time, and gives
 * nothing at the first invalid byte sequence.
 */
#include "channel/wire/Utf16.h"

#include <cstdint>

namespace channel {
namespace {

// Decodes the character at `at`, advancing it; nothing when invalid.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  char32_t code = 0;
  if (lead < 0x80) {
    length = 1;
    code = lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    code = lead & 0x07;
  } else {
    return std::nullopt;
  }
  // A character cut off at the end of the text is refused before its missing bytes are read.
  if (at + length > text.size()) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    // Each following byte adds six bits: E5 88 9A goes 0x5, 0x148, 0x521A.
    code = (code << 6) | (next & 0x3F);
  }
  // Indexed by length, this refuses overlong forms: C0 80 decodes to 0, below the two-byte minimum
  // 0x80.
  constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return std::nullopt;
  at += length;
  return code;
}

}  // namespace

std::optional<std::u16string> utf16FromUtf8(std::string_view text) {
  std::u16string out;
  // No character takes more UTF-16 units than UTF-8 bytes, so this is enough.
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (static_cast<unsigned char>(text[at]) < 0x80) {  // the common case, ASCII
      out.push_back(static_cast<char16_t>(text[at++]));
      continue;
    }
    const auto code = nextCodePoint(text, at);
    if (!code) return std::nullopt;
    if (*code < 0x10000) {
      out.push_back(static_cast<char16_t>(*code));
    } else {
      // Above the BMP a surrogate pair is needed: U+1F600 has offset 0xF600 and gives D83D DE00.
      const char32_t offset = *code - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
  }
  return out;
}

std::optional<char16_t> singleBmpCharacter(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::size_t at = 0;
  const auto code = nextCodePoint(text, at);
  // Stopping short of the end means a second character follows.
  if (!code || at != text.size() || *code > 0xFFFF) return std::nullopt;
  return static_cast<char16_t>(*code);
}

}  // namespace channel
