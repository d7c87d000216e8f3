/*
 * Searches, edits, checks and converts UTF-8 texts held as bytes. Search and replacement work
 * directly on bytes, while the substring and length functions first make the text valid UTF-8 and
 * then use a Utf16Index to map UTF-16 units to byte offsets.
 */
#include "gamesdk/service/helpers/TextUtilities.h"

#include <regex>

#include "platform/ui/Utf16Index.h"

namespace gamesdk {

bool hux_isBeginsWith(std::string_view text, std::string_view prefix) {
  return text.starts_with(prefix);
}

bool hux_isEndsWith(std::string_view text, std::string_view suffix) {
  return text.ends_with(suffix);
}

std::string hux_replaceCharcter(std::string_view text, std::string_view from, std::string_view to) {
  // An empty text is found at every position without moving `at` forward, so the loop below would
  // not end.
  if (from.empty()) return std::string(text);
  std::string out;
  std::size_t at = 0;
  for (std::size_t found; (found = text.find(from, at)) != std::string_view::npos;) {
    out.append(text.substr(at, found - at)).append(to);
    // The search resumes behind the match in the source, so inserted text is not scanned again:
    // "a" to "aa" turns "aba" into "aabaa".
    at = found + from.size();
  }
  return out.append(text.substr(at));
}

std::string hux_deleteSpecialCharacters(std::string_view text,
                                        const std::vector<std::string>& characters) {
  std::string out(text);
  // Each pass works on the previous result, so order matters: removing "x" and then "ab" from
  // "axb" leaves nothing, while the reverse order leaves "ab".
  for (const std::string& character : characters) out = hux_replaceCharcter(out, character, "");
  return out;
}

std::string hux_getSubstringFrom(std::string_view text, std::size_t from, std::size_t to) {
  const std::string valid = platform::validUtf8(text);
  const platform::Utf16Index index(valid);
  // The first two tests put both positions within 0 to length before the index is asked about
  // them; `to` may equal the length, and equal positions give "".
  if (from > to || to > index.length() || index.splitsPair(from) || index.splitsPair(to)) return "";
  const std::size_t begin = index.byteOffset(from);
  return valid.substr(begin, index.byteOffset(to) - begin);
}

std::string hux_appendString(std::string_view text, std::string_view other) {
  return std::string(text).append(other);
}

std::string hux_removeSubString(std::string_view text, std::string_view part) {
  std::string out(text);
  const std::size_t found = part.empty() ? std::string::npos : out.find(part);
  if (found != std::string::npos) out.erase(found, part.size());
  return out;
}

bool hux_isValidEmail(std::string_view text) {
  static const std::regex pattern("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
  // regex_match must cover the whole text, so an address inside a longer sentence fails.
  return std::regex_match(text.begin(), text.end(), pattern);
}

bool hux_isValidUrl(std::string_view text) {
  static const std::regex pattern("[A-Za-z]+://[^\\s]*");
  return std::regex_match(text.begin(), text.end(), pattern);
}

std::vector<std::uint8_t> hux_convertToData(std::string_view text) {
  return {text.begin(), text.end()};
}

std::optional<std::string> hux_getStringFromData(const std::vector<std::uint8_t>& data) {
  std::string text(data.begin(), data.end());
  // Validation alters bytes that are not UTF-8, so any difference from the input means the data
  // cannot be read as text.
  if (platform::validUtf8(text) != text) return std::nullopt;
  return text;
}

std::size_t hux_unicodeLengthOfString(std::string_view text) {
  const std::string valid = platform::validUtf8(text);
  const platform::Utf16Index index(valid);
  std::size_t halves = 0;
  for (std::size_t unit = 0; unit < index.length(); ++unit) {
    const std::size_t byte = index.byteOffset(unit);
    // A unit below 128 is a one-byte character; every other unit counts two
    // halves (both units of a surrogate pair land on the same lead byte).
    halves += static_cast<unsigned char>(valid[byte]) < 0x80 ? 1 : 2;
  }
  // Adding one before halving rounds up: "abc" has 3 halves and gives 2, and "aé" has 1 + 2 halves
  // and also gives 2.
  return (halves + 1) / 2;
}

}  // namespace gamesdk
