/*
 * Signs a request form: the key is looked up, the named fields are read as text, and their MD5
 * with a fresh random text and the key is added to the form.
 */
#include "gamesdk/common/SignedForm.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/crypto/Md5.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/values/TextOf.h"

namespace gamesdk {

// The lower bound of 10000 keeps the text at five digits without padding.
std::string signRandomText() {
  return std::to_string(platform::secureRandomInRange(10000, 99999));
}

std::string signOf(std::span<const std::string> values, std::string_view random,
                   std::string_view signingKey) {
  std::string source;
  for (const auto& value : values) source += value;
  source += random;
  source += signingKey;
  return platform::md5Hex(source);
}

platform::Expected<std::string> signingKeyFor(SigningServer server) {
  const auto key = server == SigningServer::Sdk ? platform::settings_keys::SDKSigningKey
                                                : platform::settings_keys::OperationsSigningKey;
  return platform::Settings::shared().require(key);
}

platform::Expected<platform::Json> signedForm(platform::Json form,
                                              std::span<const std::string_view> signOrder,
                                              SigningServer server) {
  auto key = signingKeyFor(server);
  // Without a key the caller gets the settings error and no form, so nothing goes out unsigned.
  if (!key.has_value()) return platform::unexpected(std::move(key).error());
  if (!form.is_object()) form = platform::Json::object();

  std::vector<std::string> values;
  values.reserve(signOrder.size());
  // Order matters, as the texts are joined without separators: 5, an absent field and random 48213
  // give "5(null)48213" followed by the key.
  for (const auto name : signOrder) values.push_back(platform::textOfKey(form, name));

  const std::string random = signRandomText();
  form["random"] = random;
  form["sign"] = signOf(values, random, *key);
  return form;
}

}  // namespace gamesdk
