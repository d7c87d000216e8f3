/*
 * Reads integers, floating-point numbers and flags out of texts and JSON values. Two scanners do
 * the numeric work: longLongValue adds up digits, and doubleValue marks out a decimal span for
 * std::from_chars. The narrower types pass those results through saturate or toFloat, while
 * boolValue scans for itself. JSON values are switched on their stored type, and JSON texts go
 * back through the text readers. Integers are not read by way of doubleValue, so "1.9e3" is 1 as
 * an integer but 1900 as a double.
 */
#include "platform/values/TextNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

// A fixed ASCII set, so the answer does not depend on the locale and a negative char simply does
// not match.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Returns text.size() when nothing but white space is left, so callers check the bound before
// reading text[at].
std::size_t skipSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && isSpace(text[at])) ++at;
  return at;
}

template <typename Int>
Int saturate(long long value) {
  // Both bounds fit in Int and in long long, so the final cast cannot change the clamped value.
  // With a 32-bit int, 3000000000 becomes 2147483647.
  constexpr long long low =
      std::max<long long>(std::numeric_limits<Int>::min(), std::numeric_limits<long long>::min());
  constexpr long long high = static_cast<long long>(std::min<unsigned long long>(
      std::numeric_limits<Int>::max(), std::numeric_limits<long long>::max()));
  return static_cast<Int>(std::clamp(value, low, high));
}

// Truncates toward zero, saturating; NaN reads 0.
long long saturatingTruncate(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exactly representable; anything at or beyond it saturates.
  constexpr double limit = 9223372036854775808.0;
  if (value >= limit) return std::numeric_limits<long long>::max();
  // The range tests must come before the cast, because converting an out-of-range double to an
  // integer is undefined. -2^63 itself fits, hence the strict comparison.
  if (value < -limit) return std::numeric_limits<long long>::min();
  return static_cast<long long>(value);
}

// The JSON value as a long long, by the rules in the header.
long long jsonLongLong(const Json& value) {
  switch (value.type()) {
    case Json::value_t::number_integer: return value.get<long long>();
    case Json::value_t::number_unsigned: {
      // The JSON parser stores non-negative integers as unsigned. The comparison is made unsigned
      // because a value above LLONG_MAX would turn negative in the cast.
      const auto number = value.get<unsigned long long>();
      return number > static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                 ? std::numeric_limits<long long>::max()
                 : static_cast<long long>(number);
    }
    case Json::value_t::number_float: return saturatingTruncate(value.get<double>());
    case Json::value_t::boolean: return value.get<bool>() ? 1 : 0;
    // The text "1e3" stops at the 'e' and reads 1, whereas the JSON number 1e3 is a float and
    // reads 1000.
    case Json::value_t::string: return longLongValue(value.get_ref<const std::string&>());
    default: return 0;
  }
}

double jsonDouble(const Json& value) {
  switch (value.type()) {
    // Integers beyond 2^53 in magnitude may be rounded to a nearby double.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return value.get<double>();
    case Json::value_t::boolean: return value.get<bool>() ? 1.0 : 0.0;
    case Json::value_t::string: return doubleValue(value.get_ref<const std::string&>());
    default: return 0.0;
  }
}

float toFloat(double value) {
  // The range is tested while still a double, since casting a value beyond float's range is
  // undefined: 1e39 becomes infinity. NaN needs its own test because it fails every ordered
  // comparison.
  if (std::isnan(value) || std::fabs(value) <= std::numeric_limits<float>::max())
    return static_cast<float>(value);
  return value > 0 ? HUGE_VALF : -HUGE_VALF;
}

// For an unsigned decimal "123.45e6": the power of ten of its first non-zero
// digit. Saturates rather than overflowing on absurd exponents.
long long exponentOfLeadingDigit(std::string_view decimal);

}  // namespace

long long longLongValue(std::string_view text) {
  std::size_t at = skipSpace(text, 0);
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  // Accumulate the magnitude; one past LLONG_MAX is LLONG_MIN's magnitude.
  constexpr unsigned long long limit =
      static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1u;
  unsigned long long magnitude = 0;
  for (; at < text.size() && isDigit(text[at]); ++at) {
    const unsigned digit = static_cast<unsigned>(text[at] - '0');
    // Tests before multiplying, so the magnitude cannot wrap. With 922337203685477580 so far, a
    // digit 8 passes and gives exactly 2^63, while a 9 lowers the quotient to 922337203685477579
    // and saturates.
    if (magnitude > (limit - digit) / 10u) {
      magnitude = limit;
      break;
    }
    magnitude = magnitude * 10u + digit;
  }
  if (negative) {
    // LLONG_MIN is returned directly because its magnitude, 2^63, does not fit in a long long to
    // be negated.
    return magnitude >= limit ? std::numeric_limits<long long>::min()
                              : -static_cast<long long>(magnitude);
  }
  return magnitude >= limit ? std::numeric_limits<long long>::max()
                            : static_cast<long long>(magnitude);
}

std::int64_t integerValue(std::string_view text) {
  return saturate<std::int64_t>(longLongValue(text));
}

