#ifndef PLATFORM_VALUES_JSONTEXT_H_
#define PLATFORM_VALUES_JSONTEXT_H_
// JSON text in and out, without exceptions: bad input is an Error value.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/values/Expected.h"
#include "platform/values/Json.h"

namespace platform {

// Error codes of parseJson and of the record mapper's text entry points.
enum JsonErrorCode : int {
  kJsonSyntaxError = 1,
  kJsonTooDeep = 2,
  kJsonTooLarge = 3,
  kJsonNotAnObject = 4,
  kJsonTooManyMembers = 5,
};

// Input beyond these limits is refused before parsing: nothing the product
// reads comes near them, and they keep recursive walks of the tree bounded.
inline constexpr std::size_t kMaxJsonTextBytes = 64u * 1024u * 1024u;
inline constexpr int kMaxJsonDepth = 256;
// Members written in one object (duplicates count). Far above any reply the
// product reads; it bounds the work a hostile text can ask for.
inline constexpr std::size_t kMaxJsonObjectMembers = 100000;

// Exactly one JSON value (white space around it allowed): a text with
// anything after the value, a NUL byte included, is a syntax error.
Expected<Json> parseJson(std::string_view text);
// Compact text; invalid UTF-8 inside texts is replaced rather than thrown.
std::string dumpJson(const Json& value);
// The same text indented by `indent` spaces a level (compact when negative).
std::string dumpJsonIndented(const Json& value, int indent);
// dumpJson's text appended to `out`.
void appendJson(std::string& out, const Json& value);
// The JSON text of the text `text` (quoted, escaped as dumpJson writes it)
// appended to `out`.
void appendJsonText(std::string& out, std::string_view text);

}  // namespace platform

#endif  // PLATFORM_VALUES_JSONTEXT_H_
