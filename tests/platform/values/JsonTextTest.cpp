#include "platform/values/JsonText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/values/JsonAccess.h"

namespace platform {
namespace {

TEST(JsonText, ParsesAndKeepsKeyOrder) {
  const auto parsed = parseJson(R"({"z": 1, "a": [1, 2.5, "x"], "m": {"k": null}})");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(dumpJson(*parsed), R"({"z":1,"a":[1,2.5,"x"],"m":{"k":null}})");
}

struct BadTextCase {
  std::string text;
  int code;
};

TEST(JsonText, BadTextsAreErrorsNotExceptions) {
  const BadTextCase cases[] = {
      {"", kJsonSyntaxError},
      {"{", kJsonSyntaxError},
      {"{\"a\":}", kJsonSyntaxError},
      {"[1,]", kJsonSyntaxError},
      {"{'a':1}", kJsonSyntaxError},
      {"<html>502 Bad Gateway</html>", kJsonSyntaxError},
      {"{} trailing", kJsonSyntaxError},
      {"\"\xFF\"", kJsonSyntaxError},
      {std::string(kMaxJsonDepth + 1, '['), kJsonTooDeep},
      {std::string(100000, '['), kJsonTooDeep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text: " + c.text.substr(0, 40));
    const auto parsed = parseJson(c.text);
    ASSERT_FALSE(parsed.has_value());
    EXPECT_EQ(parsed.error().code, c.code);
    EXPECT_FALSE(parsed.error().message.empty());
  }
}

TEST(JsonText, DepthCountsOnlyBracketsOutsideTexts) {
  const std::string deepText =
      "[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]";
  EXPECT_TRUE(parseJson(deepText).has_value());
  const std::string atLimit = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_TRUE(parseJson(atLimit).has_value());
}

TEST(JsonText, OversizedTextIsRefusedBeforeParsing) {
  const std::string huge(kMaxJsonTextBytes + 1, ' ');
  const auto parsed = parseJson(huge);
  ASSERT_FALSE(parsed.has_value());
  EXPECT_EQ(parsed.error().code, kJsonTooLarge);
}

TEST(JsonText, DumpIsCompactAndSurvivesInvalidUtf8) {
  Json value = Json::object();
  value["name"] = "礼包";
  value["bad"] = std::string("a\xFFz");
  EXPECT_EQ(dumpJson(value), "{\"name\":\"礼包\",\"bad\":\"a\xEF\xBF\xBDz\"}");
}

TEST(JsonAccess, MemberOfAnythingIsSafe) {
  const Json object = Json::parse(R"({"a": null, "b": 2})");
  EXPECT_EQ(jsonMember(object, "missing"), nullptr);
  ASSERT_NE(jsonMember(object, "a"), nullptr);
  EXPECT_TRUE(jsonMember(object, "a")->is_null());
  EXPECT_EQ(*jsonMember(object, "b"), 2);
  EXPECT_EQ(jsonMember(Json::parse("[1]"), "0"), nullptr);
  EXPECT_EQ(jsonMember(Json(), "a"), nullptr);
}

}  // namespace
}  // namespace platform
