/*
 * Pins how text and JSON values are read as integers, floating-point numbers and bools. Reading
 * never fails: it takes the longest usable start of a text, ignores the rest, and answers zero or
 * false when there is none. Values beyond the range saturate for integers and become infinity for
 * floating point. Each test is a table of inputs run through the matching functions, and the JSON
 * test repeats the checks on the Json overloads, where real numbers skip the text rules.
 */
#include "platform/values/TextNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {
namespace {

constexpr long long kLongMax = std::numeric_limits<long long>::max();
constexpr long long kLongMin = std::numeric_limits<long long>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

struct IntegerCase {
  std::string text;
  long long longLong;
  int asInt;
};

// Leading ASCII white space and one sign are skipped, then digits are read until something else
// comes. "- 15" and "--1" therefore give 0, "1e5" gives 1 because exponents are not understood,
// and "0x1A" stops after the 0. intValue clamps to its own range, so 2147483648 gives kIntMax
// instead of wrapping to a negative number.
TEST(TextNumbers, IntegersReadLeadingDigitsAndSaturate) {
  const IntegerCase cases[] = {
      {"0", 0, 0},
      {"200", 200, 200},
      {"12abc", 12, 12},
      {"abc", 0, 0},
      {"", 0, 0},
      {"   42", 42, 42},
      {"\t\n\r 7", 7, 7},
      {"+15", 15, 15},
      {"-15", -15, -15},
      {"- 15", 0, 0},
      {"--1", 0, 0},
      {"007", 7, 7},
      {"3.99", 3, 3},
      {"-3.99", -3, -3},
      {"1e5", 1, 1},
      {"0x1A", 0, 0},
      {" +", 0, 0},
      {"9223372036854775807", kLongMax, kIntMax},
      {"9223372036854775808", kLongMax, kIntMax},
      {"99999999999999999999999", kLongMax, kIntMax},
      {"-9223372036854775808", kLongMin, kIntMin},
      {"-9223372036854775809", kLongMin, kIntMin},
      {"2147483647", 2147483647, kIntMax},
      {"2147483648", 2147483648LL, kIntMax},
      {"-2147483649", -2147483649LL, kIntMin},
      {"12 34", 12, 12},
      {"\xE3\x80\x80"
       "5",
       0, 0},  // only ASCII white space is skipped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text: \"" + c.text + "\"");
    EXPECT_EQ(longLongValue(c.text), c.longLong);
    EXPECT_EQ(integerValue(c.text), static_cast<std::int64_t>(c.longLong));
    EXPECT_EQ(intValue(c.text), c.asInt);
  }
}

struct DoubleCase {
  std::string text;
  double value;
};

// An exponent without digits is ignored, so "1e+" is 1. Overflow is judged on the final value and
// not on the written exponent: 123456789e300 is 1.23456789e308 and fits, e301 does not, and
// 0.000012e310 is a plain 1.2e305.
TEST(TextNumbers, DoublesReadTheLeadingDecimal) {
  const DoubleCase cases[] = {
      {"1.5", 1.5},
      {"1.5x", 1.5},
      {"0.1", 0.1},
      {"  -2.25", -2.25},
      {"+3", 3.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"-.5e1", -5.0},
      {"1e3", 1000.0},
      {"1E-2", 0.01},
      {"2.5e+2kg", 250.0},
      {"1e", 1.0},
      {"1e+", 1.0},
      {"1.5e-x", 1.5},
      {".", 0.0},
      {"-", 0.0},
      {"", 0.0},
      {"abc", 0.0},
      {"e5", 0.0},
      {"0x10", 0.0},
      {"inf", 0.0},
      {"nan", 0.0},
      {"1,5", 1.0},
      {"1e999", HUGE_VAL},
      {"-1e999", -HUGE_VAL},
      {"1e-999", 0.0},
      {"0.0000001e-400", 0.0},
      {"123456789e300", 1.23456789e308},
      {"123456789e301", HUGE_VAL},
      {"0.000012e310", 1.2e305},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text: \"" + c.text + "\"");
    // Compared without tolerance, so the conversion must hit the very double the compiler picks
    // for the literal.
    EXPECT_EQ(doubleValue(c.text), c.value);
  }
}

// 401 digits make 1e400, beyond the largest double of about 1.8e308, while the second text lies
// below the smallest one and rounds to 0.
TEST(TextNumbers, HugeTextOfDigitsIsInfinityNotZero) {
  EXPECT_EQ(doubleValue("1" + std::string(400, '0')), HUGE_VAL);
  EXPECT_EQ(doubleValue("0." + std::string(400, '0') + "1"), 0.0);
}

