/*
 * Pins the text forms in which request data goes out: form bodies from parameterText, URLs from
 * encodeUrlText and header fields from commonHeaderFields. Where order and spelling count, the
 * result is compared with exact text; for values that need escaping, the body is read back through
 * the development server's decoder, so the escaping is judged by what a receiver gets.
 */
#include "gamesdk/common/RequestParameters.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/lib/FieldList.h"
#include "gamesdk/common/CommonHeaders.h"

namespace gamesdk {
namespace {

using platform::Json;

TEST(RequestParameters, KeepTheObjectsOrderAndTakeValuesAsText) {
  Json params = Json::object();
  params["zeta"] = "z";
  params["alpha"] = 5;
  params["mid"] = true;
  params["none"] = nullptr;
  // A true value goes out as 1 and a null as the text "(null)", whose parentheses are then escaped
  // to %28 and %29. A value that is not an object, be it null or an array, gives an empty body.
  EXPECT_EQ(parameterText(params), "zeta=z&alpha=5&mid=1&none=%28null%29");
  EXPECT_EQ(parameterText(Json()), "");
  EXPECT_EQ(parameterText(Json::array({1, 2})), "");
}

TEST(RequestParameters, OrdinaryValuesGoOutByteForByte) {
  Json params = {{"game_id", "101996"}, {"super_user_id", "u_1-2.3~"}, {"money", "6.00"}};
  EXPECT_EQ(parameterText(params), "game_id=101996&super_user_id=u_1-2.3~&money=6.00");
}

// Whatever a value holds, a server that decodes the form reads the raw value.
TEST(RequestParameters, ServerDecodesTheRawValues) {
  // "%41" would come back as "A" if its percent sign went out bare, and a bare "+" reads as a
  // space in a form.
  const std::string tricky[] = {"a&b=c+d", "龙傲天", "50% off", "x y#z?w", "=&=", "%41", "+"};
  for (const auto& value : tricky) {
    // The key holds "&" and "=" as well, so keys need the same escaping as values or the pair
    // would split in the wrong place.
    const Json params = {{"k&=", value}, {"plain", "v"}};
    const auto decoded = devserver::decodeFormText(parameterText(params));
    ASSERT_EQ(decoded.size(), 2u) << value;
    EXPECT_EQ(decoded[0].first, "k&=");
    EXPECT_EQ(decoded[0].second, value);
    EXPECT_EQ(decoded[1].second, "v");
  }
}

TEST(RequestParameters, UrlTextIsNeverEncodedTwice) {
  const struct {
    const char* url;
    const char* expected;
  } rows[] = {
      {"http://127.0.0.1:8080/init", "http://127.0.0.1:8080/init"},
      {"http://h/a%20b/c?x=%E4%B8%AD", "http://h/a%20b/c?x=%E4%B8%AD"},  // escapes kept
      {"http://h/a b", "http://h/a%20b"},
      {"http://h/中", "http://h/%E4%B8%AD"},
      {"http://h/100%", "http://h/100%25"},  // a "%" that starts no escape
      {"http://h/p?q=1&r=a+b#frag", "http://h/p?q=1&r=a+b#frag"},
      {"http://h/\"<>", "http://h/%22%3C%3E"},
  };
  for (const auto& row : rows) EXPECT_EQ(encodeUrlText(row.url), row.expected) << row.url;
}

// The fields come out in their own order, not in the order of assignment: devicesInfo is set first
// here and sent last.
TEST(CommonHeaders, FixedOrderAbsentLeftOutEmptyKept) {
  CommonHeaderValues values;
  values.devicesInfo = "D";
  values.osType = "2";
  values.gameId = "";
  values.sdkVersion = "2.3.4";
  const HeaderFields expected = {
      {"gameId", ""}, {"osType", "2"}, {"sdkVersion", "2.3.4"}, {"devicesInfo", "D"}};
  EXPECT_EQ(commonHeaderFields(values), expected);
}

}  // namespace
}  // namespace gamesdk
