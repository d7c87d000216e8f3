/*
 * Checks the channel's small helpers against fixed tables: sums of money kept as text, text and
 * format tests, URL encoding, device names, colour parsing and log output. Most are static calls
 * without state, run in a loop that names the failing input. The session tests share a fixture
 * with a bundle folder; those that read the time pin it with a manual clock, and the signing test
 * also installs settings and fills the shared session before it calls the helper.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "channel/helpers/ChannelDecimal.h"
#include "channel/helpers/LogDescription.h"
#include "channel/helpers/QNColor.h"
#include "channel/helpers/URLEncode.h"
#include "channel/session/ShareVale.h"
#include "channel/session/VLKeyChain.h"
#include "platform/dispatch/Clock.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/testing/ContextTest.h"
#include "tests/channel/ChannelTestBundle.h"

namespace channel {
namespace {

using platform::Color;
using platform::Json;

TEST(Money, CalculateTable) {
  struct Case {
    const char* first;
    const char* second;
    const char* way;
    const char* expected;
  };
  // Results are cut to two places towards minus infinity: 9.667 gives 9.66, and -0.001 gives
  // -0.01. Trailing zeros go, so 15.00 is "15". The case 0.57 * 100 needs decimal arithmetic,
  // since binary doubles give slightly less than 57. An unknown operator yields "(null)"; text
  // that is no number, or a product that is too large, yields "NaN".
  const Case cases[] = {
      {"10", "0.333", "-", "9.66"}, {"9.99", "0.85", "*", "8.49"},
      {"0.57", "100", "*", "57"},   {"12.5", "0", "-", "12.5"},
      {"6", "6", "-", "0"},         {"1", "1.001", "-", "-0.01"},
      {"0.1", "0.2", "*", "0.02"},  {"19.99", "10", "*", "199.9"},
      {"3", "1", "/", "(null)"},    {"3", "1", "+", "(null)"},
      {"abc", "1", "-", "NaN"},     {"99999999999", "99999999999", "*", "NaN"},
      {" 7.50 ", "2", "*", "15"},   {"5", "", "-", "NaN"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(URLEncode::calculateMoney(c.first, c.second, c.way), c.expected)
        << c.first << " " << c.way << " " << c.second;
}

TEST(Money, DecimalParsing) {
  EXPECT_EQ(ChannelDecimal::parse("0.05")->text(), "0.05");
  EXPECT_EQ(ChannelDecimal::parse("-1.50")->text(), "-1.5");
  // Parsing keeps the leading number and ignores what follows, but it needs at least one digit: a
  // lone dot gives no value.
  EXPECT_EQ(ChannelDecimal::parse("12abc")->text(), "12");
  EXPECT_EQ(ChannelDecimal::parse("."), std::nullopt);
  EXPECT_EQ(ChannelDecimal::parse("-7.129")->roundedDown(2).text(), "-7.13");
}

TEST(TextHelpers, FormatTests) {
  EXPECT_EQ(URLEncode::md5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // The length is given so that the zero byte really gets into the string. The hash stops at that
  // byte.
  EXPECT_EQ(URLEncode::md5String(std::string("abc\0def", 7)), URLEncode::md5String("abc"));
  const unsigned char bytes[] = {0x00, 0x0f, 0xab};
  EXPECT_EQ(URLEncode::stringFromBytes(bytes, 3), "000fab");

  struct NumberCase {
    std::optional<std::string> text;
    bool expected;
  };
  // Only the characters are tested, digits and dots, so "1.2.3" and "." pass although they are not
  // numbers. Passing here does not mean that ChannelDecimal can parse the text.
  for (const auto& c : std::vector<NumberCase>{{"12.5", true},
                                               {"1.2.3", true},
                                               {".", true},
                                               {"", false},
                                               {"12a", false},
                                               {std::nullopt, false},
                                               {"-1", false}})
    EXPECT_EQ(URLEncode::isNumber(c.text), c.expected) << c.text.value_or("nil");

  struct UrlCase {
    const char* text;
    bool expected;
  };
  for (const auto& c :
       {UrlCase{"weixin://pay", true}, UrlCase{"http://a.b/c?d=e", true}, UrlCase{"a_b://x", true},
        UrlCase{"no scheme", false}, UrlCase{"http://a b", false}, UrlCase{"1http://x", false},
        UrlCase{"://x", false}})
    EXPECT_EQ(URLEncode::isURL(c.text), c.expected) << c.text;

  EXPECT_EQ(URLEncode::trimmedWhitespaceAndNewlineString(" \n\tab c\r\n "), "ab c");
  // This trim leaves line breaks, unlike the one above. In the same way a lone "\n" does not count
  // as blank below.
  EXPECT_EQ(URLEncode::trimmedWhitespaceString(" \tab\n"), "ab\n");
  EXPECT_TRUE(URLEncode::isEmptyOrWhitespace(std::string(" \t ")));
  EXPECT_TRUE(URLEncode::isEmptyOrWhitespace(std::nullopt));
  EXPECT_FALSE(URLEncode::isEmptyOrWhitespace(std::string("\n")));
}

TEST(TextHelpers, UnreachedTests) {
  for (const char* yes : {"13800138000", "15912345678", "18600000000", "01012345678", "0755123456"})
    EXPECT_TRUE(URLEncode::isTelephone(yes)) << yes;
  for (const char* no : {"12800138000", "15412345678", "1380013800", "abc", "0101234"})
    EXPECT_FALSE(URLEncode::isTelephone(no)) << no;
  for (const char* yes : {"Player@Example.com", "a.b+c@mail.example.cn"})
    EXPECT_TRUE(URLEncode::isEmail(yes)) << yes;
  for (const char* no : {"a@", "@b.com", "a b@c.com"}) EXPECT_FALSE(URLEncode::isEmail(no)) << no;
  // True means that letters and digits are mixed and the length is allowed: 6 and 20 characters
  // pass, 2 and 21 do not.
  for (const char* yes : {"abc123", "a1b2c3d4e5f6g7h8i9j0"})
    EXPECT_TRUE(URLEncode::isWeakPswd(yes)) << yes;
  for (const char* no : {"abcdef", "123456", "a1", "a1b2c3d4e5f6g7h8i9j0k"})
    EXPECT_FALSE(URLEncode::isWeakPswd(no)) << no;
  EXPECT_TRUE(URLEncode::isSignWithUserName(URLEncode::md5String("username=u&appkey=k&logintime=1"),
                                            "u", "k", "1"));

  // The bytes escaped are those of the Chinese GB encoding, two for this character, where UTF-8
  // would give three. The tilde is escaped as well.
  EXPECT_EQ(URLEncode::URLEncodedString("a b&c=中~"), "a%20b%26c%3D%D6%D0%7E");
  EXPECT_EQ(URLEncode::URLEncodedString("-._AZ09"), "-._AZ09");
  // A lone 0xff byte is not valid UTF-8, so there is no result at all.
  EXPECT_EQ(URLEncode::URLEncodedString(std::string("\xff", 1)), std::nullopt);

  struct Machine {
    const char* id;
    const char* name;
  };
  // The number after the comma matters too: 5,2 and 5,4 are different models. An identifier that
  // is not in the table comes back unchanged.
  for (const auto& m : {Machine{"iPhone3,1", "iPhone 4"}, Machine{"iPhone4,1", "iPhone 4S"},
                        Machine{"iPhone5,2", "iPhone 5"}, Machine{"iPhone5,4", "iPhone 5C"},
                        Machine{"iPhone6,2", "iPhone 5S"}, Machine{"iPhone7,1", "iPhone 6 Plus"},
                        Machine{"iPhone7,2", "iPhone 6"}, Machine{"x86_64", "Simulator"},
                        Machine{"iPhone12,1", "iPhone12,1"}})
    EXPECT_EQ(DeveicePlatform::platform(m.id), m.name) << m.id;
}

class SessionHelpersTest : public platform::testing::ContextTest {
 protected:
  testing::ChannelTestBundle bundle_;
};

TEST_F(SessionHelpersTest, OrderNumberAndTimestampReadTheClock) {
  platform::ScopedManualClock clock;
  clock->setWallTime(platform::WallTime(std::chrono::milliseconds(1714528800123)));
  EXPECT_EQ(URLEncode::getNowTimeTimestamp(), "1714528800");
  // The 13 digits of the time in milliseconds are followed by one to four more, hence 14 to 17.
  // Repeating the call at a fixed time tests that changing tail.
  for (int i = 0; i < 20; ++i) {
    const std::string number = URLEncode::getOrderNumber();
    ASSERT_TRUE(number.starts_with("1714528800123")) << number;
    EXPECT_GE(number.size(), 14u);
    EXPECT_LE(number.size(), 17u);
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos);
  }
}

// Signed with the helper's own 9-character key, not the user centre's
// 12-character web-page key beside it.
TEST_F(SessionHelpersTest, WebViewArgumentIsSignedWithItsOwnDeploymentKey) {
  platform::ScopedManualClock clock;
  clock->setWallTime(platform::WallTime(std::chrono::seconds(1714528800)));
  // Both keys are installed, so signing with the wrong one changes the hash instead of failing for
  // want of a key.
  Json settings = Json::object();
  settings[std::string(platform::settings_keys::ChannelWebAppKey)] = "vl7Dm2Qx9Kp4";
  settings[std::string(platform::settings_keys::ChannelWebViewArgumentKey)] = "vq5Hn8Tw3";
  platform::Settings::install(platform::Settings(settings));
  auto& session = ShareVale::sharedInstance();
  session.setUserName("demo_player");
  session.setSid("7");
  const std::string sign =
      URLEncode::md5String("username=demo_player&appkey=vq5Hn8Tw3&logintime=1714528800");
  EXPECT_EQ(URLEncode::getWebViewURLArgument(),
            "?gid=101996&gameid=101996&sid=7&username=demo_player&logintime=1714528800&sign=" +
                sign + "&device=ios");
}

TEST_F(SessionHelpersTest, BundlePathsAndUuid) {
  EXPECT_EQ(URLEncode::getImagePath("VL_nav_back"), "VL_nav_back");
  EXPECT_EQ(URLEncode::getBundlePath(), bundle_.bundleFolder());
  // An empty folder is enough for image names to get the prefix, but the bundle path changes only
  // once the folder holds a file.
  std::filesystem::create_directories(bundle_.bundleFolder() / "VLSDK.bundle");
  EXPECT_EQ(URLEncode::getImagePath("VL_nav_back"), "VLSDK.bundle/VL_nav_back");
  EXPECT_EQ(URLEncode::getBundlePath(), bundle_.bundleFolder());  // empty: the main bundle
  std::ofstream(bundle_.bundleFolder() / "VLSDK.bundle" / "a.png") << "x";
  EXPECT_EQ(URLEncode::getBundlePath(), bundle_.bundleFolder() / "VLSDK.bundle");
  const std::string uuid = URLEncode::createUUID();
  EXPECT_EQ(uuid, VLKeyChain::load(kDeviceUUIDKey));
}

TEST(Colours, Parsers) {
  struct Case {
    const char* text;
    Color expected;
  };
  // Blanks are trimmed, then a leading 0x and a leading # are dropped in that order. Exactly six
  // hex digits must remain; anything else gives the clear colour.
  for (const auto& c :
       {Case{" #ff8800 ", Color::rgb255(255, 136, 0)}, Case{"0Xff8800", Color::rgb255(255, 136, 0)},
        Case{"\n00ff00\n", Color::rgb255(0, 255, 0)},
        Case{"0X#123456", Color::rgb255(0x12, 0x34, 0x56)}, Case{"#fff", Color::clear()},
        Case{"#ff880", Color::clear()}, Case{"#gg8800", Color::clear()},
        Case{"#ff880011", Color::clear()}})
    EXPECT_EQ(QNColor::colorWithHexString(c.text), c.expected) << c.text;
  // The top byte is the opacity, 0x80 being 128 of 255. A top byte of zero means opaque, so plain
  // six-digit values work.
  EXPECT_EQ(QNColor::fromHexValue(0x80FF0000), Color(1, 0, 0, 128 / 255.0));
  EXPECT_EQ(QNColor::fromHexValue(0x00FF0000), Color(1, 0, 0, 1));
  EXPECT_EQ(QNColor::fromHexValue(0x00FF00, 0.5), Color(0, 1, 0, 0.5));
  // Each hex digit is one channel divided by 15, so 0xF80 gives 1, 8/15 and 0.
  EXPECT_EQ(QNColor::fromShortHexValue(0xF80), Color(1, 8 / 15.0, 0, 1));
  EXPECT_EQ(QNColor::fromShortHexValue(0x00F, 0.25), Color(0, 0, 1, 0.25));
}

TEST(LogFormatter, DictionariesAndLists) {
  EXPECT_EQ(logDescription({{"b", "登录成功"}, {"z", 1}}), "{\n\tb : 登录成功,\n\tz : 1\n}");
  EXPECT_EQ(logDescription(Json::array({"a", Json()})), "[\n\ta,\n\t<null>\n]");
  // Nested values are not indented further: the inner items have the same single tab as the outer
  // key.
  EXPECT_EQ(logDescription({{"list", Json::array({1, 2})}}), "{\n\tlist : [\n\t1,\n\t2\n]\n}");
  EXPECT_EQ(logDescription(Json::object()), "{\n}");
  EXPECT_EQ(logDescription("text"), "text");
}

}  // namespace
}  // namespace channel
