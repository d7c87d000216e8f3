/*
 * Checks that JSON parameters and plain text become a Triple DES body in Base64 that the receiving
 * side can read. The code under test takes its key and vector from the application settings, so
 * these are installed before each test encrypts anything. Results are then decrypted by other
 * means: the development server's own decoder, or the cipher used directly. The remaining tests
 * cover the two JSON layouts, the padded length and the error for a missing setting.
 */
#include "gamesdk/common/EncryptedJsonBody.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/lib/DemoDeployment.h"
#include "devserver/lib/EncryptedBody.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/TripleDesCbc.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/testing/ContextTest.h"

namespace gamesdk {
namespace {

using platform::Json;

// Each test installs its settings into a fresh application context.
class EncryptedJsonBodyTest : public platform::testing::ContextTest {
 protected:
  void SetUp() override {
    platform::Settings::install(platform::Settings(Json{
        {std::string(platform::settings_keys::CryptKey), std::string(devserver::demo::kCryptKey)},
        {std::string(platform::settings_keys::CryptIV), std::string(devserver::demo::kCryptIV)},
    }));
  }

  // The plain text of a body, decrypted independently of the code under test.
  static std::string plainText(const std::string& body) {
    // Must use the same key and vector that SetUp installs, or the text would not come back.
    auto cipher =
        platform::TripleDesCbc::create(devserver::demo::kCryptKey, devserver::demo::kCryptIV);
    auto bytes = platform::base64Decode(body);
    // A failed step is recorded but doesn't end the test; the text then falls back to an empty
    // string, which the callers' comparisons also reject.
    EXPECT_TRUE(bytes.has_value());
    auto plain = cipher->decrypt(bytes.value_or(""));
    EXPECT_TRUE(plain.has_value());
    return plain.value_or("");
  }
};

TEST_F(EncryptedJsonBodyTest, TheServerDecryptsWhatWasSent) {
  auto server =
      devserver::EncryptedBody::create(devserver::demo::kCryptKey, devserver::demo::kCryptIV);
  ASSERT_TRUE(server.has_value());
  // The non-ASCII name shows that UTF-8 text survives the round trip, and the number that its type
  // does.
  const Json params = {{"gameId", "101996"}, {"name", "龙傲天"}, {"level", 12}};
  for (const auto layout : {JsonLayout::Pretty, JsonLayout::Compact}) {
    auto body = encryptedJsonBody(params, layout);
    ASSERT_TRUE(body.has_value()) << body.error().message;
    EXPECT_EQ(body->find_first_of("\r\n"), std::string::npos);  // one line of Base64
    auto decrypted = server->decrypt(*body);
    ASSERT_TRUE(decrypted.has_value()) << decrypted.error().message;
    // Compares parsed values, so the white space of the pretty layout makes no difference.
    EXPECT_EQ(*decrypted, params);
  }
}

TEST_F(EncryptedJsonBodyTest, CoreLayoutIsIndentedServiceLayoutIsOneLine) {
  const Json params = {{"gameId", "101996"}};
  const std::string pretty = plainText(encryptedJsonBody(params, JsonLayout::Pretty).value_or(""));
  const std::string compact =
      plainText(encryptedJsonBody(params, JsonLayout::Compact).value_or(""));
  EXPECT_NE(pretty.find('\n'), std::string::npos);
  EXPECT_EQ(compact, R"({"gameId":"101996"})");
  // A default Json is null and would print as null; the body must hold an empty object instead.
  EXPECT_EQ(plainText(encryptedJsonBody(Json(), JsonLayout::Compact).value_or("")), "{}");
}

// Cipher bytes are the input brought up to the next multiple of 8, a whole
// block more when it already is one.
TEST_F(EncryptedJsonBodyTest, PaddingAddsUpToAWholeBlock) {
  for (const std::size_t length : {0u, 1u, 7u, 8u, 9u, 16u}) {
    auto body = encryptText(std::string(length, 'x'));
    ASSERT_TRUE(body.has_value());
    // Lengths 0, 1 and 7 give 8 bytes, 8 and 9 give 16, and 16 gives 24. The Base64 is decoded
    // first because its own length is larger.
    EXPECT_EQ(platform::base64Decode(*body).value_or("").size(), (length / 8 + 1) * 8) << length;
  }
}

TEST_F(EncryptedJsonBodyTest, MissingVectorIsAnErrorNamingTheSetting) {
  // Replaces the settings from SetUp with a set that has the key but no vector.
  platform::Settings::install(platform::Settings(Json{
      {std::string(platform::settings_keys::CryptKey), std::string(devserver::demo::kCryptKey)}}));
  auto body = encryptText("{}");
  ASSERT_FALSE(body.has_value());
  EXPECT_NE(body.error().message.find("CryptIV"), std::string::npos);
  // The message may name the missing setting but must not contain the key's value.
  EXPECT_EQ(body.error().message.find(devserver::demo::kCryptKey), std::string::npos);
}

}  // namespace
}  // namespace gamesdk
