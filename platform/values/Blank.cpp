#include "platform/values/Blank.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

// Decodes one UTF-8 sequence at `at`; answers 0 for a malformed one, which
// is then simply not white space.
char32_t decodeAt(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x06 ? 2
                             : (lead >> 4) == 0x0E ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  if (length == 0 || at + length > text.size()) {
    ++at;
    return 0;
  }
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return 0;
    }
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  at += length;
  return code;
}

// White space and line breaks, including the Unicode spaces a server text
// may carry (no-break space, ideographic space, line separators).
bool isSpaceOrLineBreak(char32_t c) {
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return true;
  switch (c) {
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000: return true;
    default: return c >= 0x2000 && c <= 0x200A;
  }
}

}  // namespace

bool isBlank(std::string_view text) {
  if (text.empty() || text == "NULL" || text == "(null)") return true;
  for (std::size_t at = 0; at < text.size();) {
    if (!isSpaceOrLineBreak(decodeAt(text, at))) return false;
  }
  return true;
}

bool isBlank(const std::string& text) {
  return isBlank(std::string_view(text));
}

bool isBlank(const char* text) {
  return text == nullptr || isBlank(std::string_view(text));
}

bool isBlank(const Json* maybe) {
  return maybe == nullptr || isBlank(*maybe);
}

template <std::same_as<Json> J>
bool isBlank(const J& value) {
  if (value.is_null() || value.is_discarded()) return true;
  if (value.is_string())
    return isBlank(std::string_view(value.template get_ref<const std::string&>()));
  return false;
}

template bool isBlank<Json>(const Json&);

}  // namespace platform
