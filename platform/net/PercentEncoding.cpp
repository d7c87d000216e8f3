/*
 * Encodes and decodes text one byte at a time, with the chosen character set deciding which bytes
 * stay as they are. Decoding makes a single pass, so "%2541" becomes "%41" and not "A".
 */
#include "platform/net/PercentEncoding.h"

#include <cstring>

namespace platform {

namespace {

bool isAlphaNumeric(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isAllowed(unsigned char c, UrlCharacters set) {
  if (isAlphaNumeric(c)) return true;
  // strchr also finds the terminating NUL, so without this check a zero byte would pass as
  // allowed.
  if (c == 0) return false;
  const char* extra = "";
  switch (set) {
    case UrlCharacters::Unreserved: extra = "-._~"; break;
    case UrlCharacters::PathSegment: extra = "-._~!$'()*,:@"; break;
    case UrlCharacters::UrlQueryAllowed: extra = "!$&'()*+,-./:;=?@_~"; break;
    case UrlCharacters::UrlPathAllowed: extra = "!$&'()*+,-./:=@_~"; break;
  }
  return std::strchr(extra, c) != nullptr;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string percentEncode(std::string_view text, UrlCharacters allowed) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3 / 2);
  for (const char ch : text) {
    // Unsigned, so that the shift below gives an index from 0 to 15 for bytes above 0x7F too.
    const auto c = static_cast<unsigned char>(ch);
    if (isAllowed(c, allowed)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      // High half first: a space is 0x20 and becomes "%20".
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

std::string percentDecode(std::string_view text, PlusSign plus) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Both digits must lie inside the text, so "a%2" comes out unchanged.
    if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
        hexValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
      // The loop's own ++i passes the third character. A "+" decoded from "%2B" is therefore never
      // turned into a space.
      i += 2;
    } else if (c == '+' && plus == PlusSign::Space) {
      out.push_back(' ');
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace platform
