/*
 * Checks that an encrypted request body can be opened into a JSON object and that each way of
 * failing has its own error code. A body is JSON text, encrypted with triple DES in CBC mode and
 * then written as Base64, so decrypting undoes these layers in reverse order. Test bodies are
 * mostly built from the crypto primitives, so a mistake shared by encrypt and decrypt cannot hide
 * itself.
 */
#include "devserver/lib/EncryptedBody.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/lib/DemoDeployment.h"
#include "devserver/lib/WireError.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/TripleDesCbc.h"

namespace devserver {
namespace {

using platform::Json;

EncryptedBody demoBody() {
  return EncryptedBody::create(demo::kCryptKey, demo::kCryptIV).value();
}

// What the app's client sends, built from the primitives directly.
std::string clientBody(std::string_view json) {
  const auto cipher = platform::TripleDesCbc::create(demo::kCryptKey, demo::kCryptIV).value();
  return platform::base64Encode(cipher.encrypt(json).value());
}

TEST(EncryptedBody, DecryptsWhatTheClientSends) {
  const auto body = demoBody();
  const std::string pretty = "{\n  \"gameId\": \"748\",\n  \"userName\": \"张三\"\n}";
  EXPECT_EQ(body.decrypt(clientBody(pretty)).value(),
            (Json{{"gameId", "748"}, {"userName", "张三"}}));
  // A line ending after the Base64 text is tolerated, and an empty object is a valid body.
  EXPECT_EQ(body.decrypt(clientBody("{}") + "\r\n").value(), Json::object());
  // The answers value is a string that looks like an array; it must come back as a string.
  const Json parameters = {{"themeId", "3"}, {"answers", "[\"A\"]"}};
  EXPECT_EQ(body.decrypt(body.encrypt(parameters).value()).value(), parameters);
}

TEST(EncryptedBody, NamesTheLayerThatFails) {
  const auto body = demoBody();
  const auto other = EncryptedBody::create("ffffffffffffffffffffffffffffffff", "00000000").value();
  struct Case {
    std::string text;
    WireErrorCode code;
  };
  // The cases go from the outermost layer inwards. Seven bytes are no whole number of 8-byte
  // cipher blocks, and text under another key fails at decryption too. The last two decrypt well,
  // but one is not JSON and the other is an array.
  const Case cases[] = {
      {"", WireErrorCode::NotBase64},
      {"gameId=748", WireErrorCode::NotBase64},
      {platform::base64Encode("1234567"), WireErrorCode::NotDecryptable},
      {other.encrypt(Json{{"a", "1"}}).value(), WireErrorCode::NotDecryptable},
      {clientBody("not json"), WireErrorCode::NotJson},
      {clientBody("[1,2]"), WireErrorCode::NotAnObject},
  };
  for (const auto& c : cases) {
    const auto decrypted = body.decrypt(c.text);
    ASSERT_FALSE(decrypted.has_value()) << c.text;
    EXPECT_EQ(decrypted.error().code, static_cast<int>(c.code)) << c.text;
  }
  // A key of the wrong length is refused at creation, before there is any body to decrypt.
  EXPECT_FALSE(EncryptedBody::create("short", "65614053").has_value());
}

}  // namespace
}  // namespace devserver
