#ifndef PLATFORM_NET_PERCENTENCODING_H_
#define PLATFORM_NET_PERCENTENCODING_H_
// Percent-encoding of URL parts. Every byte outside the chosen set is written
// as %XX (upper-case hex), so non-ASCII text goes as its UTF-8 bytes.
//
// Values placed into a URL or a form by this layer use the strict sets below,
// in which "&", "=", "+", "/", "?", "#", ";" and the space are all encoded: a
// value can never add a field, a path segment or a query parameter, and a
// server that decodes (with or without reading "+" as a space) sees the raw
// value. The two "Allowed" sets are the platform's own character sets, for
// callers that encode a whole address text the way the platform does.
#include <string>
#include <string_view>

namespace platform {

enum class UrlCharacters {
  // RFC 3986 unreserved: A-Z a-z 0-9 - . _ ~ (form and query keys and values)
  Unreserved,
  // Unreserved plus ! $ ' ( ) * , : @ (one path segment)
  PathSegment,
  // The platform's URL query set: letters, digits and ! $ & ' ( ) * + , - . / : ; = ? @ _ ~
  UrlQueryAllowed,
  // The platform's URL path set: letters, digits and ! $ & ' ( ) * + , - . / : = @ _ ~
  UrlPathAllowed,
};

std::string percentEncode(std::string_view text, UrlCharacters allowed = UrlCharacters::Unreserved);

// Shorthands for the strict sets.
inline std::string encodeQueryValue(std::string_view text) {
  return percentEncode(text, UrlCharacters::Unreserved);
}
inline std::string encodeFormValue(std::string_view text) {
  return percentEncode(text, UrlCharacters::Unreserved);
}
inline std::string encodePathSegment(std::string_view text) {
  return percentEncode(text, UrlCharacters::PathSegment);
}

enum class PlusSign { Literal, Space };

// Turns %XX into its byte; a "%" not followed by two hex digits stays as it
// is. With PlusSign::Space a "+" reads as a space (form text).
std::string percentDecode(std::string_view text, PlusSign plus = PlusSign::Literal);

}  // namespace platform

#endif  // PLATFORM_NET_PERCENTENCODING_H_
