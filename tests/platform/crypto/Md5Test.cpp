/*
 * Checks md5Hex and md5Digest against known answers. A table of inputs and lower-case hex digests
 * drives md5Hex; the other tests pin down that md5Digest returns raw bytes and that input is
 * hashed by its length, not as a C string.
 */
#include "platform/crypto/Md5.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct Md5Case {
  const char* input;
  const char* hex;
};

// The test suite of RFC 1321, appendix A.5.
constexpr Md5Case kRfc1321Suite[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Md5, MatchesTheRfc1321Suite) {
  for (const auto& c : kRfc1321Suite) {
    EXPECT_EQ(md5Hex(c.input), c.hex) << "input: \"" << c.input << '"';
  }
}

TEST(Md5, DigestIsTheRawSixteenBytesOfTheHex) {
  const std::string digest = md5Digest("abc");
  ASSERT_EQ(digest.size(), 16u);
  // The hex of "abc" starts with 90 and ends with 72. Without the cast, 0x90 held in a signed char
  // would compare as a negative number.
  EXPECT_EQ(static_cast<unsigned char>(digest[0]), 0x90);
  EXPECT_EQ(static_cast<unsigned char>(digest[15]), 0x72);
}

TEST(Md5, HashesBytesNotText) {
  // Embedded NUL and UTF-8 go in as bytes. printf 'a\0b' | md5sum
  EXPECT_EQ(md5Hex(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
  // printf '中文' | md5sum
  EXPECT_EQ(md5Hex("中文"), "a7bac2239fcdcb3a067903d8077c4a07");
}

}  // namespace
}  // namespace platform
