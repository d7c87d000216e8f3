/*
 * Pins the text form of JSON values, reached through a value, a pointer or a key in an object.
 * Absent values and nulls share the text "(null)", so the result can't tell them apart. A JSON
 * text comes back unchanged, while numbers are written in a normal form.
 */
#include "platform/values/TextOf.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {
namespace {

struct TextCase {
  const char* json;
  const char* text;
};

// Whole doubles lose their fraction, so 200.0 gives "200", yet 1e20 keeps its exponent. Other
// doubles get the digits needed to read back the same value.
TEST(TextOf, EveryKindOfValueTakenAsItsText) {
  const TextCase cases[] = {
      {R"("abc")", "abc"},
      {R"("")", ""},
      {R"("200.0")", "200.0"},  // a text stays as written
      {R"("中文")", "中文"},
      {"200", "200"},
      {"-7", "-7"},
      {"0", "0"},
      {"200.0", "200"},
      {"-3.0", "-3"},
      {"-0.0", "0"},
      {"1e2", "100"},
      {"0.1", "0.1"},
      {"1.5", "1.5"},
      {"2.50", "2.5"},
      {"-0.25", "-0.25"},
      {"0.30000000000000004", "0.30000000000000004"},
      {"1e20", "1e+20"},
      {"1.5e-7", "1.5e-07"},
      {"123456789012345678", "123456789012345678"},
      {"18446744073709551615", "18446744073709551615"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"true", "1"},
      {"false", "0"},
      {"null", "(null)"},
      {"[]", "[]"},
      {R"([1, "a", null])", R"([1,"a",null])"},
      {R"({"b": 1, "a": [true]})", R"({"b":1,"a":[true]})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("json: ") + c.json);
    EXPECT_EQ(textOf(Json::parse(c.json)), c.text);
  }
}

TEST(TextOf, AbsentValuesReadNull) {
  const Json object = Json::parse(R"({"code": 200, "msg": null, "data": {"id": 2.5}})");
  EXPECT_EQ(textOf(static_cast<const Json*>(nullptr)), "(null)");
  // On a const Json, operator[] requires the key to exist, so the missing key below goes through
  // textOfKey.
  EXPECT_EQ(textOf(&object["code"]), "200");
  EXPECT_EQ(textOfKey(object, "code"), "200");
  EXPECT_EQ(textOfKey(object, "msg"), "(null)");
  EXPECT_EQ(textOfKey(object, "missing"), "(null)");
  EXPECT_EQ(textOfKey(object["data"], "id"), "2.5");
  EXPECT_EQ(textOfKey(Json::parse("[1,2]"), "0"), "(null)");
  EXPECT_EQ(textOfKey(Json::parse(R"("text")"), "code"), "(null)");
}

// Infinity has no JSON spelling and can only be built in code.
TEST(TextOf, NumbersBuiltInCodeFollowTheSameRule) {
  EXPECT_EQ(textOf(Json(200.0)), "200");
  EXPECT_EQ(textOf(Json(5)), "5");
  EXPECT_EQ(textOf(Json(0.1 + 0.2)), "0.30000000000000004");
  EXPECT_EQ(textOf(Json(std::numeric_limits<double>::infinity())), "inf");
  EXPECT_EQ(textOfNumber(6.0), "6");
  EXPECT_EQ(textOfNumber(0.01), "0.01");
  EXPECT_EQ(textOfNumber(648.5), "648.5");
  EXPECT_EQ(textOfNumber(9.3e18), "9.3e+18");
}

// Dumping invalid UTF-8 throws by default in nlohmann::json, so arrays need a lenient dump; a bare
// text returns its bytes untouched.
TEST(TextOf, InvalidUtf8InsideAnArrayDoesNotThrow) {
  Json array = Json::array({std::string("\xFF\xFE")});
  EXPECT_NO_THROW(textOf(array));
  EXPECT_EQ(textOf(Json(std::string("\xFF"))), "\xFF");
}

}  // namespace
}  // namespace platform
