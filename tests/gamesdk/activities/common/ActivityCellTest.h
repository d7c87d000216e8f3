#ifndef TESTS_GAMESDK_ACTIVITIES_COMMON_ACTIVITYCELLTEST_H_
#define TESTS_GAMESDK_ACTIVITIES_COMMON_ACTIVITYCELLTEST_H_
// The world of the activity cells' tests: a UI harness on a chosen screen,
// the stand-in operations server loaded with one activity's scenario file
// (devserver/scenarios/<file>), a recording HUD and the role of the activity
// API tests. Menus load through the activity API client, so each cell binds
// the records a reply parses into.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "devserver/lib/DevServerFixture.h"
#include "devserver/lib/DevServerPaths.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/common/testing/RecordingHudPresenter.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/windows/content/ZRContentCell.h"
#include "gamesdk/windows/shared/ZRFloatTipView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/testing/UITest.h"
#include "platform/ui/DesignScale.h"
#include "tests/gamesdk/service/api/ActivityApiTest.h"
#include "tests/support/SettleLimit.h"

namespace gamesdk::activities_testing {

using namespace std::chrono_literals;
using activity_testing::testRole;

// One event a cell sent: its type and its text payload ("(none)" else).
using ActivityEvent = std::pair<long, std::string>;

class ActivityCellTest : public platform::testing::UITest {
 protected:
  // `scenarioFile`: a file of devserver/scenarios; `name`: names the
  // temporary bundle folder.
  ActivityCellTest(std::string scenarioFile, std::string name,
                   const platform::testing::ScreenSetup& screen)
      : UITest(screen), scenarioFile_(std::move(scenarioFile)), name_(std::move(name)) {}

  void SetUp() override {
    auto started = devServer_.start();
    ASSERT_TRUE(started.has_value()) << started.error().message;
    auto loaded = scenario().loadFile(devserver::demoScenarioFile().parent_path() / scenarioFile_);
    ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
    bundle_ = std::filesystem::temp_directory_path() /
              ("gamesdk-" + name_ + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(bundle_);
    ASSERT_TRUE(platform::writePropertyList(bundle_ / "ZRJHPLIST.plist",
                                            platform::Json{{"game_id", 101996}})
                    .has_value());
    platform::Bundle::setMainBundle(bundle_);
    setHudPresenter(hud_);
    ZRPropsSDK::sharedInstance().props_initDatasWithDevicesInfo("device-1", "3");
  }

  void TearDown() override {
    devServer_.stop();
    std::error_code ignored;
    std::filesystem::remove_all(bundle_, ignored);
  }

  devserver::Scenario& scenario() { return devServer_.scenario(); }
  devserver::Journal& journal() { return devServer_.journal(); }
  RecordingHudPresenter& hud() { return *hud_; }

  // The next reply of the menu's route, parsed by the activity API client.
  ZRMenuData loadMenu(const std::string& menuId) {
    auto client = std::make_shared<ZRJHPropsGiftsViewModel>();
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto result = std::make_shared<ActivityMenuMap>();
    const ZRJSuperRoleModel role = testRole();
    client->loadMenuDataWithDic(
        platform::Json{{"game_id", role.game_id},
                       {"server_id", role.service_id},
                       {"role_id", role.role_id},
                       {"menu_id", menuId},
                       {"super_user_id", role.super_user_id}},
        [done, result](const ActivityMenuMap* map) {
          if (map != nullptr) *result = *map;
          done->store(true);
          platform::mainQueue()->async([] {});
        },
        [done](const std::optional<std::string>&) {
          done->store(true);
          platform::mainQueue()->async([] {});
        });
    platform::mainQueue()->runUntil([&] { return done->load(); }, 10s);
    EXPECT_EQ(result->count(menuId), 1u) << "menu " << menuId << " did not load";
    return result;
  }

  // A built cell of `Cell` with the role and an event recorder, shown at
  // the origin of the window in the size of its orientation's canvas.
  template <class Cell>
  std::shared_ptr<Cell> makeCell(const std::string& className,
                                 platform::DesignOrientation orientation, bool shown = true) {
    auto cell = std::make_shared<Cell>(platform::TableViewCellStyle::Default, className);
    cell->buildOnce();
    const bool portrait = orientation == platform::DesignOrientation::Portrait;
    cell->setFrame(platform::designRect(
        orientation, {0, 0, portrait ? 375.0 : 545.0, portrait ? 520.0 : 367.0}));
    cell->setUserInfo(std::make_shared<ZRJSuperRoleModel>(testRole()));
    events_ = std::make_shared<std::vector<ActivityEvent>>();
    auto events = events_;
    cell->setEventHandlerBlock([events](long type, const SubviewEventData& data) {
      const auto* text = std::get_if<std::string>(&data);
      events->emplace_back(type, text ? *text : "(none)");
    });
    if (shown) show(cell);
    driver().settle();
    return cell;
  }
  // Runs the main queue until the journal holds `count` requests to `path`,
  // then lets their replies arrive.
  bool waitForRequest(std::string_view path, size_t count = 1) {
    const bool seen = platform::mainQueue()->runUntil(
        [&] { return journal().withPath("operations", path).size() >= count; }, 10s);
    settleReplies();
    return seen;
  }
  // Runs the main queue until the cell sent `count` events (a reply under
  // load may come after the settling time of waitForRequest).
  bool waitForEvents(size_t count) {
    const bool seen =
        platform::mainQueue()->runUntil([&] { return events_->size() >= count; }, 10s);
    driver().settle();
    return seen;
  }
  void settleReplies() {
    platform::mainQueue()->runUntilQuiet(::test_support::kSettleLimit);
    driver().settle();
  }

  static size_t tipCount(const platform::View& host) {
    size_t count = 0;
    for (const auto& view : host.subviews())
      if (dynamic_cast<const ZRFloatTipView*>(view.get()) != nullptr) ++count;
    return count;
  }

  // Links the built pictures into the stand-in bundle (snapshots).
  void linkPictures() {
    const std::filesystem::path pictures =
        platform::Bundle::mainBundle().bundlePath() / "ZRDAXSDK.bundle";
    std::error_code linked;
    std::filesystem::create_directory_symlink(
        std::filesystem::path(GAMEHOST_BUNDLE_DIR) / "ZRDAXSDK.bundle", pictures, linked);
  }

  std::shared_ptr<std::vector<ActivityEvent>> events_ =
      std::make_shared<std::vector<ActivityEvent>>();

 private:
  devserver::DevServerFixture devServer_;
  std::filesystem::path bundle_;
  std::shared_ptr<RecordingHudPresenter> hud_ = std::make_shared<RecordingHudPresenter>();
  std::string scenarioFile_;
  std::string name_;
};

}  // namespace gamesdk::activities_testing

#endif  // TESTS_GAMESDK_ACTIVITIES_COMMON_ACTIVITYCELLTEST_H_
