/*
 * Gives the pop-up tests their common tools. Whether a view is on screen is read from the key
 * window's tree, and taps reach the app as screen points through the UI driver. The server variant
 * starts its servers before each test and stops them afterwards.
 */
#include "tests/gamesdk/core/popups/PopupTestFixture.h"

#include <filesystem>

#include "devserver/lib/Scenario.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/URLOpener.h"
#include "platform/testing/UIDriver.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace gamesdk::testing {

PopupTest::PopupTest(const platform::testing::ScreenSetup& screen)
    : UITest(screen), environment_(defaultCoreTestOptions()) {}

PopupTest::~PopupTest() = default;

bool PopupTest::isOnScreen(const platform::View& view) const {
  return view.isDescendantOf(window().get());
}

std::vector<std::string> PopupTest::openRequests() const {
  std::vector<std::string> urls;
  for (const auto& record : platform::URLOpener::shared().records()) urls.push_back(record.url);
  return urls;
}

void PopupTest::tapInView(const platform::View& view, platform::Point point) {
  driver().tapAt(platform::testing::UIDriver::toScreen(view, point));
}

void PopupServerTest::SetUp() {
  // The servers must run before the scenario is loaded into them. A fatal failure in SetUp keeps
  // the test body from running.
  auto started = devServer_.start();
  ASSERT_TRUE(started.has_value()) << started.error().message;
  auto loaded = devServer_.scenario().loadFile(POPUPS_SCENARIO_FILE);
  ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
}

void PopupServerTest::TearDown() {
  devServer_.stop();
}

bool PopupServerTest::waitUntil(const std::function<bool()>& done,
                                std::chrono::milliseconds limit) {
  return platform::mainQueue()->runUntil(done, limit);
}

std::string artifactPath(const std::string& fileName) {
  const std::filesystem::path folder(POPUPS_ARTIFACT_DIR);
  // Does nothing when the folder already exists, so callers need no order among themselves.
  std::filesystem::create_directories(folder);
  return (folder / fileName).string();
}

}  // namespace gamesdk::testing
