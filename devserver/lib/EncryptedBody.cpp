/*
 * Turns JSON parameters into an encrypted text body and back. decrypt() peels one layer at a time,
 * Base64, cipher, JSON text, JSON object, and stops at the first that fails with that layer's own
 * error code; encrypt() applies the layers in the opposite order. Both use the cipher that
 * create() built from the key and vector.
 */
#include "devserver/lib/EncryptedBody.h"

#include <nlohmann/json.hpp>

#include "devserver/lib/WireError.h"
#include "platform/crypto/Base64.h"
#include "platform/values/JsonText.h"

namespace devserver {
namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

}  // namespace

platform::Expected<EncryptedBody> EncryptedBody::create(std::string_view cryptKey,
                                                        std::string_view cryptIV) {
  auto cipher = platform::TripleDesCbc::create(cryptKey, cryptIV);
  if (!cipher.has_value())
    return wireFailure(WireErrorCode::BadConfiguration, "CryptKey or CryptIV is unusable");
  return EncryptedBody(std::move(cipher).value());
}

platform::Expected<platform::Json> EncryptedBody::decrypt(std::string_view body) const {
  auto cipherBytes = platform::base64Decode(trimmed(body));
  // Text that decodes to no bytes counts as NotBase64 too and does not reach the cipher.
  if (!cipherBytes.has_value() || cipherBytes->empty())
    return wireFailure(WireErrorCode::NotBase64, "encrypted body is not Base64");
  auto plain = cipher_.decrypt(*cipherBytes);
  if (!plain.has_value())
    return wireFailure(WireErrorCode::NotDecryptable, "encrypted body does not decrypt");
  auto json = platform::parseJson(*plain);
  if (!json.has_value())
    return wireFailure(WireErrorCode::NotJson,
                       "decrypted body is not JSON: " + json.error().message);
  if (!json->is_object())
    return wireFailure(WireErrorCode::NotAnObject, "decrypted body is not a JSON object");
  return std::move(json).value();
}

platform::Expected<std::string> EncryptedBody::encrypt(const platform::Json& parameters) const {
  // The replace handler writes U+FFFD for invalid UTF-8, where the default handler would throw.
  const std::string text = parameters.dump(4, ' ', false, platform::Json::error_handler_t::replace);
  auto cipherBytes = cipher_.encrypt(text);
  if (!cipherBytes.has_value())
    return wireFailure(WireErrorCode::NotEncodable,
                       "cannot encrypt: " + cipherBytes.error().message);
  return platform::base64Encode(*cipherBytes);
}

}  // namespace devserver
