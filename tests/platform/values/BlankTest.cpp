/*
 * Pins down which texts and JSON values count as no value. One table runs through the string,
 * string view and Json forms, so the three must agree.
 */
#include "platform/values/Blank.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace platform {
namespace {

struct BlankCase {
  // A std::string and not a pointer, so that the table can hold a single NUL byte, which counts as
  // content.
  std::string text;
  bool blank;
};

TEST(Blank, TextsThatCountAsNoValue) {
  // The markers NULL and (null) must match exactly, in case and without spaces around them: "NULL"
  // is blank, "Null" and " NULL" are not.
  const BlankCase cases[] = {
      {"", true},
      {"NULL", true},
      {"(null)", true},
      {" ", true},
      {"\t\r\n \n", true},
      {"\xC2\xA0", true},       // no-break space
      {"\xE3\x80\x80 ", true},  // ideographic space
      {"\xE2\x80\xA8", true},   // line separator
      {"a", false},
      {" a ", false},
      {"0", false},
      {"null", false},
      {"Null", false},
      {" NULL", false},
      {"(null) ", false},
      {"<null>", false},
      {"中", false},
      {"\xFF", false},  // malformed UTF-8 is content, not space
      {std::string("\0", 1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text: \"" + c.text + "\"");
    EXPECT_EQ(isBlank(c.text), c.blank);
    EXPECT_EQ(isBlank(std::string_view(c.text)), c.blank);
    EXPECT_EQ(isBlank(Json(c.text)), c.blank);
  }
}

struct JsonBlankCase {
  const char* json;
  bool blank;
};

TEST(Blank, JsonValuesAreTestedByTheirText) {
  // JSON null is blank, unlike the text "null" in the table above. Zero, false and empty
  // containers are values.
  const JsonBlankCase cases[] = {
      {"null", true}, {R"("")", true},  {R"("  ")", true}, {R"("NULL")", true}, {"0", false},
      {"0.0", false}, {"false", false}, {"[]", false},     {"{}", false},       {R"("x")", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("json: ") + c.json);
    EXPECT_EQ(isBlank(Json::parse(c.json)), c.blank);
  }
}

TEST(Blank, AbsentValuesAreBlank) {
  const Json object = Json::parse(R"({"a": "x"})");
  // The casts choose which pointer type is tested.
  EXPECT_TRUE(isBlank(static_cast<const Json*>(nullptr)));
  EXPECT_TRUE(isBlank(static_cast<const char*>(nullptr)));
  EXPECT_FALSE(isBlank(&object["a"]));
  EXPECT_TRUE(isBlank("(null)"));
  EXPECT_FALSE(isBlank("x"));
}

}  // namespace
}  // namespace platform
