/*
 * Exercises the encoding of channel bodies: JSON to Base64, a table entry added to each
 * character's code, the sums written as decimal text, then gzip, and the same path backwards.
 * Requests break their Base64 into lines while replies must not, so the client's encoder is
 * checked against the server codec instead of its own decoder. The table and the inflate limit
 * come from settings that the fixture installs before a test and that some tests replace midway.
 */
#include "channel/wire/DecodeGzipBase64.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "channel/wire/kvdWYNGzipUtillity.h"
#include "devserver/lib/ChannelCodec.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Gzip.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/testing/ContextTest.h"
#include "platform/values/JsonText.h"
#include "tests/channel/ChannelTestSettings.h"

namespace channel {
namespace {

using platform::Json;
namespace keys = platform::settings_keys;

// {"a":"1"}: "eyJhIjoiMSJ9" in Base64, each character plus the demo
// table's entry at its index.
constexpr const char* kWorkedText = "x167_169_195_210_192_155_184_188_190_191_129_156y";

std::string gzipped(const std::string& text) {
  return platform::gzip(text).value();
}

// compressBound gives the worst-case size; compress then writes the real length back into size,
// which trims the buffer. The result carries a zlib header instead of a gzip one.
std::string zlibWrapped(const std::string& text) {
  uLongf size = compressBound(text.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
           text.size());
  out.resize(size);
  return out;
}

// Takes the table as an argument, not from the settings, so a test that installs another table
// must pass the same one here.
devserver::ChannelCodec serverCodec(const std::vector<std::string>& table) {
  return devserver::ChannelCodec::create(table).value();
}

// Reads the sums back out of a scrambled text, which must end in 'y'. In "x167_169y" the scan
// starts at 1 to skip the 'x', finds 167 up to index 4 and 169 up to index 8, then stops because
// start has reached the size, 9.
std::vector<int> scrambledNumbers(const std::string& text) {
  std::vector<int> numbers;
  for (std::size_t start = 1; start < text.size();) {
    const std::size_t end = text.find_first_of("_y", start);
    numbers.push_back(std::stoi(text.substr(start, end - start)));
    start = end + 1;
  }
  return numbers;
}

// Scrambles Base64 given as text, so malformed Base64 can be put in front of the decoder.
std::string scrambledBase64(std::string_view base64) {
  return gzipped(DecodeGzipBase64::scramble(
      base64, ScrambleTable::fromEntries(testing::demoScrambleEntries()).value()));
}

class CodecTest : public platform::testing::ContextTest {
 protected:
  void SetUp() override { testing::installChannelSettings(); }
};

TEST_F(CodecTest, WorkedVectorAgainstTheServerHalf) {
  const Json parameters = {{"a", "1"}};
  const auto body = DecodeGzipBase64::codingJSON(parameters);
  ASSERT_TRUE(body);
  // The text is compared after inflating, because gzip bytes may differ between zlib builds. The
  // first sum is 'e' (101) plus 'B' (66), 167.
  EXPECT_EQ(platform::gunzip(*body).value(), kWorkedText);
  EXPECT_EQ(DecodeGzipBase64::decodingJSON(gzipped(kWorkedText)), parameters);

  const auto server = serverCodec(testing::demoScrambleEntries());
  EXPECT_EQ(server.decodeRequest(*body).value(), parameters);
  const Json reply = {{"z", 1}, {"x", "登录成功"}, {"url", "http://box.example/a?b=c"}};
  EXPECT_EQ(DecodeGzipBase64::decodingJSON(server.encodeReply(reply).value()), reply);
}

TEST_F(CodecTest, RequestLinesBreakAfterSixtyFourCharactersAndAreScrambled) {
  const Json parameters = {{"phone", "13800000000"}, {"pwd", "secret"}, {"name", "张三丰张三丰"}};
  const auto body = DecodeGzipBase64::codingJSON(parameters);
  ASSERT_TRUE(body);
  const auto numbers = scrambledNumbers(platform::gunzip(*body).value());
  // 48 bytes of JSON fill one line of 64 characters. These 66 bytes give 88 Base64 characters,
  // enough to pass the first break.
  ASSERT_GT(numbers.size(), 66u);
  // CR and LF at indices 64 and 65 use the table's entries 0 and 1.
  EXPECT_EQ(numbers[64], 13 + 'B');
  EXPECT_EQ(numbers[65], 10 + '0');
  EXPECT_EQ(serverCodec(testing::demoScrambleEntries()).decodeRequest(*body).value(), parameters);
}

TEST_F(CodecTest, AnyBmpCharacterServesAsATableEntry) {
  auto table = testing::demoScrambleEntries();
  table[0] = "中";
  table[63] = "€";
  testing::installChannelSettings({{std::string(keys::ChannelScrambleTable), table}});
  // 208 bytes of JSON make 280 Base64 characters, so the 64 entries are walked more than four
  // times and both replaced ones are used repeatedly. The first sum becomes 101 + 20013 = 20114.
  const Json parameters = {{"k", std::string(200, 'v')}};
  const auto server = serverCodec(table);
  EXPECT_EQ(server.decodeRequest(DecodeGzipBase64::codingJSON(parameters).value()).value(),
            parameters);
  EXPECT_EQ(DecodeGzipBase64::decodingJSON(server.encodeReply(parameters).value()), parameters);
}

// Replies that decode although they are not what the server writes.
TEST_F(CodecTest, RepliesOfEveryPaddingDecode) {
  const auto table = ScrambleTable::fromEntries(testing::demoScrambleEntries()).value();
  // Compact JSON of 9, 10 and 11 bytes: Base64 with no, two and one '='.
  for (const Json& reply : {Json{{"a", "1"}}, Json{{"a", "12"}}, Json{{"a", "123"}}}) {
    const std::string text =
        DecodeGzipBase64::scramble(platform::base64Encode(reply.dump()), table);
    EXPECT_EQ(DecodeGzipBase64::decodingJSON(gzipped(text)), reply) << reply.dump();
  }
}

TEST_F(CodecTest, LenientReplyTexts) {
  const Json expected = {{"a", "1"}};
  const std::string worked = kWorkedText;
  struct Case {
    const char* name;
    std::string body;
  };
  // The rows built with substr(4) replace the first number with another spelling of 167 and keep
  // the other eleven numbers as they were.
  const Case cases[] = {
      {"zlib wrapper", zlibWrapped(worked)},
      {"any wrapping characters", gzipped("中" + worked.substr(1, worked.size() - 2) + "好")},
      {"trailing garbage in a part", gzipped("x167abc" + worked.substr(4))},
      {"white space and a sign before a number", gzipped("x \t+167" + worked.substr(4))},
      {"leading zeros past nine digits", gzipped("x0000000000167" + worked.substr(4))},
      // 65536 more than the code keeps the same low 16 bits.
      {"low sixteen bits", gzipped("x65703" + worked.substr(4))},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeGzipBase64::decodingJSON(c.body), expected) << c.name;
}

// Reply texts near what a server writes, each bent a little (a Base64
// character, a digit, a '_' changed, dropped or added): their bytes are
// what unscrambling and then strict Base64 give.
TEST_F(CodecTest, ReplyTextsNearTheServersGiveTheBytesOfTheStepsInTurn) {
  const auto table = ScrambleTable::fromEntries(testing::demoScrambleEntries()).value();
  // The reference result: nullopt as soon as one step fails. replyBytes has to agree with it on
  // refusals as well as on bytes.
  const auto stepByStep = [&](const std::string& text) -> std::optional<std::string> {
    const auto base64 = DecodeGzipBase64::unscramble(text, table);
    if (!base64) return std::nullopt;
    auto bytes = platform::base64Decode(*base64, platform::Base64Decoding::Strict);
    if (!bytes.has_value()) return std::nullopt;
    return std::move(bytes).value();
  };
  // A fixed seed makes mt19937 repeat its sequence, so a failing round can be reproduced.
  std::mt19937 random(20240501);
  const auto pick = [&](std::string_view from) { return from[random() % from.size()]; };
  // The text must not be empty, since the position is a remainder by its size. A replacement may
  // pick the character already there, so a bent text can still be valid.
  const auto bend = [&](std::string text, std::string_view characters) {
    const std::size_t at = random() % text.size();
    switch (random() % 3) {
      case 0: text[at] = pick(characters); break;
      case 1: text.erase(at, 1); break;
      default: text.insert(at, 1, pick(characters)); break;
    }
    return text;
  };
  constexpr std::string_view kBase64Characters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=\r\n";
  constexpr std::string_view kTextCharacters = "0123456789_= -+x";
  int decoded = 0;
  for (int round = 0; round < 5000; ++round) {
    std::string bytes(random() % 12, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    std::string base64 = platform::base64Encode(bytes);
    // Even rounds bend the Base64 and rounds not divisible by three bend the text. Rounds 3, 9, 15
    // and so on, 833 of the 5000, stay unbent, which leaves room above the 500 asked for below.
    if (round % 2 == 0 && !base64.empty()) base64 = bend(base64, kBase64Characters);
    std::string text = DecodeGzipBase64::scramble(base64, table);
    if (round % 3 != 0) text = bend(text, kTextCharacters);
    const auto expected = stepByStep(text);
    decoded += expected.has_value();
    ASSERT_EQ(DecodeGzipBase64::replyBytes(text, table), expected) << text;
  }
  EXPECT_GT(decoded, 500);  // the cases are not all failures
}

TEST_F(CodecTest, RepliesThatDecodeToNothing) {
  const auto server = serverCodec(testing::demoScrambleEntries());
  // 131 bytes of JSON exceed the 48 that fit one line, so the request form of this value contains
  // breaks.
  const Json longReply = {{"text", std::string(120, 'q')}};
  testing::installChannelSettings({{std::string(keys::MaxDecompressedBytes), 4096}});
  struct Case {
    const char* name;
    std::string body;
  };
  // The malformed Base64 rows break different rules: the two with misplaced or surplus padding
  // keep twelve characters, so their length is not what fails, while "eyJhIjoiMSJ" has eleven.
  const Case cases[] = {
      {"Base64 with line breaks", server.encodeRequest(longReply).value()},
      {"one character", gzipped("x")},
      {"empty text", gzipped("")},
      {"a part that is no number", gzipped("x167_abc_195y")},
      {"not gzip", "<html>500</html>"},
      {"not JSON",
       gzipped(DecodeGzipBase64::scramble(
           "bm90IGpzb24=", ScrambleTable::fromEntries(testing::demoScrambleEntries()).value()))},
      {"inflates beyond the limit", gzipped(std::string(8192, ' '))},
      {"a character outside ASCII", gzipped("x167_中_195y")},
      {"padding inside the Base64", scrambledBase64("eyJh=joiMSJ9")},
      {"three padding characters", scrambledBase64("eyJhIjoiM===")},
      {"Base64 not in fours", scrambledBase64("eyJhIjoiMSJ")},
      {"an empty part", gzipped("x_167y")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecodeGzipBase64::decodingJSON(c.body), std::nullopt) << c.name;
}

TEST_F(CodecTest, NoTableNoBody) {
  auto shortTable = testing::demoScrambleEntries();
  shortTable.pop_back();
  // 63 entries, a string in place of an array, and null all count as no table. Both directions
  // then return nothing instead of falling back to unscrambled text.
  for (const Json& table : {Json(shortTable), Json("B0yj"), Json()}) {
    testing::installChannelSettings({{std::string(keys::ChannelScrambleTable), table}});
    EXPECT_EQ(DecodeGzipBase64::codingJSON({{"a", "1"}}), std::nullopt) << table.dump();
    EXPECT_EQ(DecodeGzipBase64::decodingJSON(gzipped(kWorkedText)), std::nullopt);
  }
}

TEST_F(CodecTest, OlderTransportReadsPlainGzippedJson) {
  EXPECT_EQ(DecodeGzipBase64::kvd_decodingJSON(gzipped(R"({"z":1})")), Json({{"z", 1}}));
  EXPECT_EQ(DecodeGzipBase64::kvd_decodingJSON(gzipped("nope")), std::nullopt);
}

TEST_F(CodecTest, CharactersAndTable) {
  // The middle character takes three bytes in UTF-8, so the split must go by character, not by
  // byte.
  EXPECT_EQ(DecodeGzipBase64::getArrayFromStr("a中b"), (std::vector<std::string>{"a", "中", "b"}));
  EXPECT_EQ(DecodeGzipBase64::getArray(), testing::demoScrambleEntries());
}

TEST_F(CodecTest, GzipUtility) {
  EXPECT_EQ(kvdWYNGzipUtillity::gzipData(""), std::nullopt);
  EXPECT_EQ(kvdWYNGzipUtillity::uncompressZippedData(""), std::string());
  const std::string text(1000, 'a');
  EXPECT_EQ(kvdWYNGzipUtillity::uncompressZippedData(kvdWYNGzipUtillity::gzipData(text).value()),
            text);
  EXPECT_EQ(kvdWYNGzipUtillity::uncompressZippedData(zlibWrapped(text)), text);
  // The limit counts inflated bytes: 1000 against 999 is refused, although the compressed input is
  // far smaller.
  EXPECT_EQ(kvdWYNGzipUtillity::uncompressZippedData(gzipped(text), 999), std::nullopt);
  EXPECT_EQ(kvdWYNGzipUtillity::uncompressZippedData("garbage"), std::nullopt);
  EXPECT_EQ(kvdWYNGzipUtillity::decompressionLimit(), platform::kDefaultGunzipLimit);
  testing::installChannelSettings({{std::string(keys::MaxDecompressedBytes), 999}});
  EXPECT_EQ(kvdWYNGzipUtillity::decompressionLimit(), 999u);
  // Without an explicit limit the call follows the setting, so input of a size accepted above is
  // now refused.
  EXPECT_EQ(kvdWYNGzipUtillity::uncompressZippedData(gzipped(text)), std::nullopt);
}

}  // namespace
}  // namespace channel
