#include "devserver/lib/ChannelCodec.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/lib/DemoDeployment.h"
#include "devserver/lib/WireError.h"
#include "platform/crypto/Gzip.h"

namespace devserver {
namespace {

using platform::Json;

ChannelCodec demoCodec() {
  return ChannelCodec::create(demo::scrambleTable()).value();
}

std::string gunzipped(const std::string& body) {
  return platform::gunzip(body).value();
}

TEST(ChannelCodec, WorkedVectorBothWays) {
  // {"a":"1"} is 9 characters of JSON and "eyJhIjoiMSJ9" in Base64; each
  // character's code plus the demo table entry at its index ("B0yjw1ISql7c"):
  // e+B=101+66, y+0=121+48, J+y=74+121, h+j=104+106, I+w=73+119, j+1=106+49,
  // o+I=111+73, i+S=105+83, M+q=77+113, S+l=83+108, J+7=74+55, 9+c=57+99.
  const std::string wrapped = "x167_169_195_210_192_155_184_188_190_191_129_156y";
  const auto codec = demoCodec();
  const Json parameters = {{"a", "1"}};

  EXPECT_EQ(gunzipped(codec.encodeRequest(parameters).value()), wrapped);
  EXPECT_EQ(gunzipped(codec.encodeReply(parameters).value()), wrapped);
  EXPECT_EQ(codec.decodeRequest(platform::gzip(wrapped).value()).value(), parameters);
  EXPECT_EQ(codec.decodeReply(platform::gzip(wrapped).value()).value(), parameters);
}

TEST(ChannelCodec, RequestLinesAreScrambledAndWrapAroundTheTable) {
  const auto codec = demoCodec();
  // 60 bytes of JSON give 80 Base64 characters: a line break after the 64th.
  const Json parameters = {{"phone", "13800000000"}, {"pwd", "secret"}, {"name", "张三丰张三丰"}};
  const std::string text = gunzipped(codec.encodeRequest(parameters).value());
  std::vector<int> numbers;
  for (std::size_t start = 1; start < text.size();) {
    const std::size_t end = text.find_first_of("_y", start);
    numbers.push_back(std::stoi(text.substr(start, end - start)));
    start = end + 1;
  }
  ASSERT_GT(numbers.size(), 66u);
  // CR and LF at indices 64 and 65 use the entries of indices 0 and 1.
  EXPECT_EQ(numbers[64], '\r' + 'B');
  EXPECT_EQ(numbers[65], '\n' + '0');
  EXPECT_EQ(codec.decodeRequest(codec.encodeRequest(parameters).value()).value(), parameters);

  // Replies stay on one line, so the strict client reads them.
  const std::string reply = gunzipped(codec.encodeReply(parameters).value());
  const std::string replyBase64 = codec.unscramble(reply).value();
  EXPECT_GT(replyBase64.size(), 64u);
  EXPECT_EQ(replyBase64.find_first_of("\r\n"), std::string::npos);
  EXPECT_EQ(codec.decodeReply(codec.encodeReply(parameters).value()).value(), parameters);
  // ...and a reply with line breaks is refused, as the client refuses it.
  const auto broken = codec.decodeReply(codec.encodeRequest(parameters).value());
  ASSERT_FALSE(broken.has_value());
  EXPECT_EQ(broken.error().code, static_cast<int>(WireErrorCode::NotBase64));
}

TEST(ChannelCodec, RefusesBadBodies) {
  const auto codec = demoCodec();
  struct Case {
    std::string body;
    WireErrorCode code;
  };
  const Case cases[] = {
      {"x167_169y", WireErrorCode::NotCompressed},
      {platform::gzip("x").value(), WireErrorCode::NotScrambled},
      {platform::gzip("x167__169y").value(), WireErrorCode::NotScrambled},
      {platform::gzip("x167_abc_169y").value(), WireErrorCode::NotScrambled},
      {platform::gzip("x9999y").value(), WireErrorCode::NotScrambled},
      {platform::gzip(codec.scramble("ey#J")).value(), WireErrorCode::NotBase64},
      // "bm8=" ("no") scrambled with the demo table: not JSON.
      {platform::gzip(codec.scramble("bm8=")).value(), WireErrorCode::NotJson},
  };
  for (const auto& c : cases) {
    const auto decoded = codec.decodeRequest(c.body);
    ASSERT_FALSE(decoded.has_value()) << c.body;
    EXPECT_EQ(decoded.error().code, static_cast<int>(c.code)) << c.body;
  }
}

TEST(ChannelCodec, TableMustHold64SingleCharacters) {
  auto table = demo::scrambleTable();
  EXPECT_TRUE(ChannelCodec::create(table).has_value());
  table.pop_back();
  EXPECT_FALSE(ChannelCodec::create(table).has_value());
  table.push_back("ab");
  EXPECT_FALSE(ChannelCodec::create(table).has_value());
  table.back() = "";
  EXPECT_FALSE(ChannelCodec::create(table).has_value());
  table.back() = "\xF0\x9F\x98\x80";  // outside the Basic Multilingual Plane
  EXPECT_FALSE(ChannelCodec::create(table).has_value());

  // Any one character will do, and the numbers grow with it.
  table.back() = "中";
  const auto codec = ChannelCodec::create(table).value();
  EXPECT_EQ(codec.tableCode(63), u'中');
  const Json parameters = {{"long", std::string(60, 'q')}};
  EXPECT_EQ(codec.decodeRequest(codec.encodeRequest(parameters).value()).value(), parameters);
}

}  // namespace
}  // namespace devserver
