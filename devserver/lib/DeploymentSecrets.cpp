/*
 * Carries one set of shared secrets between the demo constants, the app's settings and the JSON of
 * a settings file. fromSettings() and writeTo() use the same seven setting names, so a new secret
 * needs a line in both as well as in demo().
 */
#include "devserver/lib/DeploymentSecrets.h"

#include <nlohmann/json.hpp>

#include "devserver/lib/DemoDeployment.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"

namespace devserver {

namespace keys = platform::settings_keys;

DeploymentSecrets DeploymentSecrets::demo() {
  // Filled by position, so the order must follow the struct's fields; two swapped strings would
  // still compile.
  return {std::string(demo::kSdkSigningKey),
          std::string(demo::kOperationsSigningKey),
          std::string(demo::kCryptKey),
          std::string(demo::kCryptIV),
          demo::scrambleTable(),
          std::string(demo::kChannelWebAppKey),
          std::string(demo::kChannelWebViewArgumentKey)};
}

platform::Expected<DeploymentSecrets> DeploymentSecrets::fromSettings(
    const platform::Settings& settings) {
  DeploymentSecrets secrets;
  // Pairs a setting's name with the field it fills, so the four required texts share one loop and
  // one error path.
  struct Text {
    std::string_view key;
    std::string* target;
  };
  for (const auto& [key, target] :
       {Text{keys::SDKSigningKey, &secrets.sdkSigningKey},
        Text{keys::OperationsSigningKey, &secrets.operationsSigningKey},
        Text{keys::CryptKey, &secrets.cryptKey}, Text{keys::CryptIV, &secrets.cryptIV}}) {
    auto value = settings.require(key);
    // The first failure in list order ends the read, and the partly filled local is dropped.
    if (!value.has_value()) return platform::unexpected(std::move(value).error());
    *target = std::move(value).value();
  }
  auto table = settings.requireStringArray(keys::ChannelScrambleTable);
  if (!table.has_value()) return platform::unexpected(std::move(table).error());
  secrets.scrambleTable = std::move(table).value();
  // The two web keys may be absent and then become empty, which is no error here.
  secrets.channelWebAppKey = settings.string(keys::ChannelWebAppKey).value_or("");
  secrets.channelWebViewArgumentKey = settings.string(keys::ChannelWebViewArgumentKey).value_or("");
  return secrets;
}

// Sets only these seven entries and leaves others in the object alone; an absent web key is
// written as an empty text.
void DeploymentSecrets::writeTo(platform::Json& settingsValues) const {
  settingsValues[std::string(keys::SDKSigningKey)] = sdkSigningKey;
  settingsValues[std::string(keys::OperationsSigningKey)] = operationsSigningKey;
  settingsValues[std::string(keys::CryptKey)] = cryptKey;
  settingsValues[std::string(keys::CryptIV)] = cryptIV;
  settingsValues[std::string(keys::ChannelScrambleTable)] = scrambleTable;
  settingsValues[std::string(keys::ChannelWebAppKey)] = channelWebAppKey;
  settingsValues[std::string(keys::ChannelWebViewArgumentKey)] = channelWebViewArgumentKey;
}

}  // namespace devserver
