#ifndef TESTS_CHANNEL_FACADE_CHANNELWORLD_H_
#define TESTS_CHANNEL_FACADE_CHANNELWORLD_H_
// The world of the channel SDK's tests: a fresh application context on a
// screen of the test's choice with a key window (UIHarness, manual clock),
// the stand-in servers with the demo scenario over loopback, a main
// bundle with the demo VL.plist and the built channel pictures, and the
// channel SDK installed behind the facade.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "channel/facade/VorlinChannel.h"
#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "platform/dispatch/Clock.h"
#include "platform/testing/UIHarness.h"
#include "platform/ui/View.h"
#include "platform/values/Json.h"
#include "tests/channel/ChannelTestBundle.h"
#include "tests/support/SettleLimit.h"

namespace channel::testing {

class ChannelWorldTest : public ::testing::Test {
 protected:
  explicit ChannelWorldTest(
      const platform::testing::ScreenSetup& screen = platform::testing::ScreenSetup::landscape());
  ~ChannelWorldTest() override;

  void SetUp() override;
  void TearDown() override;

  platform::testing::UIHarness& ui() { return ui_; }
  platform::testing::UIDriver& driver() { return ui_.driver(); }
  VorlinChannel& sdk() { return *sdk_; }
  ChannelTestBundle& bundle() { return *bundle_; }
  devserver::Scenario& scenario() { return devServer_.scenario(); }
  devserver::Journal& journal() { return devServer_.journal(); }

  // Runs the main queue until `done` (real time, ten seconds at most).
  bool waitUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(10));
  // Runs the main queue until every request sent has been answered and what
  // the answers started has run ("nothing comes" is proven by then), at most
  // `limit`; a request held unanswered on purpose keeps it waiting that long.
  void settleNetwork(platform::Duration limit = ::test_support::kSettleLimit);
  // The channel requests to `path` (after "/sdkapicoupon2/").
  std::vector<devserver::JournalEntry> requests(const std::string& path);
  bool waitForRequests(const std::string& path, std::size_t count);
  void replyWith(const std::string& path, const platform::Json& json);
  void replyWith(const std::string& path, devserver::Reply reply);
  // Merges `extra` over the installed settings.
  void addSettings(const platform::Json& extra);
  void advanceSeconds(double seconds);

  // Writes the screen's picture to artifacts/channel-facade/<name>.png,
  // after checking that `shown` is drawn and each text is on screen (within
  // a longer text).
  void snapshot(const std::string& name, const platform::View& shown,
                std::initializer_list<std::string> texts = {});

 private:
  platform::testing::UIHarness ui_;
  devserver::DevServerFixture devServer_;
  std::unique_ptr<ChannelTestBundle> bundle_;
  std::shared_ptr<VorlinChannel> sdk_;
};

}  // namespace channel::testing

#endif  // TESTS_CHANNEL_FACADE_CHANNELWORLD_H_