// 1e39 fits a double but exceeds the largest float, about 3.4e38, so the overflow happens in the
// narrowing step.
TEST(TextNumbers, FloatsFollowDoublesAndOverflowToInfinity) {
  EXPECT_EQ(floatValue("1.5x"), 1.5f);
  EXPECT_EQ(floatValue("0.1"), 0.1f);
  EXPECT_EQ(floatValue("1e39"), HUGE_VALF);
  EXPECT_EQ(floatValue("-1e39"), -HUGE_VALF);
  EXPECT_EQ(floatValue("abc"), 0.0f);
}

struct BoolCase {
  std::string text;
  bool value;
};

// White space, one sign and leading zeros are skipped, and the next character decides: 1 to 9, or
// y and t in either case, mean true. "00t" is true, while "0.5" is false because the point is what
// follows the zero.
TEST(TextNumbers, BoolsLookAtTheFirstSignificantCharacter) {
  const BoolCase cases[] = {
      {"1", true},    {"0", false},     {"", false},      {"Y", true},     {"yes", true},
      {"y", true},    {"T", true},      {"true", true},   {"t", true},     {"N", false},
      {"no", false},  {"false", false}, {"FALSE", false}, {"  YES", true}, {"\n1", true},
      {"0001", true}, {"000", false},   {"-1", true},     {"+7", true},    {"-0", false},
      {"0.5", false}, {"9", true},      {"+y", true},     {"00t", true},   {"x1", false},
      {" ", false},   {"--1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text: \"" + c.text + "\"");
    EXPECT_EQ(boolValue(c.text), c.value);
  }
}

struct JsonNumberCase {
  const char* json;
  long long longLong;
  int asInt;
  double asDouble;
  bool asBool;
};

// A JSON number is true when it is not zero, so 0.5 is true here although the text "0.5" is false.
// Null, arrays and objects read as zero.
TEST(TextNumbers, JsonValuesReadAsNumbersDirectlyAndTextsByTheTextRules) {
  const JsonNumberCase cases[] = {
      {"5", 5, 5, 5.0, true},
      {"-5", -5, -5, -5.0, true},
      {"0", 0, 0, 0.0, false},
      {"2.7", 2, 2, 2.7, true},
      {"-2.7", -2, -2, -2.7, true},
      {"0.5", 0, 0, 0.5, true},
      {"1e30", kLongMax, kIntMax, 1e30, true},
      {"-1e30", kLongMin, kIntMin, -1e30, true},
      {"18446744073709551615", kLongMax, kIntMax, 18446744073709551615.0, true},
      {"true", 1, 1, 1.0, true},
      {"false", 0, 0, 0.0, false},
      {"\"12abc\"", 12, 12, 12.0, true},
      {"\"1.5x\"", 1, 1, 1.5, true},
      {"\"yes\"", 0, 0, 0.0, true},
      {"\"\"", 0, 0, 0.0, false},
      {"null", 0, 0, 0.0, false},
      {"[1]", 0, 0, 0.0, false},
      {"{\"a\":1}", 0, 0, 0.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("json: ") + c.json);
    const Json value = Json::parse(c.json);
    EXPECT_EQ(longLongValue(value), c.longLong);
    EXPECT_EQ(integerValue(value), static_cast<std::int64_t>(c.longLong));
    EXPECT_EQ(intValue(value), c.asInt);
    EXPECT_EQ(doubleValue(value), c.asDouble);
    EXPECT_EQ(floatValue(value), static_cast<float>(c.asDouble));
    EXPECT_EQ(boolValue(value), c.asBool);
  }
}

// Json can be built implicitly from a string, so text arguments could suit both overloads; an
// ambiguous call would fail to compile here.
TEST(TextNumbers, TextArgumentsOfEveryStringTypePickTheTextOverload) {
  const std::string text = "42";
  const char* pointer = "42";
  Json object = Json::parse(R"({"n":"42"})");
  EXPECT_EQ(intValue(text), 42);
  EXPECT_EQ(intValue(pointer), 42);
  EXPECT_EQ(intValue("42"), 42);
  EXPECT_EQ(intValue(std::string_view(text)), 42);
  EXPECT_EQ(intValue(object["n"]), 42);
  EXPECT_EQ(intValue(object.at("n")), 42);
}

}  // namespace
}  // namespace platform
