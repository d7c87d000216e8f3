#ifndef GAMESDK_SERVICE_HELPERS_SAFEVALUE_H_
#define GAMESDK_SERVICE_HELPERS_SAFEVALUE_H_
// Emptiness and the safe text form of any JSON value, and trimming.
#include <concepts>
#include <string>
#include <string_view>

#include "platform/values/Json.h"

namespace gamesdk {

// Null, or a text that is empty once each "\r\n" becomes "\n" and white
// space and line breaks are trimmed from both ends. Numbers, booleans,
// arrays, objects and other texts are not empty.
bool isEmptyValue(const platform::Json& value);
// The product's name for isEmptyValue: true means empty, not valid.
inline bool hux_isValidObject(const platform::Json& value) {
  return isEmptyValue(value);
}

// A number as its text ("200" for 200, "200" and 200.0), a boolean "1" or
// "0", a text as it is, anything else (null, arrays, objects) "".
std::string hux_safeString(const platform::Json& value);

// Each "\r\n" replaced by "\n", then white space and line breaks (Unicode
// spaces included) trimmed from both ends. A value that is not a text: "".
// (The JSON overloads are templates only so that a text never converts to
// JSON; J is platform::Json.)
std::string hux_trim(std::string_view text);
template <std::same_as<platform::Json> J>
std::string hux_trim(const J& value);

// Null, arrays, objects and texts that trim to nothing are empty; numbers
// and booleans are not.
template <std::same_as<platform::Json> J>
bool hux_isEmpty(const J& value);
bool hux_isEmpty(std::string_view text);
template <std::same_as<platform::Json> J>
bool hux_isNotEmpty(const J& value) {
  return !hux_isEmpty(value);
}
inline bool hux_isNotEmpty(std::string_view text) {
  return !hux_isEmpty(text);
}

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_HELPERS_SAFEVALUE_H_
