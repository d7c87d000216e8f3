/*
 * Serializes parameters to JSON text, encrypts it and encodes the result as Base64. The key and
 * vector are fetched from the settings at each call, and the first step that fails ends the chain
 * with its error.
 */
#include "gamesdk/common/EncryptedJsonBody.h"

#include <nlohmann/json.hpp>

#include "platform/crypto/Base64.h"
#include "platform/crypto/TripleDesCbc.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"

namespace gamesdk {

platform::Expected<std::string> encryptText(std::string_view text) {
  const platform::Settings settings = platform::Settings::shared();
  auto key = settings.require(platform::settings_keys::CryptKey);
  if (!key.has_value()) return platform::unexpected(std::move(key).error());
  auto vector = settings.require(platform::settings_keys::CryptIV);
  if (!vector.has_value()) return platform::unexpected(std::move(vector).error());

  auto cipher = platform::TripleDesCbc::create(*key, *vector);
  // Keeps the cipher's error code but replaces its message with one that names the settings to
  // correct.
  if (!cipher.has_value()) {
    return platform::unexpected(cipher.error().code,
                                "Settings.plist: CryptKey or CryptIV is too short");
  }
  auto encrypted = cipher->encrypt(text);
  if (!encrypted.has_value()) return platform::unexpected(std::move(encrypted).error());
  return platform::base64Encode(*encrypted);
}

std::string bodyJsonText(const platform::Json& parameters, JsonLayout layout) {
  // The conditional yields a temporary, which the reference keeps alive to the end of the
  // function.
  const platform::Json& object = parameters.is_null() ? platform::Json::object() : parameters;
  // An indent of -1 makes the library write everything on one line.
  const int indent = layout == JsonLayout::Pretty ? 2 : -1;
  // Texts that are not valid UTF-8 are replaced rather than thrown.
  return object.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

platform::Expected<std::string> encryptedJsonBody(const platform::Json& parameters,
                                                  JsonLayout layout) {
  return encryptText(bodyJsonText(parameters, layout));
}

}  // namespace gamesdk
