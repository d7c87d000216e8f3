/*
 * Turns a JSON value into display text by switching on its stored type. Pointers and key lookups
 * end in the same switch, so absent and null values share one text.
 */
#include "platform/values/TextOf.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/values/JsonAccess.h"
#include "platform/values/JsonText.h"

namespace platform {
namespace {
constexpr const char* kNullText = "(null)";
}

std::string textOfNumber(double number) {
  // Integral values print without a fraction while they fit in 64 bits;
  // beyond that the shortest form ("1e+20") is clearer than 21 digits.
  if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < 9.2e18)
    return std::to_string(static_cast<long long>(number));
  // Non-finite values come here too and print as "inf" or "nan". The shortest form of a double
  // takes at most 24 characters, so the buffer cannot run out.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, result.ptr);
}

std::string textOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string: return value.get_ref<const std::string&>();
    case Json::value_t::number_integer: return std::to_string(value.get<long long>());
    // Kept apart from the signed case so that values above LLONG_MAX, such as
    // 18446744073709551615, do not print as negative.
    case Json::value_t::number_unsigned: return std::to_string(value.get<unsigned long long>());
    case Json::value_t::number_float: return textOfNumber(value.get<double>());
    case Json::value_t::boolean: return value.get<bool>() ? "1" : "0";
    case Json::value_t::null:
    case Json::value_t::discarded: return kNullText;
    default: return dumpJson(value);
  }
}

std::string textOf(const Json* maybe) {
  return maybe ? textOf(*maybe) : kNullText;
}

std::string textOfKey(const Json& object, std::string_view key) {
  return textOf(jsonMember(object, key));
}

}  // namespace platform
