#include "tests/channel/ChannelServerTest.h"

#include <nlohmann/json.hpp>

#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Settings.h"
#include "tests/support/SettleLimit.h"

namespace channel::testing {

using namespace std::chrono_literals;

devserver::DevServerFixtureOptions ChannelServerTest::devServerOptions() const {
  devserver::DevServerFixtureOptions options;
  options.loadDemoScenario = true;
  return options;
}

void ChannelServerTest::SetUp() {
  platform::mainQueue()->bindToCurrentThread();
  DevServerTest::SetUp();
}

bool ChannelServerTest::runUntil(const std::function<bool()>& done) {
  return platform::mainQueue()->runUntil(done, 10s);
}

void ChannelServerTest::settle() {
  platform::mainQueue()->runUntilQuiet(::test_support::kSettleLimit);
}

void ChannelServerTest::addSettings(const platform::Json& extra) {
  platform::Json values = devServer().servers().settingsValues();
  // A key found in both takes its whole value from `extra`; nested objects are not merged.
  for (auto it = extra.begin(); it != extra.end(); ++it) values[it.key()] = it.value();
  platform::Settings::install(platform::Settings(values));
}

}  // namespace channel::testing
