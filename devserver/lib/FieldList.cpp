/*
 * Looks up names in ordered field lists and decodes form text into such a list. Lookups scan from
 * the front, so the first of several equal names wins, while decoding keeps duplicates in their
 * order.
 */
#include "devserver/lib/FieldList.h"

#include <algorithm>
#include <cctype>

namespace devserver {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Returns -1 for a character that is no hex digit, which decodePercentText() takes as a broken
// escape.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> fieldValue(const FieldList& fields, std::string_view name) {
  for (const auto& [key, value] : fields) {
    if (key == name) return value;
  }
  return std::nullopt;
}

std::optional<std::string> fieldValueIgnoringCase(const FieldList& fields, std::string_view name) {
  for (const auto& [key, value] : fields) {
    if (equalsIgnoringCase(key, name)) return value;
  }
  return std::nullopt;
}

std::string decodePercentText(std::string_view text, PlusSignReads plus) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+' && plus == PlusSignReads::Space) {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
               hexValue(text[i + 2]) >= 0) {
      // "%41" gives 4 * 16 + 1 = 65, the letter A.
      out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

FieldList decodeFormText(std::string_view text) {
  FieldList fields;
  size_t start = 0;
  // For "a=1&b=2" (7 characters) the parts end at 3 and 7, so start goes 0, 4, 8 and the loop
  // ends.
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(start, end - start);
    if (!part.empty()) {
      // Splitting comes before decoding, so an escaped "&" or "=" stays data. Only the first "="
      // separates: "a=b=c" is a with the value "b=c".
      const size_t eq = part.find('=');
      if (eq == std::string_view::npos) {
        fields.emplace_back(decodePercentText(part, PlusSignReads::Space), std::string());
      } else {
        fields.emplace_back(decodePercentText(part.substr(0, eq), PlusSignReads::Space),
                            decodePercentText(part.substr(eq + 1), PlusSignReads::Space));
      }
    }
    start = end + 1;
  }
  return fields;
}

}  // namespace devserver
