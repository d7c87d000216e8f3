#ifndef PLATFORM_UI_TEXTRANGE_H_
#define PLATFORM_UI_TEXTRANGE_H_
// A range of text in UTF-16 code units, as the platform's text APIs count.
#include <algorithm>
#include <cstddef>

namespace platform {

struct TextRange {
  size_t location = 0;
  size_t length = 0;

  constexpr size_t end() const { return location + length; }
  constexpr bool contains(size_t index) const { return index >= location && index < end(); }
  // The part of this range inside [0, textLength).
  constexpr TextRange clamped(size_t textLength) const {
    const size_t start = std::min(location, textLength);
    return {start, std::min(length, textLength - start)};
  }

  friend constexpr bool operator==(const TextRange&, const TextRange&) = default;
};

}  // namespace platform

#endif  // PLATFORM_UI_TEXTRANGE_H_
