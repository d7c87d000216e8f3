/*
 * Gives each channel test its surroundings and takes them down again. SetUp works in dependency
 * order: dev servers first, then the bundle with its pictures, then the channel behind the
 * VorlinSDK facade and the floating button. Tests script answers through the scenario, drive the
 * facade, and read the journal to see what was sent. The waits pump the main queue, so
 * asynchronous results show up only after one of them has run.
 */
#include "tests/channel/facade/ChannelWorld.h"

#include <nlohmann/json.hpp>

#include "channel/VorlinSDK.h"
#include "channel/helperbutton/FloatingButtonSeam.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Settings.h"
#include "platform/testing/ScreenExpectations.h"

namespace channel::testing {

ChannelWorldTest::ChannelWorldTest(const platform::testing::ScreenSetup& screen) : ui_(screen) {}

ChannelWorldTest::~ChannelWorldTest() = default;

void ChannelWorldTest::SetUp() {
  devserver::DevServerFixtureOptions options;
  options.loadDemoScenario = true;
  auto started = devServer_.start(options);
  // A fatal failure here ends SetUp and GoogleTest skips the test body, but TearDown still runs,
  // with bundle_ and sdk_ still null.
  ASSERT_TRUE(started.has_value()) << started.error().message;
  bundle_ = std::make_unique<ChannelTestBundle>(DataFolder::Keep);
  std::filesystem::create_directory_symlink(
      std::filesystem::path(GAMEHOST_BUNDLE_DIR) / "VLSDK.bundle",
      bundle_->bundleFolder() / "VLSDK.bundle");
  sdk_ = std::make_shared<VorlinChannel>();
  VorlinSDK::installImplementation(sdk_);
  installFloatingButton();
}

void ChannelWorldTest::TearDown() {
  // Only the facade lets go here; sdk_ still owns the channel, so it outlives the settling below.
  VorlinSDK::installImplementation(nullptr);
  // Replies still on their way land before the servers go; a request held
  // unanswered on purpose is cut by the stop (this is no verdict).
  settleNetwork(std::chrono::milliseconds(300));
  bundle_.reset();
  devServer_.stop();
}

bool ChannelWorldTest::waitUntil(const std::function<bool()>& done,
                                 std::chrono::milliseconds limit) {
  // The stand-ins' journal fills on their threads, which wake nothing here
  // (a request held unanswered queues no reply).
  const bool met = platform::mainQueue()->runUntil(done, limit);
  driver().settle();
  return met;
}

void ChannelWorldTest::settleNetwork(platform::Duration limit) {
  platform::mainQueue()->runUntilQuiet(limit);
  driver().settle();
}

std::vector<devserver::JournalEntry> ChannelWorldTest::requests(const std::string& path) {
  return journal().withPath("channel", "/sdkapicoupon2/" + path);
}

bool ChannelWorldTest::waitForRequests(const std::string& path, std::size_t count) {
  // The journal is cumulative: after one request to a path, waiting for the next one takes a count
  // of 2, as a count of 1 is met at once.
  return waitUntil([&] { return requests(path).size() >= count; });
}

void ChannelWorldTest::replyWith(const std::string& path, const platform::Json& json) {
  scenario().on("channel", "POST", "/sdkapicoupon2/" + path).replyJson(json);
}

void ChannelWorldTest::replyWith(const std::string& path, devserver::Reply reply) {
  scenario().on("channel", "POST", "/sdkapicoupon2/" + path).reply(std::move(reply));
}

void ChannelWorldTest::addSettings(const platform::Json& extra) {
  platform::Json values = devServer_.servers().settingsValues();
  // Only top-level keys are merged, so a nested object in `extra` replaces the old one whole. The
  // base is read from the servers on each call.
  for (auto it = extra.begin(); it != extra.end(); ++it) values[it.key()] = it.value();
  platform::Settings::install(platform::Settings(values));
}

void ChannelWorldTest::advanceSeconds(double seconds) {
  // The cast is explicit because fractional seconds do not convert implicitly to an integral
  // duration.
  ui_.advance(
      std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(seconds)));
}

void ChannelWorldTest::snapshot(const std::string& name, const platform::View& shown,
                                std::initializer_list<std::string> texts) {
  driver().settle();
  const std::filesystem::path folder(CHANNEL_FACADE_ARTIFACT_DIR);
  std::filesystem::create_directories(folder);
  platform::testing::writeCheckedPicture(driver(), folder / (name + ".png"), shown, texts);
}

}  // namespace channel::testing