int intValue(std::string_view text) {
  return saturate<int>(longLongValue(text));
}

// Scans the number by hand first, so from_chars sees only digits, a point and an exponent, and
// words such as "inf" or "nan" read 0. For "-12.5e3x" the span is "12.5e3" and the result -12500.
double doubleValue(std::string_view text) {
  std::size_t at = skipSpace(text, 0);
  bool negative = false;
  // The sign stays out of the span because from_chars rejects a leading '+'. It is applied at the
  // end, so "-0" gives negative zero.
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const std::size_t start = at;
  std::size_t digits = 0;
  for (; at < text.size() && isDigit(text[at]); ++at) ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    for (; at < text.size() && isDigit(text[at]); ++at) ++digits;
  }
  // Digits on either side of the point are enough: "5." and ".5" are numbers, but "." and "-" read
  // 0.
  if (digits == 0) return 0.0;
  // An exponent counts only when it has digits: "1e" reads 1.
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    if (exponent < text.size() && isDigit(text[exponent])) {
      // Moves past the exponent only once a digit is certain; otherwise the span ends before the
      // 'e'.
      at = exponent;
      while (at < text.size() && isDigit(text[at])) ++at;
    }
  }
  const char* first = text.data() + start;
  const char* last = text.data() + at;
  double magnitude = 0.0;
  const auto [end, error] = std::from_chars(first, last, magnitude);
  if (error == std::errc::result_out_of_range) {
    // from_chars leaves the value unset: too large reads infinity, too small
    // zero, decided by the decimal exponent of the first significant digit.
    magnitude = exponentOfLeadingDigit(text.substr(start, at - start)) > 0 ? HUGE_VAL : 0.0;
  } else if (error != std::errc() || end != last) {
    magnitude = 0.0;
  }
  return negative ? -magnitude : magnitude;
}

float floatValue(std::string_view text) {
  // Rounds twice, first to double and then to float.
  return toFloat(doubleValue(text));
}

bool boolValue(std::string_view text) {
  std::size_t at = skipSpace(text, 0);
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  while (at < text.size() && text[at] == '0') ++at;
  if (at >= text.size()) return false;
  const char c = text[at];
  // Only the first character after the zeros decides: "007" is true, but "0.5" stops at the point
  // and is false.
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

namespace {

// Counts places from the first non-zero digit to the point, then adds the written exponent.
// "123.45e6" has two more integer digits after the 1, giving 2 + 6 = 8; "0.00123" steps down once
// per fraction digit up to the 1, giving -3.
long long exponentOfLeadingDigit(std::string_view decimal) {
  const std::size_t marker = decimal.find_first_of("eE");
  const long long exponent =
      marker == std::string_view::npos ? 0 : longLongValue(decimal.substr(marker + 1));
  const std::string_view mantissa = decimal.substr(0, marker);
  long long scale = 0;
  bool found = false, inFraction = false;
  for (const char c : mantissa) {
    if (c == '.') {
      inFraction = true;
    } else if (!found) {
      found = c != '0';
      if (inFraction) --scale;
    } else if (!inFraction) {
      ++scale;
    }
  }
  // An all-zero mantissa has no leading digit; the lowest value makes doubleValue choose zero,
  // whatever the exponent.
  if (!found) return std::numeric_limits<long long>::min();
  // exponent + scale without overflow: scale is bounded by the text's length.
  if (scale > 0 && exponent > std::numeric_limits<long long>::max() - scale)
    return std::numeric_limits<long long>::max();
  if (scale < 0 && exponent < std::numeric_limits<long long>::min() - scale)
    return std::numeric_limits<long long>::min();
  return exponent + scale;
}

}  // namespace

template <std::same_as<Json> J>
long long longLongValue(const J& value) {
  return jsonLongLong(value);
}
template <std::same_as<Json> J>
std::int64_t integerValue(const J& value) {
  return saturate<std::int64_t>(jsonLongLong(value));
}
template <std::same_as<Json> J>
int intValue(const J& value) {
  return saturate<int>(jsonLongLong(value));
}
template <std::same_as<Json> J>
double doubleValue(const J& value) {
  return jsonDouble(value);
}
template <std::same_as<Json> J>
float floatValue(const J& value) {
  return toFloat(jsonDouble(value));
}
template <std::same_as<Json> J>
bool boolValue(const J& value) {
  // Numbers are compared with zero rather than truncated, so the JSON number 0.5 is true although
  // the text "0.5" is false.
  switch (value.type()) {
    case Json::value_t::boolean: return value.template get<bool>();
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return value.template get<double>() != 0.0;
    case Json::value_t::string: return boolValue(value.template get_ref<const std::string&>());
    default: return false;
  }
}

// The template bodies are visible only here, so other files link against these instantiations. A
// new Json overload needs its own line.
template long long longLongValue<Json>(const Json&);
template std::int64_t integerValue<Json>(const Json&);
template int intValue<Json>(const Json&);
template double doubleValue<Json>(const Json&);
template float floatValue<Json>(const Json&);
template bool boolValue<Json>(const Json&);

}  // namespace platform
