#ifndef PLATFORM_UI_UTF16INDEX_H_
#define PLATFORM_UI_UTF16INDEX_H_
// The platform's text APIs count in UTF-16 code units; this system stores
// text as UTF-8. A Utf16Index maps between the two for one text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Utf16Index {
 public:
  // `utf8` must stay valid UTF-8 (see validUtf8) and outlive nothing: the
  // index copies what it needs.
  explicit Utf16Index(std::string_view utf8);

  // Length of the text in UTF-16 code units.
  size_t length() const { return byteOfUnit_.size() - 1; }
  // Byte offset of a UTF-16 offset. Past the end answers the text's byte
  // length; the middle of a surrogate pair answers the start of its character.
  size_t byteOffset(size_t utf16Offset) const;
  // UTF-16 offset of a byte offset (the start of the character holding it).
  size_t utf16Offset(size_t byteOffset) const;
  // True when `utf16Offset` falls between the two halves of a surrogate pair.
  bool splitsPair(size_t utf16Offset) const;

 private:
  std::vector<size_t> byteOfUnit_;  // one per UTF-16 unit, plus the end
  std::vector<size_t> unitOfByte_;  // one per byte, plus the end
};

// Length of UTF-8 text in UTF-16 code units.
size_t utf16Length(std::string_view utf8);

// Where a UTF-16 offset falls in valid UTF-8 text, found by reading only
// the text before it (no index of the whole text): the byte offset of the
// character holding it (the text's length past the end), and whether it
// falls between the two halves of a surrogate pair.
struct Utf16Place {
  size_t byteOffset = 0;
  bool splitsPair = false;
};
Utf16Place placeOfUtf16Offset(std::string_view utf8, size_t utf16Offset);

// The text with every ill-formed UTF-8 sequence replaced by U+FFFD, so text
// from a page or a server never reaches the text engine broken.
std::string validUtf8(std::string_view text);

}  // namespace platform

#endif  // PLATFORM_UI_UTF16INDEX_H_
