/*
 * Checks the static helpers of ZRJHDaxDataFormat against fixed expected values: device names,
 * blank checks, JSON parsing, digests, URL encoding and styled text. Several helpers take no
 * argument and read shared state instead, so their tests first write that state, through
 * DeviceInfo::current(), the environment's game list or a manual clock, and then call the helper.
 * The order matters in the table loops: a row's state must be written before its call, or the
 * helper would answer for the row before. Helpers that do take an argument are called directly.
 */
#include "gamesdk/core/ZRJHDaxDataFormat.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "gamesdk/common/DeviceModelName.h"
#include "platform/dispatch/Clock.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/testing/ContextTest.h"
#include "platform/ui/AttributedString.h"
#include "tests/gamesdk/core/CoreTestEnvironment.h"

namespace gamesdk {
namespace {

using platform::Json;
using F = ZRJHDaxDataFormat;

class ZRJHDaxDataFormatTest : public platform::testing::ContextTest {
 protected:
  // As a member it is built after the ContextTest base and destroyed before it, so the environment
  // lives wholly inside the base's lifetime.
  testing::CoreTestEnvironment environment_{testing::defaultCoreTestOptions()};
};

TEST_F(ZRJHDaxDataFormatTest, DeviceModelNames) {
  const struct {
    const char* machine;
    const char* name;
  } rows[] = {
      {"iPhone3,3", "iPhone 4"},
      {"iPhone5,2", "iPhone 5 (GSM+CDMA)"},
      {"iPhone8,4", "iPhone SE"},
      {"iPhone10,1", "iPhone_8"},
      {"iPhone10,5", "iPhone_8_Plus"},
      {"iPhone11,4", "iPhone XS Max"},
      {"iPhone12,8", "iPhone SE2"},
      {"iPhone14,2", "iPhone 13 Pro"},
      {"iPod5,1", "iPod Touch (5 Gen)"},
      {"iPad2,5", "iPad Mini (WiFi)"},
      {"iPad4,9", "iPad Mini 3"},
      {"iPad6,12", "iPad 5"},
      {"iPad8,3", "iPad Pro (11-inch) "},  // with its trailing blank
      {"iPad8,10", "iPad Pro (11-inch) 2nd"},
      {"iPad11,1", "iPad mini 5"},
      {"iPad13,11", "iPad Pro (12.9-inch) 5th"},
      {"iPad14,2", "iPad mini 6"},
      {"AppleTV5,3", "Apple TV 4"},
      {"i386", "Simulator"},
      {"x86_64", "Simulator"},
      {"iPhone99,1", "iPhone99,1"},  // unknown: unchanged
      {"", ""},
  };
  // The machine string is streamed into the check so that a failure names its row; the expected
  // name alone would not do, as i386 and x86_64 share one.
  for (const auto& row : rows) {
    platform::DeviceInfo::current().setMachine(row.machine);
    EXPECT_EQ(F::getCurrentDeviceModel(), row.name) << row.machine;
  }
  // The rows above are only a sample, so the size guards the rest of the table; adding or removing
  // a model means changing this number too.
  EXPECT_EQ(deviceModelTableSize(), 123u);
}

TEST_F(ZRJHDaxDataFormatTest, BlankTest) {
  // Besides whitespace, which includes the ideographic space U+3000, the texts NULL and (null)
  // count as blank.
  for (const char* blank : {"", " ", " \n\t\r ", "NULL", "(null)", "\u3000"}) {
    EXPECT_TRUE(F::isBlankString(blank)) << '"' << blank << '"';
  }
  // The match on those texts respects case, so null and Null are ordinary content, as is a letter
  // with blanks around it.
  for (const char* filled : {"null", "0", " a ", "Null"}) {
    EXPECT_FALSE(F::isBlankString(filled)) << '"' << filled << '"';
  }
  const Json null;
  const Json number = 5;
  // The cast selects the overload taking a Json pointer. A null pointer and a JSON null are both
  // blank, while a number is not.
  EXPECT_TRUE(F::isBlankString(static_cast<const Json*>(nullptr)));
  EXPECT_TRUE(F::isBlankString(&null));
  EXPECT_FALSE(F::isBlankString(&number));
}

TEST_F(ZRJHDaxDataFormatTest, BlankContainers) {
  const Json emptyObject = Json::object(), object = {{"a", 1}}, emptyArray = Json::array(),
             array = {1};
  EXPECT_TRUE(F::isBlankDictionary(nullptr));
  EXPECT_TRUE(F::isBlankDictionary(&emptyObject));
  // A value of the wrong kind is blank even when it has elements, so a false result tells the
  // caller both that the kind is right and that there is something in it.
  EXPECT_TRUE(F::isBlankDictionary(&array));
  EXPECT_FALSE(F::isBlankDictionary(&object));
  EXPECT_TRUE(F::isBlankArr(&emptyArray));
  EXPECT_TRUE(F::isBlankArr(&object));
  EXPECT_FALSE(F::isBlankArr(&array));
}

TEST_F(ZRJHDaxDataFormatTest, JsonText) {
  EXPECT_EQ(F::dictionaryWithJsonString(R"({"action":"close","n":1})"),
            (Json{{"action", "close"}, {"n", 1}}));
  EXPECT_EQ(F::arrayWithJsonString("[1,\"二\"]"), (Json{1, "二"}));
  // Json{1} is the one-element array [1], not the number 1.
  EXPECT_EQ(F::dictionaryWithJsonString("[1]"), Json{1});  // the kind is not tested
  // Empty text fails like malformed text: both give nullopt, which stays distinct from a parsed
  // but empty object.
  for (const char* bad : {"", "{", "not json", "{\"a\":}"}) {
    EXPECT_EQ(F::dictionaryWithJsonString(bad), std::nullopt) << bad;
    EXPECT_EQ(F::arrayWithJsonString(bad), std::nullopt) << bad;
  }
}

TEST_F(ZRJHDaxDataFormatTest, GameIdIsReadAtEveryCall) {
  const struct {
    Json list;
    const char* expected;
  } rows[] = {
      {{{"game_id", 101996}}, "101996"}, {{{"game_id", "748"}}, "748"}, {{{"game_id", "  "}}, ""},
      {{{"game_id", "(null)"}}, ""},     {Json::object(), ""},
  };
  // One environment serves all rows and the list is rewritten between calls, so an id cached from
  // the first row would fail the second. A number comes back as its digits, and a blank or missing
  // id as an empty string.
  for (const auto& row : rows) {
    environment_.writeGameList(row.list);
    EXPECT_EQ(F::ZRJHGetGameID(), row.expected) << row.list.dump();
  }
}

TEST_F(ZRJHDaxDataFormatTest, DigestAndRandom) {
  EXPECT_EQ(F::ZRJHMD5WithNSString(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(F::ZRJHMD5WithNSString("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(F::ZRJHMD5WithNSString("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
  for (int i = 0; i < 1000; ++i) {
    const std::string random = F::ZRJHMD5GetRandomStr();
    // The length comes first because the bounds below compare text, and text order agrees with
    // numeric order only for digit strings of equal length.
    ASSERT_EQ(random.size(), 5u);
    ASSERT_GE(random, "10000");
    ASSERT_LE(random, "99999");
  }
}

TEST_F(ZRJHDaxDataFormatTest, CpuTypes) {
  // The bit 0x01000000 turns 12 from arm into arm64 and 7 from x86 into x86_64, so it must not be
  // masked off before the type is compared.
  const struct {
    std::int32_t type;
    const char* text;
  } rows[] = {{12, "arm"},
              {12 | 0x01000000, "arm64"},
              {7, "x86"},
              {7 | 0x01000000, "x86_64"},
              {18, "unkown"}};
  for (const auto& row : rows) {
    platform::DeviceInfo::current().setCpuType(row.type, 0);
    EXPECT_EQ(F::deviceCPUType(), row.text) << row.type;
  }
  EXPECT_EQ(F::deviceIsJailbreak(), "legal");
}

TEST_F(ZRJHDaxDataFormatTest, SystemVersionAndTimestamp) {
  platform::DeviceInfo::current().setSystemVersion("15.4.1");
  EXPECT_EQ(F::getDeviceSystemVersion(), "15.4.1");

  platform::ScopedManualClock clock;
  // With 999 milliseconds past the second, rounding would give 1712345679 and fail.
  clock->setWallTime(platform::WallTime(std::chrono::milliseconds(1'712'345'678'999)));
  EXPECT_EQ(F::getNowTimeTimestamp(), "1712345678");  // the fraction dropped
}

TEST_F(ZRJHDaxDataFormatTest, UrlEncodeStrEncodesExactlyItsSet) {
  EXPECT_EQ(
      F::urlEncodeStr("?!@#$^&%*+,:;='\"`<>()[]{}/\\| "),
      "%3F%21%40%23%24%5E%26%25%2A%2B%2C%3A%3B%3D%27%22%60%3C%3E%28%29%5B%5D%7B%7D%2F%5C%7C%20");
  // Non-ASCII text passes through untouched here, unlike in cashierUrlEncoded, which escapes its
  // UTF-8 bytes.
  EXPECT_EQ(F::urlEncodeStr("abc-._~中文"), "abc-._~中文");
}

TEST_F(ZRJHDaxDataFormatTest, ChineseCharacters) {
  EXPECT_TRUE(F::isHasChineseChar("abc中"));
  // U+0800 is the lowest code point that takes three bytes in UTF-8. It is not Chinese but still
  // passes, because the test goes by encoded length.
  EXPECT_TRUE(F::isHasChineseChar("\u0800"));
  EXPECT_FALSE(F::isHasChineseChar("abc é"));       // two bytes
  EXPECT_FALSE(F::isHasChineseChar("\U0001F600"));  // four bytes
}

TEST_F(ZRJHDaxDataFormatTest, ContentTextCarriesOneParagraphStyle) {
  const auto text = F::attContentText("规则：每日可领取一次");
  // Asserted, not expected, because the lines below index the first run. One run as long as the
  // text means no character is left without the style.
  ASSERT_EQ(text.runs().size(), 1u);
  EXPECT_EQ(text.runs()[0].range.length, text.length());
  const auto style = text.runs()[0].attributes.paragraphStyle;
  ASSERT_TRUE(style.has_value());
  EXPECT_EQ(style->alignment, platform::TextAlignment::Left);
  EXPECT_EQ(style->lineSpacing, 2);
  EXPECT_EQ(style->firstLineHeadIndent, 15);
}

}  // namespace
}  // namespace gamesdk
