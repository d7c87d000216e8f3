/*
 * Groups the code points of UTF-8 text into what a reader sees as single characters, measuring
 * each group in bytes and in UTF-16 units. The ranges, the range before an index and the split
 * pieces all come from clusters(), which validates the text, decodes it and walks it once from the
 * front. composedCharacterCutAtOrBefore goes another way: it decodes a few bytes at a time and
 * walks backwards from the offset, so its cost has a limit. Both ways ask extendsPrevious what
 * attaches, so a change there moves both.
 */
#include "platform/ui/ComposedCharacters.h"

#include "platform/ui/Utf16Index.h"

#include <algorithm>

namespace platform {

namespace {

struct CodePoint {
  char32_t value = 0;
  size_t byteStart = 0;
  size_t byteEnd = 0;
  // Code points above U+FFFF take a surrogate pair, so 2; the rest take 1.
  size_t units = 1;  // UTF-16 units
};

// Decodes valid UTF-8 (callers pass text through validUtf8 first).
std::vector<CodePoint> decode(std::string_view text) {
  std::vector<CodePoint> out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    char32_t value = lead;
    // The lead byte's high bits give the length and the mask keeps its payload; each later byte
    // adds six bits. For E2 82 AC the value goes 0x02, 0x82, 0x20AC.
    if (lead >= 0xF0) {
      length = 4;
      value = lead & 0x07;
    } else if (lead >= 0xE0) {
      length = 3;
      value = lead & 0x0F;
    } else if (lead >= 0xC0) {
      length = 2;
      value = lead & 0x1F;
    }
    // Stops a sequence at the end of the text. The backward walk needs this, as its four-byte
    // windows can end in the middle of a later character.
    if (i + length > text.size()) length = text.size() - i;
    for (size_t k = 1; k < length; ++k)
      value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back({value, i, i + length, value > 0xFFFF ? 2u : 1u});
    i += length;
  }
  return out;
}

// Two of these in a row make one flag. clusters() takes them in pairs from the front, so four in a
// row give two flags.
bool isRegionalIndicator(char32_t c) {
  return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// Code points that attach to the one before them.
bool extendsPrevious(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F) ||  // combining marks (keycap too)
         (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF) ||  // variation selectors
         (c >= 0x1F3FB && c <= 0x1F3FF) ||                                  // skin tones
         (c >= 0xE0020 && c <= 0xE007F) ||                                  // emoji tags
         c == 0x200D;                                                       // zero-width joiner
}

struct Cluster {
  size_t byteStart = 0;
  size_t byteEnd = 0;
  TextRange range;
};

// The byte offsets refer to the validated copy made here, not to the argument, so a caller that
// cuts by them must cut validated text.
std::vector<Cluster> clusters(std::string_view utf8) {
  const std::string valid = validUtf8(utf8);
  const auto points = decode(valid);
  std::vector<Cluster> out;
  size_t unit = 0;
  size_t i = 0;
  while (i < points.size()) {
    Cluster cluster{points[i].byteStart, points[i].byteEnd, {unit, points[i].units}};
    const char32_t first = points[i].value;
    ++i;
    if (first == U'\r' && i < points.size() && points[i].value == U'\n') {
      cluster.byteEnd = points[i].byteEnd;
      cluster.range.length += 1;
      ++i;
    } else if (isRegionalIndicator(first) && i < points.size() &&
               isRegionalIndicator(points[i].value)) {
      cluster.byteEnd = points[i].byteEnd;
      cluster.range.length += points[i].units;
      ++i;
    }
    // A line break takes no marks: a combining mark right after one begins a cluster of its own.
    if (first != U'\r' && first != U'\n') {
      while (i < points.size() && extendsPrevious(points[i].value)) {
        // Read before the index moves on. Two emoji of two units each with a joiner between them
        // become one cluster of 2 + 1 + 2 = 5 units, and the loop then goes on to take marks after
        // the second.
        const bool joiner = points[i].value == 0x200D;
        cluster.byteEnd = points[i].byteEnd;
        cluster.range.length += points[i].units;
        ++i;
        // A joiner takes the next code point into the sequence.
        if (joiner && i < points.size()) {
          cluster.byteEnd = points[i].byteEnd;
          cluster.range.length += points[i].units;
          ++i;
        }
      }
    }
    unit += cluster.range.length;
    out.push_back(cluster);
  }
  return out;
}

}  // namespace

size_t composedCharacterCutAtOrBefore(std::string_view utf8, size_t byteOffset) {
  // Enough for any composed character a keyboard types (a ZWJ family of
  // four with skin tones is 15 code points); a longer chain is cut anyway.
  constexpr int kLookBack = 32;
  // Also keeps the code below from reading an empty window, since every later position is inside
  // the text.
  if (byteOffset >= utf8.size()) return utf8.size();
  const auto startOfCodePoint = [utf8](size_t i) {
    while (i > 0 && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) --i;
    return i;
  };
  const auto codePointAt = [utf8](size_t i) {
    const auto end = std::min(utf8.size(), i + 4);
    return decode(utf8.substr(i, end - i)).front().value;
  };
  const size_t first = startOfCodePoint(byteOffset);
  size_t cut = first;
  // Steps back while the code points on both sides of the cut belong together. In "a", "e",
  // U+0301, "x" (bytes 0, 1, 2-3, 4) an offset of 3 starts at 2, joins the accent to "e" and
  // returns 1.
  for (int step = 0; cut > 0 && step < kLookBack; ++step) {
    const size_t before = startOfCodePoint(cut - 1);
    const char32_t next = codePointAt(cut);
    const char32_t previous = codePointAt(before);
    const bool joined =
        extendsPrevious(next) || previous == 0x200D || (previous == U'\r' && next == U'\n');
    if (!joined) return cut;
    cut = before;
  }
  // Without a break found by the walk, the cut stays at the start of the code point, so no UTF-8
  // sequence is split.
  return first;
}

std::vector<TextRange> composedCharacterRanges(std::string_view utf8) {
  std::vector<TextRange> out;
  for (const auto& c : clusters(utf8)) out.push_back(c.range);
  return out;
}

// An index inside a cluster gives that whole cluster, and one past the end gives the last. With
// ranges {0,1} and {1,2}, index 1 gives the first and index 2 the second.
TextRange composedCharacterRangeBefore(std::string_view utf8, size_t utf16Index) {
  if (utf16Index == 0) return {};
  TextRange found;
  for (const auto& c : clusters(utf8)) {
    if (c.range.location >= utf16Index) break;
    found = c.range;
  }
  return found;
}

std::vector<std::string> splitComposedCharacters(std::string_view utf8) {
  // Cut from validated text because the offsets count its bytes. clusters() validates again, which
  // relies on valid text coming back unchanged.
  const std::string valid = validUtf8(utf8);
  std::vector<std::string> out;
  for (const auto& c : clusters(valid))
    out.emplace_back(valid.substr(c.byteStart, c.byteEnd - c.byteStart));
  return out;
}

}  // namespace platform
