/*
 * Converts between escape texts and UTF-8, builds the keyboard's emoji table and measures what one
 * delete removes. Plain text is decoded by nextEmojiCodePoint, which moves forward by at least one
 * byte per call, so the loops over it end even on ill-formed input. The sticker manager first
 * composes its escape texts and then turns them into characters with emojiImage. The delete rule
 * counts in UTF-16 units although the text is UTF-8.
 */
#include "channel/usercentre/posts/VLEmoji.h"

#include <cstdint>
#include <optional>

#include "platform/values/Utf8.h"

namespace channel {

namespace {

// Must match the list below: an extra entry does not compile, but a missing one would leave a null
// pointer for the constructor to append.
constexpr std::size_t kEmojiCount = 37;
// The low surrogates after D83D of the keyboard's faces, in order.
constexpr const char* kEmojiLowUnits[kEmojiCount] = {
    "DE20", "DE29", "DE32", "DE1E", "DE35", "DE30", "DE0B", "DE1D", "DE1C", "DE24",
    "DE0D", "DE12", "DE18", "DE1A", "DE37", "DE33", "DE03", "DE05", "DE22", "DE04",
    "DE0A", "DE01", "DE06", "DE2D", "DE28", "DE23", "DE21", "DE0C", "DE16", "DE25",
    "DE13", "DE0F", "DE2A", "DE31", "DE14", "DE2B", "DE09"};

constexpr char32_t kEmojiReplacement = 0xFFFD;

// The next code point of `text` at `i` (advancing `i`); U+FFFD for an
// ill-formed sequence (one byte consumed).
char32_t nextEmojiCodePoint(std::string_view text, std::size_t& i) {
  // The caller has checked that i is inside the text.
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  // The lead byte's high bits give n, the number of bytes that follow, and its low bits begin the
  // value. F0 gives n = 3 and cp = 0.
  std::size_t n = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    n = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 3;
    cp = b0 & 0x07;
  } else {
    ++i;
    return kEmojiReplacement;
  }
  // i + n is the last byte needed. If the text ends before it, only the lead byte is skipped.
  if (i + n >= text.size()) {
    ++i;
    return kEmojiReplacement;
  }
  for (std::size_t k = 1; k <= n; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) {
      // Skipping just the lead byte keeps an ordinary character that follows a broken sequence.
      ++i;
      return kEmojiReplacement;
    }
    // Each byte adds six bits: F0 9F 98 A0 goes from 0 over 0x1F and 0x7D8 to 0x1F620.
    cp = (cp << 6) | (b & 0x3F);
  }
  // The shape is right, so all n + 1 bytes are consumed before the value is judged. The overlong
  // C0 80 thus gives one U+FFFD, not two.
  i += n + 1;
  if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) ||
      cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    return kEmojiReplacement;
  return cp;
}

std::u32string emojiCodePoints(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) out.push_back(nextEmojiCodePoint(text, i));
  return out;
}

std::optional<char16_t> emojiEscapeAt(std::string_view text, std::size_t i) {
  // The size test comes first, so the six characters read here lie inside the text.
  if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u') return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t k = 2; k < 6; ++k) {
    const char c = text[i + k];
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9')
      digit = static_cast<std::uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    else
      return std::nullopt;
    value = value * 16 + digit;
  }
  return static_cast<char16_t>(value);
}

bool isHighSurrogate(char32_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char32_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}

std::size_t emojiUnits(char32_t cp) {
  return cp >= 0x10000 ? 2 : 1;
}

bool isRegionalIndicator(char32_t cp) {
  return cp >= 0x1F1E6 && cp <= 0x1F1FF;
}
bool isSkinTone(char32_t cp) {
  return cp >= 0x1F3FB && cp <= 0x1F3FF;
}
// Class E of the delete rule.
bool isDeletableEmoji(char32_t cp) {
  return (cp >= 0x2600 && cp <= 0x27BF) || (cp >= 0x1F300 && cp <= 0x1F77F) ||
         (cp >= 0x1F900 && cp <= 0x1F9FF);
}

}  // namespace

