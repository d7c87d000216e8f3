#ifndef TESTS_CHANNEL_CHANNELSERVERTEST_H_
#define TESTS_CHANNEL_CHANNELSERVERTEST_H_
// The fixture of channel tests against the stand-in servers: a fresh
// application context per test (the channel's singletons, settings, user
// defaults and keychain start new), the stand-ins with the demo scenario,
// and the main queue bound to the test's thread.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "devserver/lib/DevServerTest.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/values/Json.h"

namespace channel::testing {

class ChannelServerTest : public devserver::DevServerTest {
 protected:
  devserver::DevServerFixtureOptions devServerOptions() const override;
  void SetUp() override;

  // Runs the main queue until `done` or ten seconds of real time.
  bool runUntil(const std::function<bool()>& done);
  // Runs the main queue until the journal holds `count` channel entries,
  // then a little longer so their replies arrive.
  void settle();
  // Merges `extra` over the installed settings.
  void addSettings(const platform::Json& extra);

 private:
  platform::ScopedApplicationContext context_;
};

}  // namespace channel::testing

#endif  // TESTS_CHANNEL_CHANNELSERVERTEST_H_
