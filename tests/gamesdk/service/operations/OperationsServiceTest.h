#ifndef TESTS_GAMESDK_SERVICE_OPERATIONS_OPERATIONSSERVICETEST_H_
#define TESTS_GAMESDK_SERVICE_OPERATIONS_OPERATIONSSERVICETEST_H_
// A UI world with the stand-in servers answering the operations scenario, a
// game bundle (game id "101996") holding the menu catalogue, a recording HUD,
// a recording push socket, recording activity windows and queue pop-ups,
// the operations service installed behind the facade and started, and a
// role whose identifying fields all differ (its platform_id "9" from the
// facade's "3").
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/DevServerPaths.h"
#include "devserver/lib/Journal.h"
#include "devserver/lib/Scenario.h"
#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/common/testing/RecordingHudPresenter.h"
#include "gamesdk/service/ActivityWindows.h"
#include "gamesdk/service/PropsService.h"
#include "gamesdk/service/PushSocket.h"
#include "gamesdk/service/ZRJHTool.h"
#include "gamesdk/service/testing/RecordingActivityWindow.h"
#include "gamesdk/service/testing/RecordingPushSocket.h"
#include "gamesdk/service/testing/RecordingQueuePopup.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/testing/UITest.h"
#include "platform/ui/Window.h"
#include "tests/support/SettleLimit.h"

namespace gamesdk::operations_testing {

using namespace std::chrono_literals;
using platform::Json;

// Has to match the number SetUp writes to ZRJHPLIST.plist; the role carries "555" instead, so a
// request that took its game id from the role would show.
inline constexpr const char* kOpsGameId = "101996";
inline constexpr const char* kOpsFacadePlatformId = "3";

// The distinct ids show which field feeds which parameter: the boot index is expected to send
// role_id "S-77" from superrole_id and player_id "G-55" from role_id. Level "10" sits on the upper
// edge of the range "1,10", which the tests count as inside.
inline ZRJSuperRoleModel opsRole() {
  ZRJSuperRoleModel role;
  role.power_value = "900";
  role.super_user_id = "10001";
  role.role_id = "G-55";
  role.superrole_id = "S-77";
  role.game_id = "555";
  role.service_id = "12";
  role.service_name = "一区";
  role.role_name = "剑客";
  role.role_level = "10";
  role.describe = "warrior";
  role.money = "100";
  role.experience = "20";
  role.platform_id = "9";
  return role;
}

// A boot-index reply listing `menus` (first_times 0) and `levels`.
inline Json bootReplyWith(const std::vector<std::string>& menus,
                          const std::vector<std::string>& levels = {}) {
  // An explicit array keeps an empty list as [] in the reply; a default Json would be null.
  Json list = Json::array();
  // With first_times 0, menus "1" and "2" arm no timed pop-up; a test that needs one overwrites
  // the value, as with 5 and 30 seconds.
  for (const auto& id : menus)
    list.push_back(Json{{"menu_id", id}, {"first_times", 0}, {"extend_time", 0}});
  Json levelList = Json::array();
  for (const auto& level : levels) levelList.push_back(level);
  return Json{{"code", 200},
              {"msg", "success"},
              {"data", Json{{"menu_list", list}, {"level_list", levelList}}}};
}

class OperationsServiceTest : public platform::testing::UITest {
 protected:
  explicit OperationsServiceTest(
      const platform::testing::ScreenSetup& screen = platform::testing::ScreenSetup::landscape())
      : UITest(screen) {}

