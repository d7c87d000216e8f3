#include "platform/crypto/TripleDesCbc.h"

#include <gtest/gtest.h>

#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoErrorCode.h"

namespace platform {
namespace {

// Only the first 24 bytes of the key text and 8 of the vector text count.
constexpr char kKeyText[] = "123456789012345678901234-ignored";
constexpr char kVectorText[] = "01234567-ignored";

TripleDesCbc makeCipher() {
  auto cipher = TripleDesCbc::create(kKeyText, kVectorText);
  EXPECT_TRUE(cipher.has_value());
  return std::move(cipher).value();
}

std::string base64Of(const Expected<std::string>& bytes) {
  EXPECT_TRUE(bytes.has_value());
  return bytes.has_value() ? base64Encode(bytes.value()) : std::string();
}

struct KnownCase {
  const char* plain;
  const char* cipherBase64;
};

// Computed independently with the OpenSSL command line, e.g.
//   K=$(printf '123456789012345678901234' | xxd -p)
//   printf '{"uid":"10001","amount":"6.00"}' |
//     openssl enc -des-ede3-cbc -K $K -iv 3031323334353637 | base64 -w0
constexpr KnownCase kKnownCases[] = {
    {R"({"uid":"10001","amount":"6.00"})", "Kxe3veepqpsTHGSZQVHFDbQx1JTyL50LYawmIFCrK8c="},
    {"", "jI/FnYa9L70="},                      // a whole block of padding
    {"12345678", "iSOPXvY5mKLquZjw52eV1w=="},  // one block plus a padding block
};

TEST(TripleDesCbc, MatchesOpenSslCommandLine) {
  const TripleDesCbc cipher = makeCipher();
  for (const auto& c : kKnownCases) {
    EXPECT_EQ(base64Of(cipher.encrypt(c.plain)), c.cipherBase64) << c.plain;
    const auto plain = cipher.decrypt(base64Decode(c.cipherBase64).value());
    ASSERT_TRUE(plain.has_value()) << c.plain;
    EXPECT_EQ(plain.value(), c.plain);
  }
}

TEST(TripleDesCbc, RoundTripsEveryLengthAroundBlockEdges) {
  const TripleDesCbc cipher = makeCipher();
  using namespace std::string_literals;
  const std::string source = "账号 token=1\0binary\xff\xfe tail of some length"s;
  for (std::size_t length = 0; length <= source.size(); ++length) {
    const std::string plain = source.substr(0, length);
    const auto encrypted = cipher.encrypt(plain);
    ASSERT_TRUE(encrypted.has_value());
    EXPECT_EQ(encrypted.value().size(), (length / 8 + 1) * 8);
    const auto decrypted = cipher.decrypt(encrypted.value());
    ASSERT_TRUE(decrypted.has_value()) << length;
    EXPECT_EQ(decrypted.value(), plain);
  }
}

TEST(TripleDesCbc, RefusesKeyOrVectorTextThatIsTooShort) {
  const auto shortKey = TripleDesCbc::create("12345678901234567890123", kVectorText);
  ASSERT_FALSE(shortKey.has_value());
  EXPECT_EQ(shortKey.error().code, static_cast<int>(CryptoErrorCode::InvalidKey));

  const auto shortVector = TripleDesCbc::create(kKeyText, "0123456");
  ASSERT_FALSE(shortVector.has_value());
  EXPECT_EQ(shortVector.error().code, static_cast<int>(CryptoErrorCode::InvalidKey));

  EXPECT_FALSE(TripleDesCbc::create("", "").has_value());
}

TEST(TripleDesCbc, DecryptAnswersAnErrorForMalformedCipherText) {
  const TripleDesCbc cipher = makeCipher();
  const std::string valid = cipher.encrypt("0123456789").value();  // two blocks

  // CBC's first block depends on nothing after it: cutting a two-block text
  // after "ABCDEFG\x09" leaves a final block whose padding byte (9) is impossible.
  const std::string badPadding = cipher.encrypt("ABCDEFG\x09").value().substr(0, 8);

  const std::string cases[] = {
      "",                   // nothing at all
      valid.substr(0, 15),  // not whole blocks
      valid + "x",          // not whole blocks
      badPadding,           // invalid PKCS#7
  };
  for (const auto& cipherText : cases) {
    const auto plain = cipher.decrypt(cipherText);
    ASSERT_FALSE(plain.has_value()) << cipherText.size();
    EXPECT_EQ(plain.error().code, static_cast<int>(CryptoErrorCode::InvalidInput));
    EXPECT_FALSE(plain.error().message.empty());
  }
}

}  // namespace
}  // namespace platform
