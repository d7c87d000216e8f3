// The push server's frames: what each command carries, and how client
// frames are read.
#include "devserver/lib/WebSocketStandInCommands.h"
#include "platform/values/JsonText.h"
#include "platform/values/TextOf.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace devserver {
namespace {

using platform::Json;
using platform::textOfKey;

// Uses EXPECT because ASSERT macros work only in functions returning void. On bad text the failure
// is recorded and a null value returned, so the calling test goes on with null.
Json parsed(const std::string& text) {
  auto json = platform::parseJson(text);
  EXPECT_TRUE(json.has_value()) << text;
  return json.has_value() ? *json : Json();
}

TEST(WebSocketStandInCommandsTest, SamplesCarryWhatTheClientActsOn) {
  struct Case {
    int commandId;
    std::vector<std::pair<std::string, std::string>> dataTexts;  // key, expected text
    std::vector<std::string> dataKeys;                           // present, any value
  };
  // For 10001, 10005 and 10006 the sample sets the flag to 1, the opposite of what quietAnswer
  // gives. Commands with two empty lists still get the checks of the common frame parts.
  const Case cases[] = {
      {10000, {}, {}},
      {10001, {{"haveMessageRemind", "1"}}, {}},
      {10003, {}, {"gameAppointmentMessageList"}},
      {10004, {}, {}},
      {10005, {{"isForbidLogin", "1"}}, {"forbidLoginStr"}},
      {10006, {{"isHaveGift", "1"}}, {"giftItems"}},
      {10007, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commandId);
    auto text = WebSocketStandInCommands::sample(c.commandId);
    ASSERT_TRUE(text.has_value());
    Json frame = parsed(*text);
    // textOfKey compares as text, so the check does not depend on whether the id was written as a
    // number or a string.
    EXPECT_EQ(textOfKey(frame, "commandId"), std::to_string(c.commandId));
    EXPECT_EQ(textOfKey(frame, "code"), "200");
    EXPECT_TRUE(frame["msg"].is_string());
    // data must be an object even for commands that carry nothing in it; the checks below index
    // into it.
    ASSERT_TRUE(frame["data"].is_object());
    for (const auto& [key, value] : c.dataTexts)
      EXPECT_EQ(textOfKey(frame["data"], key), value) << key;
    for (const auto& key : c.dataKeys) EXPECT_TRUE(frame["data"].contains(key)) << key;
  }
  // An id without a sample gives an empty optional; 10002 is one, though it lies in the middle of
  // the range.
  EXPECT_FALSE(WebSocketStandInCommands::sample(10002).has_value());
  EXPECT_FALSE(WebSocketStandInCommands::sample(0).has_value());
}

TEST(WebSocketStandInCommandsTest, ForcedLogoutCarriesItsTextInMsg) {
  Json frame = parsed(WebSocketStandInCommands::forcedLogout("账号在别处登录"));
  EXPECT_EQ(frame["msg"], "账号在别处登录");
}

TEST(WebSocketStandInCommandsTest, BookedGamesListMessagesWithTheirParams) {
  BookedGameMessage opened;
  BookedGameMessage other;
  other.messageTypeId = "1200";
  other.messageId = "9002";
  // The first message is left at its defaults, so the "1100" below is the default type. The list
  // keeps the order in which the messages were passed.
  Json frame = parsed(WebSocketStandInCommands::bookedGames({opened, other}));
  const Json& list = frame["data"]["gameAppointmentMessageList"];
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["messageTypeId"], "1100");
  EXPECT_EQ(list[1]["messageTypeId"], "1200");
  // All of these are written as strings, messageCount among them.
  for (const char* key : {"addTime", "gameId", "messageCount", "messageFunction", "messageId",
                          "messageName", "messageTypeName", "superUserId"})
    EXPECT_TRUE(list[0][key].is_string()) << key;
  for (const char* key : {"gameIcon", "gameName", "openTime"})
    EXPECT_TRUE(list[0]["params"][key].is_string()) << key;
}

TEST(WebSocketStandInCommandsTest, GiftItemsAreAJsonArrayWrittenAsText) {
  // Filled by position: amount 3, desc, mid "77", bind 0, type 2, then name and icon.
  PushGiftItem item{3, "desc", "77", 0, 2, "礼包", "http://127.0.0.1/gift.png"};
  Json frame = parsed(WebSocketStandInCommands::customerServiceGift(true, {item}));
  ASSERT_TRUE(frame["data"]["giftItems"].is_string());
  // giftItems is a string that itself holds JSON, so it takes a second parse to reach the items.
  Json items = parsed(frame["data"]["giftItems"].get<std::string>());
  ASSERT_TRUE(items.is_array());
  ASSERT_EQ(items.size(), 1u);
  // Inside that text amount, bind and type stay numbers, while mid is a string.
  EXPECT_EQ(items[0], Json({{"amount", 3},
                            {"desc", "desc"},
                            {"mid", "77"},
                            {"bind", 0},
                            {"type", 2},
                            {"name", "礼包"},
                            {"icon", "http://127.0.0.1/gift.png"}}));
}