  void SetUp() override {
    auto started = devServer_.start();
    ASSERT_TRUE(started.has_value()) << started.error().message;
    auto loaded =
        scenario().loadFile(devserver::demoScenarioFile().parent_path() / "operations.json");
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
    // The process id keeps test processes running side by side out of each other's bundle.
    bundle_ = std::filesystem::temp_directory_path() /
              ("gamesdk-operations-" + std::to_string(::getpid()));
    std::filesystem::create_directories(bundle_ / "ZRDAXSDK.bundle");
    ASSERT_TRUE(platform::writePropertyList(bundle_ / "ZRJHPLIST.plist", Json{{"game_id", 101996}})
                    .has_value());
    std::filesystem::copy_file(MENU_CATALOGUE_FILE, bundle_ / "ZRDAXSDK.bundle/MenuInfo.plist",
                               std::filesystem::copy_options::overwrite_existing);
    // The files are complete before the bundle becomes the main one, and that happens before the
    // service is created.
    platform::Bundle::setMainBundle(bundle_);
    // The recorders go in before the facade starts the service, so calls made during the start are
    // recorded too.
    setHudPresenter(hud_);
    installPushSocket(socket_);
    installActivityWindows(recordingActivityWindows());
    installQueuePopups(recordingQueuePopups());
    service_ = PropsService::create();
    ZRPropsSDK::installImplementation(service_);
    ZRPropsSDK::sharedInstance().props_initDatasWithDevicesInfo("device-1", kOpsFacadePlatformId);
    driver().settle();
  }

  void TearDown() override {
    devServer_.stop();
    // The error code overload keeps a failed removal from throwing out of the teardown.
    std::error_code ignored;
    std::filesystem::remove_all(bundle_, ignored);
  }

  devserver::Scenario& scenario() { return devServer_.scenario(); }
  devserver::Journal& journal() { return devServer_.journal(); }
  devserver::StandInServers& servers() { return devServer_.servers(); }
  RecordingHudPresenter& hud() { return *hud_; }
  RecordingPushSocket& socket() { return *socket_; }
  PropsService& service() { return *service_; }
  ZRPropsSDK& facade() { return ZRPropsSDK::sharedInstance(); }

  // Counts from the start of the test, so callers compare with an earlier count or give a running
  // total.
  size_t requests(std::string_view path) { return journal().withPath("operations", path).size(); }

  // Runs the main queue until `path` has been asked `count` times, then lets
  // the replies in flight reach their callbacks.
  bool waitForRequests(std::string_view path, size_t count) {
    // A count already reached, zero included, returns true at once, and extra requests pass as
    // well; a test that needs an exact number checks it afterwards.
    const bool seen = platform::mainQueue()->runUntil([&] { return requests(path) >= count; }, 10s);
    settleReplies();
    return seen;
  }
  // Real time for the transport's thread, then the main queue drained.
  void settleReplies() {
    platform::mainQueue()->runUntilQuiet(::test_support::kSettleLimit);
    driver().settle();
  }

  // A role report as the core makes it, and its boot-index request answered.
  void reportRole(const ZRJSuperRoleModel& role = opsRole()) {
    // Taken before the report, so with one boot request already logged the wait is for the second.
    // Only the request is awaited, not a successful answer. A failed assertion here leaves this
    // helper, not the calling test.
    const size_t before = requests("/report/boot");
    facade().props_roleUpdateWithRoleModel(std::make_shared<const ZRJSuperRoleModel>(role));
    ASSERT_TRUE(waitForRequests("/report/boot", before + 1));
  }

  // Opens a window through the facade and waits for its boot index.
  void openAndWait(const std::function<void()>& open) {
    const size_t before = requests("/report/boot");
    open();
    ASSERT_TRUE(waitForRequests("/report/boot", before + 1));
  }

  std::vector<std::shared_ptr<RecordingActivityWindow>> shownWindows() {
    // The shared pointers keep windows alive after they leave the screen, so a test can still read
    // their dismissCount.
    std::vector<std::shared_ptr<RecordingActivityWindow>> found;
    const std::vector<ActivityWindowClass> every(std::begin(kAllActivityWindowClasses),
                                                 std::end(kAllActivityWindowClasses));
    for (const auto& window : openActivityWindows(*this->window(), every))
      if (auto recording = std::dynamic_pointer_cast<RecordingActivityWindow>(window))
        found.push_back(recording);
    return found;
  }

 private:
  devserver::DevServerFixture devServer_;
  std::filesystem::path bundle_;
  std::shared_ptr<RecordingHudPresenter> hud_ = std::make_shared<RecordingHudPresenter>();
  std::shared_ptr<RecordingPushSocket> socket_ = std::make_shared<RecordingPushSocket>();
  std::shared_ptr<PropsService> service_;
};

}  // namespace gamesdk::operations_testing

#endif  // TESTS_GAMESDK_SERVICE_OPERATIONS_OPERATIONSSERVICETEST_H_
