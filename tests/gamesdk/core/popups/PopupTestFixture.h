#ifndef TESTS_GAMESDK_CORE_POPUPS_POPUPTESTFIXTURE_H_
#define TESTS_GAMESDK_CORE_POPUPS_POPUPTESTFIXTURE_H_
// The world of the core pop-ups' tests: a UI harness (manual clock, a
// screen of a chosen size and orientation, a key window with a root view),
// the game's bundle with ZRJHPLIST.plist, and a fresh URL opener. Server
// tests also run the stand-in servers on loopback with this folder's
// scenario loaded.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/lib/DevServerFixture.h"
#include "platform/testing/UITest.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "tests/gamesdk/core/CoreTestEnvironment.h"

namespace gamesdk::testing {

class PopupTest : public platform::testing::UITest {
 protected:
  explicit PopupTest(
      const platform::testing::ScreenSetup& screen = platform::testing::ScreenSetup::landscape());
  ~PopupTest() override;

  CoreTestEnvironment& environment() { return environment_; }
  // True when `view` hangs in the key window's tree.
  bool isOnScreen(const platform::View& view) const;
  // The addresses handed to the URL opener, in order.
  std::vector<std::string> openRequests() const;
  // Taps the screen point that shows the point of `view`.
  void tapInView(const platform::View& view, platform::Point point);

 private:
  CoreTestEnvironment environment_;
};

class PopupServerTest : public PopupTest {
 protected:
  using PopupTest::PopupTest;

  void SetUp() override;
  void TearDown() override;

  devserver::DevServerFixture& devServer() { return devServer_; }
  // Runs the main queue until `done` (real time, at most `limit`).
  bool waitUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(10));

 private:
  devserver::DevServerFixture devServer_;
};

// Where pictures for a reviewer go (created on first use).
std::string artifactPath(const std::string& fileName);

}  // namespace gamesdk::testing

#endif  // TESTS_GAMESDK_CORE_POPUPS_POPUPTESTFIXTURE_H_
