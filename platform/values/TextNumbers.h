#ifndef PLATFORM_VALUES_TEXTNUMBERS_H_
#define PLATFORM_VALUES_TEXTNUMBERS_H_
// Numbers and flags read from texts the way the product's original platform
// reads them: leading white space skipped, an optional sign, then as many
// digits as there are; whatever follows is ignored, and a text that does not
// begin with a number reads 0. Integers saturate at their type's limits.
//
// The Json overloads read a JSON value the same way: numbers directly
// (fractions truncated toward zero, saturating), booleans as 1 and 0, texts
// by the text rules, anything else (null, absent, arrays, objects) as 0.
#include <concepts>
#include <cstdint>
#include <string_view>

#include "platform/values/Json.h"

namespace platform {

int intValue(std::string_view text);
std::int64_t integerValue(std::string_view text);
long long longLongValue(std::string_view text);
float floatValue(std::string_view text);
double doubleValue(std::string_view text);
// True when the text begins (after white space, an optional sign and leading
// zeros) with 'Y', 'y', 'T', 't' or a digit 1-9.
bool boolValue(std::string_view text);

// Templates only so that a text argument never converts to Json; J is Json.
template <std::same_as<Json> J>
int intValue(const J& value);
template <std::same_as<Json> J>
std::int64_t integerValue(const J& value);
template <std::same_as<Json> J>
long long longLongValue(const J& value);
template <std::same_as<Json> J>
float floatValue(const J& value);
template <std::same_as<Json> J>
double doubleValue(const J& value);
template <std::same_as<Json> J>
bool boolValue(const J& value);

}  // namespace platform

#endif  // PLATFORM_VALUES_TEXTNUMBERS_H_
