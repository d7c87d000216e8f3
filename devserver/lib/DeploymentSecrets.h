#ifndef DEVSERVER_LIB_DEPLOYMENTSECRETS_H_
#define DEVSERVER_LIB_DEPLOYMENTSECRETS_H_
// The secrets the app shares with the servers: two signing keys, the cipher
// key and vector of encrypted bodies, and the channel's scramble table. The
// stand-ins take them from the same settings the app reads.
#include <string>
#include <vector>

#include "platform/foundation/Forward.h"
#include "platform/values/Expected.h"
#include "platform/values/Json.h"

namespace devserver {

struct DeploymentSecrets {
  std::string sdkSigningKey;
  std::string operationsSigningKey;
  std::string cryptKey;
  std::string cryptIV;
  std::vector<std::string> scrambleTable;
  // The app key the channel's web pages are signed with (optional: empty
  // when the settings have none).
  std::string channelWebAppKey;
  // The channel's app key its web-view query helper signs with (optional:
  // empty when the settings have none).
  std::string channelWebViewArgumentKey;

  // The demo deployment's values (DemoDeployment.h).
  static DeploymentSecrets demo();
  // SDKSigningKey, OperationsSigningKey, CryptKey, CryptIV and
  // ChannelScrambleTable (a list of 64 one-character texts); an error names
  // the first key missing or of the wrong type.
  static platform::Expected<DeploymentSecrets> fromSettings(const platform::Settings& settings);

  // The seven keys with their values, for a Settings.plist.
  void writeTo(platform::Json& settingsValues) const;
};

}  // namespace devserver

#endif  // DEVSERVER_LIB_DEPLOYMENTSECRETS_H_
