#ifndef TESTS_GAMESDK_SERVICE_API_ACTIVITYAPITEST_H_
#define TESTS_GAMESDK_SERVICE_API_ACTIVITYAPITEST_H_
// A UI world with the stand-in servers, a game bundle whose game id is
// "101996", a recording HUD and a role whose every identifying field differs
// from its neighbours (superrole_id from role_id, game_id from the bundle's,
// platform_id from the facade's), so a swapped field shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/common/testing/RecordingHudPresenter.h"
#include "gamesdk/service/net/ZRJHNetworkManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/testing/UITest.h"
#include "tests/support/SettleLimit.h"
#include "tests/support/StandInRole.h"

namespace gamesdk::activity_testing {

using namespace std::chrono_literals;

inline constexpr const char* kBundleGameId = "101996";
inline constexpr const char* kFacadePlatformId = "3";

inline ZRJSuperRoleModel testRole() {
  return test_support::standInRole();
}

// One request's end: what reached which callback, on which queue.
class CallRecord {
 public:
  void record(std::string what) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(what));
    onSessionQueue_.push_back(ZRJHNetworkManager::sessionQueue()->isCurrent());
    onMain_.push_back(platform::isMainThread());
    platform::mainQueue()->async([] {});  // wakes a waiting runUntil
  }
  std::vector<std::string> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::vector<bool> onSessionQueue() const {
    std::lock_guard lock(mutex_);
    return onSessionQueue_;
  }
  std::vector<bool> onMain() const {
    std::lock_guard lock(mutex_);
    return onMain_;
  }
  size_t size() const {
    std::lock_guard lock(mutex_);
    return calls_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  std::vector<bool> onSessionQueue_;
  std::vector<bool> onMain_;
};

class ActivityApiTest : public platform::testing::UITest {
 protected:
  void SetUp() override {
    auto started = devServer_.start();
    ASSERT_TRUE(started.has_value()) << started.error().message;
    bundle_ = std::filesystem::temp_directory_path() /
              ("gamesdk-activity-api-" + std::to_string(::getpid()));
    std::filesystem::create_directories(bundle_);
    ASSERT_TRUE(platform::writePropertyList(bundle_ / "ZRJHPLIST.plist",
                                            platform::Json{{"game_id", 101996}})
                    .has_value());
    platform::Bundle::setMainBundle(bundle_);
    setHudPresenter(hud_);
    ZRPropsSDK::sharedInstance().props_initDatasWithDevicesInfo("device-1", kFacadePlatformId);
  }

  void TearDown() override {
    devServer_.stop();
    std::error_code ignored;
    std::filesystem::remove_all(bundle_, ignored);
  }

  devserver::DevServerFixture& devServer() { return devServer_; }
  devserver::Scenario& scenario() { return devServer_.scenario(); }
  devserver::Journal& journal() { return devServer_.journal(); }
  RecordingHudPresenter& hud() { return *hud_; }

  // Runs the main queue until `record` holds `count` calls.
  bool waitForCalls(const CallRecord& record, size_t count,
                    platform::Duration limit = ::test_support::kSettleLimit) {
    return platform::mainQueue()->runUntil([&] { return record.size() >= count; }, limit);
  }
  // Runs the main queue until the journal holds a request to `path`, then a
  // little longer so that a reply's callbacks and hops have run.
  bool waitForRequest(std::string_view path,
                      platform::Duration limit = ::test_support::kSettleLimit) {
    const bool seen = platform::mainQueue()->runUntil(
        [&] { return !journal().withPath("operations", path).empty(); }, limit);
    settleReplies();
    return seen;
  }
  // Lets replies in flight reach their callbacks (real time: the transport
  // runs on its own thread), then drains the main queue.
  void settleReplies() {
    platform::mainQueue()->runUntilQuiet(::test_support::kSettleLimit);
    driver().settle();
  }

 private:
  devserver::DevServerFixture devServer_;
  std::filesystem::path bundle_;
  std::shared_ptr<RecordingHudPresenter> hud_ = std::make_shared<RecordingHudPresenter>();
};

}  // namespace gamesdk::activity_testing

#endif  // TESTS_GAMESDK_SERVICE_API_ACTIVITYAPITEST_H_
