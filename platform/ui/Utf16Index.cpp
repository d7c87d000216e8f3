/*
 * Translates offsets between UTF-8 bytes and UTF-16 units, and replaces ill-formed bytes. One
 * decoder, sequenceLength, decides where characters begin for all of it, and callers step over an
 * ill-formed byte as a single one-unit character. The index walks the text once and then answers
 * from two tables; the free functions walk the text on each call and keep nothing.
 */
#include "platform/ui/Utf16Index.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// Length of the well-formed UTF-8 sequence at `i`, or 0 when it is ill-formed.
size_t sequenceLength(std::string_view s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  const uint8_t b0 = byte(i);
  if (b0 < 0x80) return 1;
  const size_t left = s.size() - i;
  const auto continuation = [&](size_t k) { return (byte(k) & 0xC0) == 0x80; };
  // C0 and C1 are left out as lead bytes, since they could only start overlong forms of ASCII.
  if (b0 >= 0xC2 && b0 <= 0xDF) return left >= 2 && continuation(i + 1) ? 2 : 0;
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    if (left < 3 || !continuation(i + 1) || !continuation(i + 2)) return 0;
    const uint8_t b1 = byte(i + 1);
    if (b0 == 0xE0 && b1 < 0xA0) return 0;  // overlong
    if (b0 == 0xED && b1 > 0x9F) return 0;  // surrogate code point
    return 3;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    if (left < 4 || !continuation(i + 1) || !continuation(i + 2) || !continuation(i + 3)) return 0;
    const uint8_t b1 = byte(i + 1);
    if (b0 == 0xF0 && b1 < 0x90) return 0;  // overlong
    if (b0 == 0xF4 && b1 > 0x8F) return 0;  // beyond U+10FFFF
    return 4;
  }
  return 0;
}

}  // namespace

Utf16Index::Utf16Index(std::string_view utf8) {
  byteOfUnit_.reserve(utf8.size() + 1);
  unitOfByte_.reserve(utf8.size() + 1);
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t n = std::max<size_t>(1, sequenceLength(utf8, i));
    // For "a" and then a four-byte character, byteOfUnit_ becomes 0, 1, 1, 5 and unitOfByte_
    // becomes 0, 1, 1, 1, 1, 3.
    const size_t unit = byteOfUnit_.size();
    byteOfUnit_.push_back(i);
    if (n == 4) byteOfUnit_.push_back(i);  // the pair's second unit
    for (size_t k = 0; k < n && i + k < utf8.size(); ++k) unitOfByte_.push_back(unit);
    i += n;
  }
  byteOfUnit_.push_back(utf8.size());
  unitOfByte_.resize(utf8.size());
  unitOfByte_.push_back(byteOfUnit_.size() - 1);
}

size_t Utf16Index::byteOffset(size_t utf16Offset) const {
  // The end entry exists even for empty text, so the clamp has an element to land on.
  return byteOfUnit_[std::min(utf16Offset, byteOfUnit_.size() - 1)];
}

size_t Utf16Index::utf16Offset(size_t byteOffset) const {
  return unitOfByte_[std::min(byteOffset, unitOfByte_.size() - 1)];
}

bool Utf16Index::splitsPair(size_t utf16Offset) const {
  return utf16Offset > 0 && utf16Offset < length() &&
         byteOfUnit_[utf16Offset] == byteOfUnit_[utf16Offset - 1];
}

size_t utf16Length(std::string_view utf8) {
  size_t units = 0;
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t n = sequenceLength(utf8, i);
    // An ill-formed byte counts one unit, as its U+FFFD would after validUtf8.
    units += n == 4 ? 2 : 1;
    i += std::max<size_t>(1, n);
  }
  return units;
}

Utf16Place placeOfUtf16Offset(std::string_view utf8, size_t utf16Offset) {
  size_t byte = 0;
  size_t unit = 0;
  while (byte < utf8.size() && unit < utf16Offset) {
    const size_t n = std::max<size_t>(1, sequenceLength(utf8, byte));
    const size_t units = n == 4 ? 2 : 1;
    // Offset 1 in a text that starts with a four-byte character gives {0, true}.
    if (unit + units > utf16Offset) return {byte, true};
    unit += units;
    byte += n;
  }
  return {std::min(byte, utf8.size()), false};
}

std::string validUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const size_t n = sequenceLength(text, i);
    // One mark per byte: a three-byte sequence cut after two bytes yields two.
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace platform
