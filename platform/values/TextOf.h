#ifndef PLATFORM_VALUES_TEXTOF_H_
#define PLATFORM_VALUES_TEXTOF_H_
// A JSON value "taken as its text", one rule for the whole product:
// a text as it is; an integral number without a fraction ("200", also for
// 200.0); other numbers in their shortest round-trip form ("0.1");
// booleans "1" and "0"; null and absent values "(null)"; arrays and objects
// as compact JSON.
#include <string>
#include <string_view>

#include "platform/values/Json.h"

namespace platform {

std::string textOf(const Json& value);
// A null pointer is an absent value: "(null)".
std::string textOf(const Json* maybe);
// The text of object[key]; "(null)" when the key is absent or `object` is
// not an object.
std::string textOfKey(const Json& object, std::string_view key);
// The number rule on its own: 200.0 -> "200", 0.1 -> "0.1".
std::string textOfNumber(double number);

}  // namespace platform

#endif  // PLATFORM_VALUES_TEXTOF_H_
