#ifndef GAMESDK_SERVICE_HELPERS_TEXTUTILITIES_H_
#define GAMESDK_SERVICE_HELPERS_TEXTUTILITIES_H_
// Small text utilities of the service. Indexes and lengths count UTF-16
// units, as the ranges of platform/ui's texts do.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gamesdk {

bool hux_isBeginsWith(std::string_view text, std::string_view prefix);
bool hux_isEndsWith(std::string_view text, std::string_view suffix);
// Every occurrence of `from` replaced by `to`; an empty `from` changes nothing.
std::string hux_replaceCharcter(std::string_view text, std::string_view from, std::string_view to);
// Every occurrence of each listed text removed, in list order.
std::string hux_deleteSpecialCharacters(std::string_view text,
                                        const std::vector<std::string>& characters);
// The units from `from` up to, not including, `to`; "" for a range that does
// not lie inside the text (or that would split a character).
std::string hux_getSubstringFrom(std::string_view text, std::size_t from, std::size_t to);
// `text` with `other` appended; `text` unchanged when `other` is empty.
std::string hux_appendString(std::string_view text, std::string_view other);
// The first occurrence of `part` removed.
std::string hux_removeSubString(std::string_view text, std::string_view part);
// A mail address whose last part has 2 to 4 letters.
bool hux_isValidEmail(std::string_view text);
// Letters, "://" and no white space.
bool hux_isValidUrl(std::string_view text);
// UTF-8 bytes in both directions; nothing for bytes that are not UTF-8.
std::vector<std::uint8_t> hux_convertToData(std::string_view text);
std::optional<std::string> hux_getStringFromData(const std::vector<std::uint8_t>& data);
// Units up to 127 count a half, any other one; the total rounded up.
std::size_t hux_unicodeLengthOfString(std::string_view text);

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_HELPERS_TEXTUTILITIES_H_
