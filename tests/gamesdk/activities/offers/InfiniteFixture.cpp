#include "tests/gamesdk/activities/offers/InfiniteFixture.h"

#include <nlohmann/json.hpp>

#include "devserver/lib/DevServerPaths.h"
#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Bundle.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "tests/support/SettleLimit.h"
#include "tests/support/StandInRole.h"

namespace gamesdk::infinite_testing {

using namespace std::chrono_literals;

ZRJSuperRoleModel infiniteRole() {
  return test_support::standInRole();
}

ZRJHInfiniteRechargeModel infiniteRecord(std::vector<std::int64_t> tiers, std::int64_t selectMoney,
                                         std::int64_t nums) {
  ZRJHInfiniteRechargeModel record;
  record.title = "无限刷充";
  record.rule_1 = "点击充值档位, 刷出越多返利越多";
  IRConfig config;
  // Starting from an explicit array keeps the value an empty array, not null, when no tiers are
  // given.
  config.money_list = platform::Json::array();
  for (auto tier : tiers) config.money_list->push_back(tier);
  config.select_money = selectMoney;
  config.nums = nums;
  config.rules = "每次刷充消耗一次机会。";
  // Read as threshold, chances, status: {30, 1, 0} becomes the row for 30 minutes online and 1
  // chance, with status picture 0.
  config.online_time_rules = {{30, 1, 0}, {60, 1, 1}, {120, 2, 2}, {240, 3, 3}};
  config.pay_rules = {{98, 1, 0}, {328, 2, 1}, {648, 3, 2}};
  record.menu_info = IRMenu_Info{config};
  return record;
}

ZRMenuData infiniteMenu(const ZRJHInfiniteRechargeModel& record) {
  auto map = std::make_shared<ActivityMenuMap>();
  // The same "20" is the key passed when the cell is bound and the menu_id the tests expect in
  // requests, so the three must change together.
  map->emplace("20", record);
  return map;
}

void InfiniteTest::SetUp() {
  auto started = devServer_.start();
  // A fatal failure here makes gtest skip the test body but still run TearDown.
  ASSERT_TRUE(started.has_value()) << started.error().message;
  const auto loaded =
      scenario().loadFile(devserver::demoScenarioFile().parent_path() / "infinite42.json");
  ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
  platform::Bundle::setMainBundle(GAMEHOST_BUNDLE_DIR);
  setHudPresenter(hud_);
  ZRPropsSDK::sharedInstance().props_initDatasWithDevicesInfo("device-1", "3");
}

void InfiniteTest::TearDown() {
  cell_.reset();
  devServer_.stop();
}

double InfiniteTest::design(double units) const {
  return platform::designScale(orientation(), units);
}

platform::Rect InfiniteTest::design(const platform::Rect& rect) const {
  return platform::designRect(orientation(), rect);
}

std::shared_ptr<ZRContentCell> InfiniteTest::cell(const ZRJHInfiniteRechargeModel& record) {
  std::shared_ptr<ZRContentCell> made;
  if (tall()) {
    auto twin = std::make_shared<ZRJHPorInfiniteRechargeCell>(platform::TableViewCellStyle::Default,
                                                              "ZRJHPorInfiniteRechargeCell");
    made = twin;
  } else {
    made = std::make_shared<ZRJHInfiniteRechargeCell>(platform::TableViewCellStyle::Default,
                                                      "ZRJHInfiniteRechargeCell");
  }
  made->buildOnce();
  made->setFrame(tall() ? design(platform::Rect{0, 0, 375, 520})
                        : design(platform::Rect{0, 0, 545, 367}));
  made->setUserInfo(std::make_shared<ZRJSuperRoleModel>(infiniteRole()));
  // The handler holds its own share of the event list, so an event that arrives after the fixture
  // has gone still has a list to write to.
  auto events = events_;
  made->setEventHandlerBlock([events](long type, const SubviewEventData& data) {
    const auto* text = std::get_if<std::string>(&data);
    // Data that is not a string is recorded as "(none)", which keeps the event countable.
    events->emplace_back(type, text ? *text : "(none)");
  });
  show(made);
  if (auto twin = std::dynamic_pointer_cast<ZRJHPorInfiniteRechargeCell>(made))
    twin->binDataWithEvent("20", infiniteMenu(record), 0);
  else
    std::dynamic_pointer_cast<ZRJHInfiniteRechargeCell>(made)->binDataWithEvent(
        "20", infiniteMenu(record), 0);
  driver().settle();
  cell_ = made;
  return made;
}

// Needs an earlier cell() call: with no cell both casts give null and the last line would
// dereference it.
activities::InfiniteRechargePage& InfiniteTest::page() {
  if (auto twin = std::dynamic_pointer_cast<ZRJHPorInfiniteRechargeCell>(cell_))
    return twin->page();
  return std::dynamic_pointer_cast<ZRJHInfiniteRechargeCell>(cell_)->page();
}

void InfiniteTest::tapTier() {
  // Portrait has one overlay per matching tier and the last is tapped. The list must not be empty
  // there, so the record needs a tier equal to its live value.
  const auto& target = tall() ? page().tapOverlays().back() : page().selectedBtn();
  ASSERT_TRUE(target);
  // The result is dropped because tests also tap while the tier is disabled, where nothing should
  // happen.
  const auto result = driver().tapAt(target->convertPoint(
      {target->bounds().size.width / 2, target->bounds().size.height / 2}, nullptr));
  (void)result;
  driver().settle();
}

std::vector<devserver::JournalEntry> InfiniteTest::sent(std::string_view path) {
  return devServer_.journal().withPath("operations", path);
}

bool InfiniteTest::waitForRequests(std::string_view path, size_t count) {
  // The count covers the whole test, as the journal is not cleared between calls; callers in loops
  // pass a running total. A timeout after 10 seconds gives false.
  const bool seen =
      platform::mainQueue()->runUntil([&] { return sent(path).size() >= count; }, 10s);
  settleReplies();
  return seen;
}

void InfiniteTest::settleReplies() {
  platform::mainQueue()->runUntilQuiet(::test_support::kSettleLimit);
  driver().settle();
}

void InfiniteTest::advanceSeconds(int seconds) {
  for (int i = 0; i < seconds; ++i) {
    advance(1s);
    platform::mainQueue()->runUntilQuiet(::test_support::kSettleLimit);
    driver().settle();
  }
}

std::string InfiniteTest::pictureOf(const platform::ImageView& view) {
  return view.image() ? view.image()->name() : std::string();
}

void InfiniteTest::picture(const std::string& name, const platform::View& shown,
                           std::initializer_list<std::string> texts) {
  const std::filesystem::path folder(INFINITE_ARTIFACT_DIR);
  std::filesystem::create_directories(folder);
  // The screen's name in the file name, as in "tip-landscape896.png", keeps the two twins from
  // overwriting each other's pictures.
  platform::testing::writeCheckedPicture(driver(), folder / (name + "-" + GetParam().name + ".png"),
                                         shown, texts);
}

// gtest needs these names to be unique and made of letters, digits or underscores.
std::string infiniteScreenName(const ::testing::TestParamInfo<InfiniteScreen>& info) {
  return info.param.name;
}

}  // namespace gamesdk::infinite_testing
