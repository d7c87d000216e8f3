#ifndef CHANNEL_WIRE_UTF16_H_
#define CHANNEL_WIRE_UTF16_H_
// UTF-8 <-> UTF-16 code units, for the codec's character arithmetic.
#include <optional>
#include <string>
#include <string_view>

namespace channel {

// Nothing when `text` is not valid UTF-8.
std::optional<std::u16string> utf16FromUtf8(std::string_view text);

// The code unit of a text holding exactly one character of the Basic
// Multilingual Plane (UTF-8), else nothing.
std::optional<char16_t> singleBmpCharacter(std::string_view text);

}  // namespace channel

#endif  // CHANNEL_WIRE_UTF16_H_
