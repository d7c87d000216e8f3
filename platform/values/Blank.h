#ifndef PLATFORM_VALUES_BLANK_H_
#define PLATFORM_VALUES_BLANK_H_
// The blank test used before every "is there a value" decision: absent, null,
// empty, "NULL", "(null)", or only white space and line breaks (Unicode
// spaces included).
#include <concepts>
#include <string>
#include <string_view>

#include "platform/values/Json.h"

namespace platform {

bool isBlank(std::string_view text);
bool isBlank(const std::string& text);
bool isBlank(const char* text);  // a null pointer is blank
// A null pointer is an absent value, which is blank.
bool isBlank(const Json* maybe);
// Null is blank; a text is tested as above; numbers, booleans, arrays and
// objects are not blank. A template only so that texts never convert to Json.
template <std::same_as<Json> J>
bool isBlank(const J& value);

}  // namespace platform

#endif  // PLATFORM_VALUES_BLANK_H_