// Tries an escape at each position and otherwise copies one decoded character, so the backslash of
// an incomplete escape stays as plain text.
std::string emojiImage(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto unit = emojiEscapeAt(text, i);
    if (!unit) {
      platform::appendUtf8(out, nextEmojiCodePoint(text, i));
      continue;
    }
    i += 6;
    if (isHighSurrogate(*unit)) {
      const auto low = emojiEscapeAt(text, i);
      if (low && isLowSurrogate(*low)) {
        i += 6;
        // For D83D and DE20 this is 0x10000 + (0x3D << 10) + 0x220 = 0x1F620.
        platform::appendUtf8(out, 0x10000 + ((static_cast<char32_t>(*unit) - 0xD800) << 10) +
                                      (static_cast<char32_t>(*low) - 0xDC00));
        continue;
      }
      // Only the high half is consumed here; an escape after it is read afresh in the next turn.
      platform::appendUtf8(out, kEmojiReplacement);
    } else if (isLowSurrogate(*unit)) {
      platform::appendUtf8(out, kEmojiReplacement);
    } else {
      platform::appendUtf8(out, *unit);
    }
  }
  return out;
}

std::string emojiText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  const auto escape = [&out](std::uint32_t unit) {
    out += "\\u";
    // Shifts of 12, 8, 4 and 0 write four digits with leading zeros, such as 00E9.
    for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(unit >> shift) & 0xF]);
  };
  for (const char32_t cp : emojiCodePoints(text)) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x10000) {
      escape(cp);
    } else {
      // Undoes the join in emojiImage: 0x1F620 leaves 0xF620, which splits into D83D and DE20.
      const std::uint32_t v = cp - 0x10000;
      escape(0xD800 + (v >> 10));
      escape(0xDC00 + (v & 0x3FF));
    }
  }
  return out;
}

// The instance is not deleted, so references to it stay valid even while static objects are
// destroyed at exit.
VLStickerDataManager& VLStickerDataManager::sharedInstance() {
  // A function-local static is made exactly once, other first users waiting.
  static VLStickerDataManager* const instance = new VLStickerDataManager();
  return *instance;
}

VLStickerDataManager::VLStickerDataManager() {
  dataSource_.reserve(kEmojiCount);
  // The doubled backslashes make a text of 12 ASCII characters, not an emoji; initEmojis does the
  // conversion.
  for (const char* low : kEmojiLowUnits) dataSource_.push_back(std::string("\\uD83D\\u") + low);
  initEmojis();
}

void VLStickerDataManager::initEmojis() {
  allEmojis_.clear();
  for (const auto& escape : dataSource_) allEmojis_.push_back({emojiImage(escape), escape});
}

std::size_t emojiDeleteLength(std::string_view text, std::size_t cursor) {
  if (cursor == 0) return 0;
  // The walk starts at the beginning because the pairing of flag letters depends on those before
  // them. Two flags are four letters of 2 units: at cursor 8 the second pair ends there and 4 is
  // returned, while cursor 6 falls inside it and the fallback below returns 2.
  const auto cps = emojiCodePoints(text);
  std::size_t unit = 0;  // UTF-16 offset of cps[i]
  std::size_t i = 0;
  while (i < cps.size() && unit < cursor) {
    std::size_t take = 0;
    if (i + 1 < cps.size() && isRegionalIndicator(cps[i]) && isRegionalIndicator(cps[i + 1]))
      take = 2;
    else if (isDeletableEmoji(cps[i]) && i + 1 < cps.size() &&
             (isSkinTone(cps[i + 1]) || cps[i + 1] == 0xFE0F))
      take = 2;
    else if (isDeletableEmoji(cps[i]))
      take = 1;
    if (take == 0) {
      unit += emojiUnits(cps[i]);
      ++i;
      continue;
    }
    std::size_t length = 0;
    for (std::size_t k = 0; k < take; ++k) length += emojiUnits(cps[i + k]);
    if (unit + length == cursor) return length;
    unit += length;
    i += take;
  }
  // No sequence ends at the cursor: the character before it.
  unit = 0;
  for (const char32_t cp : cps) {
    const std::size_t next = unit + emojiUnits(cp);
    if (next == cursor) return emojiUnits(cp);
    // The cursor stands inside a surrogate pair. Like a cursor past the end, this gives 1, so a
    // cursor other than 0 does not yield 0.
    if (next > cursor) return 1;
    unit = next;
  }
  return 1;
}

}  // namespace channel
