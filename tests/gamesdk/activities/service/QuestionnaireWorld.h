/*
 * Tests derive from the fixture, pass it a screen and script server replies through scenario().
 * SetUp starts the server, fills a temporary folder, makes that the main bundle and then
 * initialises the SDK singleton; a subclass with its own SetUp has to call this one first. During
 * a test, waitForRequests runs the main queue until the server's journal shows the request, and
 * settleReplies lets the answers reach the views. TearDown stops the server and deletes the
 * folder.
 */
#ifndef TESTS_GAMESDK_ACTIVITIES_SERVICE_QUESTIONNAIREWORLD_H_
#define TESTS_GAMESDK_ACTIVITIES_SERVICE_QUESTIONNAIREWORLD_H_
// A UI world of a given screen with the stand-in servers, a game bundle
// whose game id is "101996" (its pictures taken from the built bundle), a
// recording HUD and the role of the activity tests, for the questionnaire
// page and its invitation.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/common/testing/RecordingHudPresenter.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/testing/UITest.h"
#include "tests/support/SettleLimit.h"
#include "tests/support/StandInRole.h"

namespace gamesdk::questionnaire_testing {

using namespace std::chrono_literals;

// The text form of the game_id number that SetUp writes to the property list; the two have to stay
// equal.
inline constexpr const char* kQuestionGameId = "101996";
inline constexpr const char* kQuestionFacadePlatformId = "3";

inline ZRJSuperRoleModel questionRole() {
  return test_support::standInRole();
}

class QuestionnaireWorld : public platform::testing::UITest {
 protected:
  explicit QuestionnaireWorld(const platform::testing::ScreenSetup& screen) : UITest(screen) {}

  void SetUp() override {
    auto started = devServer_.start();
    // A fatal failure in SetUp skips the test body, but TearDown still runs.
    ASSERT_TRUE(started.has_value()) << started.error().message;
    // The process id keeps test programs running side by side out of each other's folder. A folder
    // left by an earlier process with the same id is removed before use.
    bundle_ = std::filesystem::temp_directory_path() /
              ("gamesdk-questionnaire-" + std::to_string(::getpid()));
    std::filesystem::remove_all(bundle_);
    std::filesystem::create_directories(bundle_);
    ASSERT_TRUE(platform::writePropertyList(bundle_ / "ZRJHPLIST.plist",
                                            platform::Json{{"game_id", 101996}})
                    .has_value());
    std::error_code linked;
    std::filesystem::create_directory_symlink(
        std::filesystem::path(GAMEHOST_BUNDLE_DIR) / "ZRDAXSDK.bundle", bundle_ / "ZRDAXSDK.bundle",
        linked);
    ASSERT_FALSE(linked) << linked.message();
    platform::Bundle::setMainBundle(bundle_);
    setHudPresenter(hud_);
    ZRPropsSDK::sharedInstance().props_initDatasWithDevicesInfo("device-1",
                                                                kQuestionFacadePlatformId);
  }

  void TearDown() override {
    devServer_.stop();
    std::error_code ignored;
    // The pictures are a symbolic link, so this deletes the link and leaves the built bundle
    // alone. The error code overload keeps a failed deletion from throwing.
    std::filesystem::remove_all(bundle_, ignored);
  }

  devserver::Scenario& scenario() { return devServer_.scenario(); }
  devserver::Journal& journal() { return devServer_.journal(); }
  RecordingHudPresenter& hud() { return *hud_; }

  size_t requestsTo(std::string_view path) { return journal().withPath("operations", path).size(); }
  // Runs the main queue until `path` has been asked `count` times, then lets
  // the replies and their hops run.
  bool waitForRequests(std::string_view path, size_t count = 1) {
    // The count is the total in the journal, not the number since this call, so a caller making
    // repeated requests must add what is already there. After 10 seconds the wait gives up and
    // returns false.
    const bool seen = platform::mainQueue()->runUntil([&] { return requestsTo(path) >= count; },
                                                      platform::Duration(10s));
    settleReplies();
    return seen;
  }
  void settleReplies() {
    platform::mainQueue()->runUntilQuiet(::test_support::kSettleLimit);
    driver().settle();
  }

 private:
  devserver::DevServerFixture devServer_;
  std::filesystem::path bundle_;
  // Shared with the SDK through setHudPresenter, so hud() reads the messages recorded by that same
  // object.
  std::shared_ptr<RecordingHudPresenter> hud_ = std::make_shared<RecordingHudPresenter>();
};

}  // namespace gamesdk::questionnaire_testing

#endif  // TESTS_GAMESDK_ACTIVITIES_SERVICE_QUESTIONNAIREWORLD_H_
