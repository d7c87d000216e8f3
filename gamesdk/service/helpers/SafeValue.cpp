/*
 * Decides whether a JSON value or a text counts as empty, and turns values into plain text.
 * Emptiness rests on hux_trim, which first folds line ends, then cuts white space from both ends
 * one UTF-8 character at a time; the tests ask whether anything is left. They part ways on arrays
 * and objects: isEmptyValue reports them as not empty, hux_isEmpty as empty.
 */
#include "gamesdk/service/helpers/SafeValue.h"

#include <nlohmann/json.hpp>

#include "platform/values/Blank.h"
#include "platform/values/TextOf.h"

namespace gamesdk {
namespace {

// Bytes of the UTF-8 sequence led by `lead` (1 for a stray byte).
std::size_t sequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

// One character is white space exactly when the blank test says so (a
// single character cannot be "NULL" or "(null)").
bool isSpaceAt(std::string_view text, std::size_t at, std::size_t length) {
  // A sequence cut short by the end of the text counts as not space, so trimming keeps its bytes.
  if (at + length > text.size()) return false;
  return platform::isBlank(text.substr(at, length));
}

std::string replaceCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Drops just the "\r" of a pair; a "\r" on its own stays for the trim to judge.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

std::string hux_trim(std::string_view input) {
  const std::string text = replaceCrLf(input);
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t length = sequenceLength(static_cast<unsigned char>(text[begin]));
    if (!isSpaceAt(text, begin, length)) break;
    begin += length;
  }
  // Walking forward keeps multi-byte characters whole; remember where the
  // last non-space character ends.
  std::size_t end = begin;
  for (std::size_t at = begin; at < text.size();) {
    const std::size_t length = sequenceLength(static_cast<unsigned char>(text[at]));
    const bool space = isSpaceAt(text, at, length);
    // The step is clamped to the bytes left: a last byte 0xE3 announces three bytes, but `at`
    // advances by one, so `end` cannot pass the end of the text.
    at += length > text.size() - at ? text.size() - at : length;
    if (!space) end = at;
  }
  return text.substr(begin, end - begin);
}

template <std::same_as<platform::Json> J>
std::string hux_trim(const J& value) {
  if (!value.is_string()) return "";
  return hux_trim(std::string_view(value.template get_ref<const std::string&>()));
}
// The template's body lives in this file, so other files link against this instantiation.
template std::string hux_trim<platform::Json>(const platform::Json&);

bool isEmptyValue(const platform::Json& value) {
  if (value.is_null() || value.is_discarded()) return true;
  return value.is_string() && hux_trim(value).empty();
}

std::string hux_safeString(const platform::Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number() || value.is_boolean()) return platform::textOf(value);
  return "";
}

bool hux_isEmpty(std::string_view text) {
  return hux_trim(text).empty();
}

template <std::same_as<platform::Json> J>
bool hux_isEmpty(const J& value) {
  if (value.is_number() || value.is_boolean()) return false;
  if (value.is_string()) return hux_trim(value).empty();
  return true;
}
template bool hux_isEmpty<platform::Json>(const platform::Json&);

}  // namespace gamesdk
