/*
 * Checks the Base64 encoder and decoder in their standard and URL-safe forms, with line wrapping
 * and with strict or lenient decoding. Known vectors fix the exact text, and round trips then
 * cover all byte values and an input of over 3 MiB. Refusals are tested as carefully as successes:
 * a decoder returns a result that holds either the bytes or an error, and the strict tests also
 * compare the error code.
 */
#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>

#include "platform/crypto/CryptoErrorCode.h"

namespace platform {
namespace {

using namespace std::string_literals;

struct Vector {
  // Plain C strings end at the first NUL, so a vector with a zero byte would be cut short here.
  const char* bytes;
  const char* text;
};

// RFC 4648 section 10.
constexpr Vector kRfc4648[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

TEST(Base64, StandardMatchesRfc4648BothWays) {
  for (const auto& v : kRfc4648) {
    EXPECT_EQ(base64Encode(v.bytes), v.text);
    const auto decoded = base64Decode(v.text);
    ASSERT_TRUE(decoded.has_value()) << v.text;
    EXPECT_EQ(decoded.value(), v.bytes);
  }
}

TEST(Base64, UrlSafeUsesDashUnderscoreAndNoPadding) {
  // The bytes split into six-bit groups of 62, 63, 62, 63, 62, 63 and 60, so both characters that
  // differ between the two alphabets appear, and the length calls for one padding sign.
  const std::string bytes = "\xfb\xff\xbf\xfb\xff"s;  // standard: "+/+/+/8="
  EXPECT_EQ(base64Encode(bytes), "+/+/+/8=");
  EXPECT_EQ(base64UrlEncode(bytes), "-_-_-_8");
  EXPECT_EQ(base64UrlEncode("f"), "Zg");

  // Decoding accepts the URL-safe text with or without its padding.
  for (const char* text : {"-_-_-_8", "-_-_-_8="}) {
    const auto decoded = base64UrlDecode(text);
    ASSERT_TRUE(decoded.has_value()) << text;
    EXPECT_EQ(decoded.value(), bytes);
  }
  for (const auto& v : kRfc4648) {
    EXPECT_EQ(base64UrlDecode(base64UrlEncode(v.bytes)).value(), v.bytes);
  }
  EXPECT_FALSE(base64UrlDecode("+/+/").has_value());  // standard alphabet
  EXPECT_FALSE(base64UrlDecode("Z").has_value());     // one char cannot hold a byte
}

TEST(Base64, WrapsWithCrlfEverySixtyFourCharacters) {
  const std::string bytes(96, 'x');  // 128 characters: exactly two lines
  const std::string wrapped = base64Encode(bytes, Base64Wrap::Crlf64);
  const std::string plain = base64Encode(bytes);
  EXPECT_EQ(wrapped, plain.substr(0, 64) + "\r\n" + plain.substr(64));

  // 48 bytes make exactly 64 characters: a full last line gets no break after it.
  EXPECT_EQ(base64Encode(std::string(48, 'x'), Base64Wrap::Crlf64).find('\r'), std::string::npos);
  const std::string threeLines = base64Encode(std::string(100, 'x'), Base64Wrap::Crlf64);
  // 100 bytes make 34 groups of four, 136 characters, in lines of 64, 64 and 8. The two breaks add
  // four, and the second starts at 64 + 2 + 64 = 130.
  EXPECT_EQ(threeLines.size(), 136u + 2 * 2);
  EXPECT_EQ(threeLines.substr(64, 2), "\r\n");
  EXPECT_EQ(threeLines.substr(130, 2), "\r\n");

  // Strict decoding refuses the line breaks; lenient decoding reads through them.
  EXPECT_FALSE(base64Decode(wrapped).has_value());
  const auto lenient = base64Decode(wrapped, Base64Decoding::IgnoreLineBreaks);
  ASSERT_TRUE(lenient.has_value());
  EXPECT_EQ(lenient.value(), bytes);
}

TEST(Base64, StrictDecodingRefusesAnythingButPaddedBase64) {
  const char* const invalid[] = {
      "Zm9v\nYmFy",  // line break
      " Zm9v",       // white space
      "Zm9v!",       // character outside the alphabet
      "Zm9-",        // URL-safe character
      "Zg",          // missing padding
      "Zg=",         // short padding
      "Zg===",       // too much padding
      "Z===",        // padding cannot hold a byte
      "Zg==Zg==",    // padding in the middle
      "Z",           // one character
      "====",
  };
  for (const char* text : invalid) {
    const auto decoded = base64Decode(text);
    ASSERT_FALSE(decoded.has_value()) << text;
    // The ASSERT above must come first, as a result holding a value has no error to read.
    EXPECT_EQ(decoded.error().code, static_cast<int>(CryptoErrorCode::InvalidInput));
  }
}

TEST(Base64, LenientDecodingSkipsWhiteSpaceAndMissingPaddingOnly) {
  EXPECT_EQ(base64Decode("Zm9v\r\nYmE", Base64Decoding::IgnoreLineBreaks).value(), "fooba");
  EXPECT_EQ(base64Decode(" Zm 9v\tYg==\n", Base64Decoding::IgnoreLineBreaks).value(), "foob");
  EXPECT_FALSE(base64Decode("Zm9v!", Base64Decoding::IgnoreLineBreaks).has_value());
  // Five characters leave one over after the first group, and its six bits cannot hold a byte.
  EXPECT_FALSE(base64Decode("Zm9vY", Base64Decoding::IgnoreLineBreaks).has_value());
}

TEST(Base64, RoundTripsEveryByteValueAndLargeInput) {
  std::string all;
  // The counter is an int because an unsigned char would wrap before reaching 256.
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  EXPECT_EQ(base64Decode(base64Encode(all)).value(), all);

  // Larger than one internal chunk, and not a multiple of three.
  std::string large(3 * 1024 * 1024 + 1, '\0');
  // The pattern repeats every 251 bytes, which does not line up with power-of-two sizes, so a
  // chunk that was swapped or repeated would show.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 % 251);
  const std::string text = base64Encode(large);
  // Rounds up to whole groups of three: 3145729 bytes make 1048577 groups, so 4194308 characters.
  EXPECT_EQ(text.size(), (large.size() + 2) / 3 * 4);
  EXPECT_EQ(base64Decode(text).value(), large);
}

}  // namespace
}  // namespace platform
