#ifndef TESTS_CHANNEL_CHANNELTESTSETTINGS_H_
#define TESTS_CHANNEL_CHANNELTESTSETTINGS_H_
// Deployment settings for channel tests that run without the stand-in
// servers: the demo scramble table and a channel base address, installed
// into the test's application context.
#include <string>
#include <vector>

#include "platform/values/Json.h"

namespace channel::testing {

// The demo deployment's ChannelScrambleTable entries.
std::vector<std::string> demoScrambleEntries();
// The values installed by installChannelSettings.
platform::Json channelSettingsValues();
// Installs channelSettingsValues() with `extra` members merged over them.
void installChannelSettings(const platform::Json& extra);
void installChannelSettings();

}  // namespace channel::testing

#endif  // TESTS_CHANNEL_CHANNELTESTSETTINGS_H_
