#include "tests/gamesdk/windows/gifts/GiftsWindowFixture.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "devserver/lib/DevServerPaths.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/service/PropsNotifications.h"
#include "gamesdk/service/countdown/ZRJHCountdown.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TypedNotification.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/testing/ScreenExpectations.h"
#include "tests/support/SettleLimit.h"
#include "tests/support/StandInRole.h"

namespace gamesdk::gifts_testing {

using namespace std::chrono_literals;

ZRJSuperRoleModel giftsTestRole() {
  ZRJSuperRoleModel role = test_support::standInRole();
  role.service_name = "一区";  // the order names the server
  return role;
}

void RecordingGiftsDelegate::props_order(const std::string& orderJson) {
  std::lock_guard lock(mutex_);
  orders_.push_back(orderJson);
}

void RecordingGiftsDelegate::props_rechargeCallBack(const std::string& text) {
  std::lock_guard lock(mutex_);
  recharges_.push_back(text);
}

std::vector<std::string> RecordingGiftsDelegate::orders() const {
  std::lock_guard lock(mutex_);
  return orders_;
}

std::vector<std::string> RecordingGiftsDelegate::recharges() const {
  std::lock_guard lock(mutex_);
  return recharges_;
}

GiftsWindowTest::GiftsWindowTest(const GiftsScreen& screen) : UITest(screen.screen), k_(screen.k) {}
GiftsWindowTest::~GiftsWindowTest() = default;

// A failed ASSERT ends SetUp; GoogleTest then skips the test body but still runs TearDown, so that
// has to cope with a half-built fixture.
void GiftsWindowTest::SetUp() {
  auto started = devServer_.start();
  ASSERT_TRUE(started.has_value()) << started.error().message;
  auto loaded = scenario().loadFile(devserver::activityScenarioFile());
  ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
  platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR);
  setHudPresenter(hud_);
  ZRPropsSDK::sharedInstance().props_initDatasWithDevicesInfo("device-1", "3");
  ZRPropsSDK::sharedInstance().setDelegate(delegate_);
  // One test stores extra menu entries under this key; removing them here keeps them out of the
  // tests that run after it.
  platform::UserDefaults::standardUserDefaults().removeObjectForKey("kextraMenuArray");
  // The callback holds a bare this, so its handle is kept in observers_ and dropped while the
  // fixture still exists.
  observers_.push_back(platform::observeNotice<PropsOpenStateNotice>(
      platform::NotificationCenter::defaultCenter(), [this](const PropsOpenStateNotice& notice) {
        openStates_.push_back(notice.isOpen ? "1" : "0");
      }));
}

void GiftsWindowTest::TearDown() {
  observers_.clear();
  auto& countdown = ZRJHCountdown::shareInstance();
  // Countdowns belong to the shared instance; left running, they would turn up in the next test's
  // runningCountdowns().
  for (const auto& key : countdown.timerDictionary()) countdown.cancelTimer(key);
  ZRPropsSDK::sharedInstance().setDelegate({});
  devServer_.stop();
}

std::vector<ZRJHMenuItem> GiftsWindowTest::giftsMenus(const std::vector<std::string>& ids) {
  std::vector<ZRJHMenuItem> menus;
  for (const auto& id : ids) {
    ZRJHMenuItem item;
    item.ID = id;
    item.menu_id = id;
    item.menu_name = "menu " + id;
    item.title = "menu " + id;
    menus.push_back(item);
  }
  return menus;
}

// Runs two rounds, because settling the UI can queue more main-queue work, and that work can
// change the UI again.
void GiftsWindowTest::settleReplies() {
  platform::mainQueue()->runUntilQuiet(::test_support::kSettleLimit);
  driver().settle();
  platform::mainQueue()->runUntilQuiet(::test_support::kSettleLimit);
  driver().settle();
}

std::vector<std::string> GiftsWindowTest::menuRequests() const {
  std::vector<std::string> ids;
  // Covers the time since the journal was last cleared. A request without a menu_id is kept as
  // "?", so it still counts and holds its place.
  for (const auto& entry : const_cast<devserver::DevServerFixture&>(devServer_)
                               .journal()
                               .withPath("operations", "/newmenu/index"))
    ids.push_back(entry.queryField("menu_id").value_or("?"));
  return ids;
}

size_t GiftsWindowTest::redListRequests() const {
  return const_cast<devserver::DevServerFixture&>(devServer_)
      .journal()
      .withPath("operations", "/boot/redlist")
      .size();
}

void GiftsWindowTest::startCountdowns(const std::vector<std::string>& keys) {
  auto& countdown = ZRJHCountdown::shareInstance();
  for (const auto& key : keys)
    countdown.time(
        100, [](double) {}, [](const std::string&) {}, key);
  // The wait compares the number of all running countdowns, so it proves that these run only if
  // none ran before the call.
  platform::mainQueue()->runUntil([&] { return runningCountdowns().size() >= keys.size(); }, 10s);
}

std::vector<std::string> GiftsWindowTest::runningCountdowns() {
  auto keys = ZRJHCountdown::shareInstance().timerDictionary();
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::filesystem::path GiftsWindowTest::giftsArtifactPath(const std::string& fileName) {
  const std::filesystem::path folder(GIFTS_ARTIFACT_DIR);
  std::filesystem::create_directories(folder);
  return folder / fileName;
}

platform::RenderedImage GiftsWindowTest::checkedPicture(const std::string& fileName,
                                                        const platform::View& window,
                                                        std::initializer_list<std::string> texts) {
  const auto image = driver().render(2);
  // The file is written before the checks, and these are EXPECTs, so a picture that fails them is
  // still on disk and still returned.
  const auto written = image.writePng(giftsArtifactPath(fileName));
  EXPECT_TRUE(written.has_value()) << written.error().message;
  EXPECT_TRUE(platform::testing::isDrawn(image, window)) << fileName;
  EXPECT_TRUE(
      platform::testing::showsTexts(driver(), texts, platform::testing::TextMatch::Contains))
      << fileName;
  return image;
}

// The image has to show the screen as it is now: the dots are looked up in the live views and then
// sought in that picture. A dot that fails its check is still counted.
size_t GiftsWindowTest::drawnRedDots(const platform::RenderedImage& image) {
  const auto dots = driver().findAll(
      platform::testing::ViewQuery::imageName("ZRDAXSDK.bundle/gifts/menu_hint").onlyVisible());
  for (const auto& dot : dots) EXPECT_TRUE(platform::testing::isDrawn(image, *dot));
  return dots.size();
}

std::string giftsScreenName(const ::testing::TestParamInfo<GiftsScreen>& info) {
  return info.param.name;
}

::testing::AssertionResult giftsRectNear(const platform::Rect& actual,
                                         const platform::Rect& expected, double tolerance) {
  // Position and size are compared, not the far edges, so a right or bottom edge may be off by
  // twice the tolerance, 0.02 at the default. A width of 736.368 passes against 736.37, being
  // 0.002 away.
  const bool near = std::abs(actual.x() - expected.x()) <= tolerance &&
                    std::abs(actual.y() - expected.y()) <= tolerance &&
                    std::abs(actual.width() - expected.width()) <= tolerance &&
                    std::abs(actual.height() - expected.height()) <= tolerance;
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.x() << ", " << actual.y() << ", " << actual.width() << ", "
         << actual.height() << ") is not (" << expected.x() << ", " << expected.y() << ", "
         << expected.width() << ", " << expected.height() << ")";
}

}  // namespace gamesdk::gifts_testing
