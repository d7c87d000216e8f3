/*
 * Builds a base set of settings, its scramble table taken from the demo deployment and the rest
 * fixed here, and installs it with a test's overrides on top. The base is built anew on each call,
 * so overrides from an earlier call are not part of the next set.
 */
#include "tests/channel/ChannelTestSettings.h"

#include <nlohmann/json.hpp>

#include "devserver/lib/DemoDeployment.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"

namespace channel::testing {

namespace keys = platform::settings_keys;

std::vector<std::string> demoScrambleEntries() {
  return devserver::demo::scrambleTable();
}

platform::Json channelSettingsValues() {
  platform::Json values = platform::Json::object();
  values[std::string(keys::ChannelServerBaseURL)] = "http://channel.example:8080/sdkapicoupon2/";
  values[std::string(keys::ChannelScrambleTable)] = demoScrambleEntries();
  values[std::string(keys::ChannelBoxPageURL)] = "http://channel.example:8080/box/";
  values[std::string(keys::ChannelWebAppKey)] = "demoWebKey12";
  values[std::string(keys::ChannelWebViewArgumentKey)] = "demoArgK9";
  return values;
}

void installChannelSettings(const platform::Json& extra) {
  platform::Json values = channelSettingsValues();
  // Overrides work on top-level keys: a list given for the scramble table replaces the demo list
  // whole.
  for (auto it = extra.begin(); it != extra.end(); ++it) values[it.key()] = it.value();
  platform::Settings::install(platform::Settings(values));
}

void installChannelSettings() {
  installChannelSettings(platform::Json::object());
}

}  // namespace channel::testing