// Without a head the command id and code are written as JSON numbers. With PushNumberStyle::Texts
// the same fields become strings, so code 500 reads "500". The head also replaces the usual code
// and msg.
TEST(WebSocketStandInCommandsTest, NumbersAreWrittenInTheChosenStyle) {
  Json numbers = parsed(WebSocketStandInCommands::heartbeatAnswer(true));
  EXPECT_TRUE(numbers["commandId"].is_number_integer());
  EXPECT_TRUE(numbers["code"].is_number_integer());

  Json texts = parsed(WebSocketStandInCommands::heartbeatAnswer(
      true, PushFrameHead{.code = 500, .msg = "busy", .numbers = PushNumberStyle::Texts}));
  EXPECT_EQ(texts["commandId"], "10001");
  EXPECT_EQ(texts["code"], "500");
  EXPECT_EQ(texts["msg"], "busy");
}

TEST(WebSocketStandInCommandsTest, QuietAnswersReportNothing) {
  struct Case {
    const char* commandId;
    std::optional<std::pair<std::string, std::string>> dataText;
  };
  // The same commands as in the samples, but with flags at 0 and an empty list. 10004 and 10007
  // have no data worth checking beyond the common parts.
  const Case cases[] = {
      {"10001", std::pair{"haveMessageRemind", "0"}},
      {"10003", std::pair{"gameAppointmentMessageList", "[]"}},
      {"10004", std::nullopt},
      {"10005", std::pair{"isForbidLogin", "0"}},
      {"10006", std::pair{"isHaveGift", "0"}},
      {"10007", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.commandId);
    // The fields go by position: the command id first, the optional message id last.
    auto answer =
        WebSocketStandInCommands::quietAnswer({c.commandId, "1", "2", "3", "4", std::nullopt});
    ASSERT_TRUE(answer.has_value());
    Json frame = parsed(*answer);
    EXPECT_EQ(textOfKey(frame, "commandId"), c.commandId);
    EXPECT_EQ(textOfKey(frame, "code"), "200");
    if (c.dataText) {
      EXPECT_EQ(textOfKey(frame["data"], c.dataText->first), c.dataText->second);
    }
  }
  // 10000 has a sample but no quiet answer. Unknown, non-numeric and empty ids also give an empty
  // optional instead of some default frame.
  for (const char* unknown : {"10000", "10002", "abc", ""})
    EXPECT_FALSE(
        WebSocketStandInCommands::quietAnswer({unknown, "", "", "", "", std::nullopt}).has_value())
        << unknown;
}

TEST(WebSocketStandInCommandsTest, ReadsClientFrames) {
  // Ids may arrive as numbers or as strings, mixed in one frame; either way they are kept as text,
  // so 123 becomes "123".
  auto numbers = WebSocketStandInCommands::parseClientFrame(
      R"({"superUserId": 123, "uid": "9", "gameId": 101996, "serviceId": "1", "commandId": "10004",
            "messageId": 9001})");
  ASSERT_TRUE(numbers.has_value());
  EXPECT_EQ(numbers->commandId, "10004");
  EXPECT_EQ(numbers->superUserId, "123");
  EXPECT_EQ(numbers->gameId, "101996");
  EXPECT_EQ(numbers->messageId, "9001");

  // Written and read back: the missing message id has to come back as absent, not as an empty
  // string.
  PushClientFrame heartbeat{"10001", "123", "9", "101996", "1", std::nullopt};
  std::string written = WebSocketStandInCommands::clientFrame(heartbeat);
  EXPECT_NE(written.find('\n'), std::string::npos);  // pretty-printed, as the app writes it
  auto back = WebSocketStandInCommands::parseClientFrame(written);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->uid, "9");
  EXPECT_FALSE(back->messageId.has_value());

  // Empty text, text that is not JSON, an array in place of an object, and an object without a
  // command id are all turned down.
  for (const char* bad : {"", "not json", "[1, 2]", R"({"uid": "9"})"})
    EXPECT_FALSE(WebSocketStandInCommands::parseClientFrame(bad).has_value()) << bad;
}

}  // namespace
}  // namespace devserver
