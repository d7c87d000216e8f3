// The bridge's texts on their own: reading what the page posts, the answer
// script, and the log form.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/BridgeText.h"
#include "platform/ui/PageOrigin.h"
#include "platform/ui/ReloadBackoff.h"
#include "platform/values/JsonText.h"
#include "tests/app/GameScreenFixture.h"

namespace app {
namespace {

using namespace std::chrono_literals;
using platform::isSameOrigin;
using platform::Json;
using platform::ReloadBackoff;

// Wraps each message in a script and reads the argument back, so the escaping is judged by what
// comes out of the literal and not by how it is spelled. The cases hold what could end or alter a
// single-quoted literal: quotes, backslashes, line breaks and the separators U+2028 and U+2029.
TEST(BridgeText, TheScriptLiteralReadsBackAsTheJsonText) {
  struct Case {
    Json message;
    std::string json;  // the compact JSON text the page must read
  };
  const std::vector<Case> cases = {
      {{{"action", "goPay"}}, R"({"action":"goPay"})"},
      {{{"action", "loginNotify"}, {"data", {{"super_user_id", "1"}, {"token", "a'b\"c\\d"}}}},
       R"({"action":"loginNotify","data":{"super_user_id":"1","token":"a'b\"c\\d"}})"},
      {{{"action", "x"}, {"data", "\xE2\x80\xA8\xE2\x80\xA9 and \n\r\t"}},
       "{\"action\":\"x\",\"data\":\"\xE2\x80\xA8\xE2\x80\xA9 and \\n\\r\\t\"}"},
      {{{"action", "x"}, {"data", "'; alert(1); '"}}, R"({"action":"x","data":"'; alert(1); '"})"},
      {{{"action", "x"}, {"data", "\\'"}}, R"({"action":"x","data":"\\'"})"},
      {{{"action", "x"}, {"data", "中文😀"}}, R"({"action":"x","data":"中文😀"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    const std::string script = callbackScript(c.message);
    // An argument that cannot be read back stops the test here, with the script printed, before
    // the optional is dereferenced.
    const auto argument = testing::callbackArgument(script);
    ASSERT_TRUE(argument.has_value()) << script;
    EXPECT_EQ(*argument, c.json);
  }
}

// The host's own messages, written without a JSON value, give the page the
// same script as the JSON value they stand for.
TEST(BridgeText, HostMessagesWriteWhatTheirJsonWrites) {
  // A message refers to its texts: they live as long as it does.
  const std::string bad = "a\xFFz", controls = "\xE2\x80\xA8\n\t\x01";
  // Covers a message without data, empty data, data as members and data as text, with a malformed
  // byte, control characters and a quote in the action's name among them.
  const std::vector<BridgeMessage> messages = {
      BridgeMessage("goPay"),
      BridgeMessage("clientlogout").dataText(""),
      BridgeMessage("loginNotify")
          .dataMember("super_user_id", "1")
          .dataMember("token", "a'b\"c\\d"),
      BridgeMessage("payNotify")
          .dataMember("status", "1")
          .dataMember("order_id", "订单")
          .dataMember("channel_order", bad)
          .dataMember("cp_order", controls),
      BridgeMessage("x'y").dataText("'; alert(1); '"),
  };
  for (const auto& message : messages) {
    const Json json = message.toJson();
    // One message holds the byte FF, which is not UTF-8. The default dump throws on such text, so
    // the trace asks for replacement instead.
    SCOPED_TRACE(json.dump(-1, ' ', false, Json::error_handler_t::replace));
    EXPECT_EQ(callbackScript(message), callbackScript(json));
    EXPECT_EQ(callbackScriptForLog(message), callbackScriptForLog(json));
  }
  // The loop only shows that two ways of writing agree. This compares toJson with a value written
  // out by hand.
  EXPECT_EQ(BridgeMessage("payNotify").dataMember("status", "2").toJson(),
            (Json{{"action", "payNotify"}, {"data", {{"status", "2"}}}}));
}

TEST(BridgeText, OrdinaryTextsAreNotTouched) {
  EXPECT_EQ(callbackScript(Json{{"action", "clientlogout"}, {"data", ""}}),
            R"(CallbackFromIOS('{"action":"clientlogout","data":""}'))");
  // The last character, U+2026, shares its first two bytes with U+2028 and must pass unchanged, so
  // the third byte has to be looked at. The literal is split before the f because the hex escape
  // would otherwise take it in as a digit.
  EXPECT_EQ(escapeForSingleQuotes("a'b\\c\nd\re\xE2\x80\xA8"
                                  "f\xE2\x80\xA9g\xE2\x80\xA6"),
            "a\\'b\\\\c\\nd\\re\\u2028f\\u2029g\xE2\x80\xA6");
  // Escapes at either end, back to back, and a line separator cut short.
  const std::vector<std::pair<std::string, std::string>> edges = {
      {"", ""},
      {"'", "\\'"},
      {"\n\n", "\\n\\n"},
      {"\xE2\x80\xA9", "\\u2029"},
      {"x\xE2\x80", "x\xE2\x80"},
      {"\\'ab\r", "\\\\\\'ab\\r"},
  };
  for (const auto& [text, escaped] : edges) EXPECT_EQ(escapeForSingleQuotes(text), escaped) << text;
}

TEST(BridgeText, MalformedUnicodeIsReplacedOnReading) {
  struct Case {
    std::string in;
    std::string out;
  };
  const std::string r = "\xEF\xBF\xBD";
  // The number of replacements follows how far a sequence was valid. E4 B8 is a correct start cut
  // short and gives one. C0 can never start a character, and ED A0 and F4 90 go wrong at the
  // second byte, so there each byte is replaced by itself.
  const std::vector<Case> cases = {
      {"abc", "abc"},
      {"\xff", r},
      {"a\xC3", "a" + r},           // cut short at the end
      {"\xC0\xAF", r + r},          // overlong
      {"\xED\xA0\x80", r + r + r},  // an encoded surrogate
      {"\xE4\xB8", r},              // a truncated three-byte sequence: one replacement
      {"\xE4\xB8"
       "a",
       r + "a"},
      {"\xF4\x90\x80\x80", r + r + r + r},  // beyond U+10FFFF
      {"中\xF0\x9F\x98\x80", "中\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(replaceMalformedUtf8(c.in), c.out) << c.in;
    // Read as a member, well-formed texts unchanged and the others replaced alike.
    const auto read = readBridgeJson("{\"a\":\"" + c.in + "\"}");
    ASSERT_TRUE(read.has_value()) << c.in;
    EXPECT_EQ((*read)["a"], c.out) << c.in;
  }

  // The same rule for escapes: a lone high or low surrogate becomes one replacement character, and
  // a proper pair joins into U+1F600. In d the backslash is itself escaped, so the text ud800
  // after it is plain letters and stays.
  const auto json =
      readBridgeJson(R"({"a":"\ud800","b":"\udc00x","c":"\ud83d\ude00","d":"\\ud800"})");
  ASSERT_TRUE(json.has_value());
  EXPECT_EQ((*json)["a"], r);
  EXPECT_EQ((*json)["b"], r + "x");
  EXPECT_EQ((*json)["c"], "\xF0\x9F\x98\x80");
  EXPECT_EQ((*json)["d"], "\\ud800");
  // Unfinished and empty texts give nothing at all, rather than an empty object.
  EXPECT_FALSE(readBridgeJson("{").has_value());
  EXPECT_FALSE(readBridgeJson("").has_value());
}

TEST(BridgeText, TheLogFormMasksSecretsAndPayData) {
  const std::string body =
      R"({"action":"pay","data":{"money":"648","good_name":"大礼包","game_order_sn":"CP-9","remark":"r",)"
      R"("good_id":"7","role_id":"9001","token":"tk-1","sign":"s-1"}})";
  const std::string logged = bridgeTextForLog(body);
  // The short values are searched for with their quotes, since a bare r would also match inside
  // key names such as role_id.
  for (const char* hidden : {"648", "大礼包", "CP-9", "\"r\"", "\"7\"", "tk-1", "s-1"})
    EXPECT_EQ(logged.find(hidden), std::string::npos) << hidden << " in " << logged;
  EXPECT_NE(logged.find("9001"), std::string::npos) << logged;
  // A text that is not JSON has no members to mask, so only its length is logged: the 18 bytes of
  // this one.
  EXPECT_EQ(bridgeTextForLog("token=abc not json"), "(18 bytes, not JSON)");
  // The token holds escaped quotes and apostrophes. The mask must cover the whole value and not
  // stop at the first inner quote, which would leave the rest readable.
  const std::string quoted =
      bridgeTextForLog(R"({"data":{"token":"say \"hi\" 'x'","serviceToken":"t2"}})");
  EXPECT_EQ(quoted, R"({"data":{"token":"***","serviceToken":"***"}})");

  const std::string script = callbackScriptForLog(
      Json{{"action", "payNotify"},
           {"data", {{"status", "1"}, {"order_id", "SDK-7"}, {"cp_order", "CP-7"}}}});
  EXPECT_EQ(script.find("SDK-7"), std::string::npos) << script;
  EXPECT_EQ(script.find("CP-7"), std::string::npos) << script;
  EXPECT_NE(script.find("payNotify"), std::string::npos) << script;
}

// Path and query take no part in the comparison, scheme and host ignore case, and port 0 stands
// for the scheme's default, 80 for http and 443 for https.
TEST(PageOrigin, SchemeHostAndPortMustAgree) {
  using platform::SecurityOrigin;
  const SecurityOrigin page =
      SecurityOrigin::of("http://127.0.0.1:8704/v1/channel/index/748/101996/");
  EXPECT_TRUE(isSameOrigin(page, SecurityOrigin::of("http://127.0.0.1:8704/other?x")));
  EXPECT_TRUE(isSameOrigin({"HTTP", "Game.Example", 0}, {"http", "game.example", 80}));
  EXPECT_TRUE(isSameOrigin({"https", "game.example", 443}, {"https", "game.example", 0}));
  EXPECT_FALSE(isSameOrigin(page, SecurityOrigin::of("http://127.0.0.1:8705/")));
  EXPECT_FALSE(isSameOrigin(page, SecurityOrigin::of("https://127.0.0.1:8704/")));
  EXPECT_FALSE(isSameOrigin(page, SecurityOrigin::of("http://localhost:8704/")));
  // Port 0 under https means 443, so the ports agree and the scheme alone makes the difference.
  EXPECT_FALSE(isSameOrigin({"https", "game.example", 0}, {"http", "game.example", 443}));
  // An empty origin matches nothing, not even another empty one, and the same holds for
  // about:blank. Two pages without an origin are therefore not taken as one.
  EXPECT_FALSE(isSameOrigin({}, {}));
  EXPECT_FALSE(isSameOrigin(SecurityOrigin::of("about:blank"), SecurityOrigin::of("about:blank")));
}

TEST(ReloadBackoff, DoublesFromOneSecondUpToThirty) {
  ReloadBackoff backoff;
  std::vector<platform::Duration> delays;
  for (int i = 0; i < 8; ++i) delays.push_back(backoff.nextDelay());
  // After 16 seconds doubling would give 32, which is cut to 30. The further calls show that the
  // delay then stays there.
  EXPECT_EQ(delays, (std::vector<platform::Duration>{1s, 2s, 4s, 8s, 16s, 30s, 30s, 30s}));
  backoff.reset();
  EXPECT_EQ(backoff.nextDelay(), platform::Duration(1s));
}

}  // namespace
}  // namespace app
