/*
 * Builds the menu records the offer tests bind to their pages and carries out the fixture's
 * set-up, event recording, waiting and picture taking. Package builders fill single rows, and the
 * two menu builders wrap rows in a map under their menu id, the form a cell's bind takes. A cell
 * reports through recordingBlock() into the shared event list, which waitForEvents() watches while
 * it runs the main queue. SetUp() must finish first, as it loads the offer rows and installs the
 * cells and pop-ups.
 */
#include "tests/gamesdk/activities/offers/OffersFixture.h"

#include "devserver/lib/DevServerPaths.h"
#include "gamesdk/activities/offers/OffersInstall.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/testing/ScreenExpectations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace gamesdk::offers_testing {

using namespace std::chrono_literals;

Items offerItem(const std::string& mid, const std::string& name, std::int64_t amount) {
  Items item;
  item.mid = mid;
  item.name = name;
  item.amount = amount;
  item.desc = name + "说明";
  item.type = 1;
  return item;
}

// Item mids count from 1 in every package, so they are unique only within one package.
List limitPackage(const std::string& id, const std::string& name, const std::string& money,
                  std::int64_t lostTime, std::int64_t isBuy, size_t items) {
  List package;
  package.good_id = id;
  package.good_name = name;
  package.money = money;
  package.lost_time = lostTime;
  package.is_buy = isBuy;
  for (size_t i = 0; i < items; ++i)
    package.items.push_back(offerItem(std::to_string(i + 1), "道具" + std::to_string(i + 1), 10));
  return package;
}

// The base package gets an id, name and price of its own ("999", "不显示", "1"). A page that read
// good_id, good_name or money instead of ID, title and pay_money would show or order those and
// fail its test.
List billPackage(const std::string& id, const std::string& title, const std::string& payMoney,
                 std::int64_t isBuy, size_t items) {
  List package = limitPackage("999", "不显示", "1", 0, isBuy, items);
  package.ID = id;
  package.title = title;
  package.pay_money = payMoney;
  return package;
}

// An empty package list still gives a record with menu_info set, which is a different input from
// null menu data.
ZRMenuData packageMenu(const std::string& menuId, std::vector<List> packages,
                       std::int64_t dayGiftGet) {
  ZRJHPropsModel record;
  record.menu_id = menuId;
  record.title = "标题" + menuId;
  record.rule_1 = "规则一";
  record.rule_2 = "规则二";
  record.day_gift_get = dayGiftGet;
  record.menu_info = Menu_Info{};
  record.menu_info->list = std::move(packages);
  auto map = std::make_shared<ActivityMenuMap>();
  map->emplace(menuId, record);
  return map;
}

TLList timePackage(const std::string& id, std::int64_t choice, std::int64_t optionalNum,
                   size_t fixed, size_t optional, std::int64_t isBuy) {
  TLList package;
  package.good_id = id;
  package.gift_name = "礼包" + id;
  package.gift_money = "68";
  package.is_all_fixed = choice;
  package.optional_num = optionalNum;
  package.is_buy = isBuy;
  for (size_t i = 0; i < fixed; ++i) {
    Fixed_Gift item;
    item.mid = std::to_string(i + 1);
    item.name = "固定" + std::to_string(i + 1);
    item.amount = 5;
    package.fixed_gift.push_back(item);
  }
  for (size_t i = 0; i < optional; ++i) {
    Optional_Gift item;
    // Optional mids start at 1001, clear of the fixed ones, which count from 1.
    item.mid = std::to_string(1001 + i);
    item.name = "自选" + std::to_string(i + 1);
    item.amount = 1;
    package.optional_gift.push_back(item);
  }
  return package;
}

ZRMenuData timeMenu(std::vector<TLList> packages, const std::string& refreshTime) {
  ZRTimeLimitGiftModel record;
  record.menu_id = "2";
  record.title = "限时礼包";
  record.rule_1 = "规则一";
  record.rule_2 = "规则二";
  record.menu_info = TLMenu_Info{};
  record.menu_info->refresh_time = refreshTime;
  record.menu_info->list = std::move(packages);
  auto map = std::make_shared<ActivityMenuMap>();
  map->emplace("2", record);
  return map;
}

// An attributed title wins over the plain one, so callers needn't know which kind a button uses.
std::string offerButtonText(const platform::Button& button) {
  const auto title = button.currentAttributedTitle();
  return title ? title->string() : button.currentTitle();
}

void OffersTest::SetUp() {
  // The base set-up comes first because the lines below use its scenario. A failed load ends here,
  // and GoogleTest then skips the test body.
  GiftsWindowTest::SetUp();
  auto loaded = scenario().loadFile(devserver::demoScenarioFile().parent_path() / "offers41.json");
  ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
  installLimitedOffers();
}

SubviewEventBlock OffersTest::recordingBlock() {
  // The block holds its own share of the list, so it can still write after the fixture has gone.
  auto events = events_;
  return [events](long type, const SubviewEventData& data) {
    std::string text = "(other)";
    if (const auto* value = std::get_if<std::string>(&data)) text = *value;
    if (const auto* order = std::get_if<SubviewBuyOrder>(&data)) {
      text.clear();
      // A buy order becomes one comparable string, such as
      // "good_id=14;money=68;remarks=14;title=豪华礼包;".
      for (const auto& entry : *order) text += entry.first + "=" + entry.second + ";";
    }
    events->emplace_back(type, text);
  };
}

bool OffersTest::waitForText(const platform::Label& label, const std::string& text) {
  return platform::mainQueue()->runUntil([&] { return label.text() == text; }, 10s);
}

// Passes at `count` or more, counted from the start of the test, since nothing here clears the
// list.
bool OffersTest::waitForEvents(size_t count) {
  return platform::mainQueue()->runUntil([&] { return events().size() >= count; }, 10s);
}

void OffersTest::picture(const std::string& name, const platform::View& shown,
                         std::initializer_list<std::string> texts) {
  const std::filesystem::path folder(OFFERS_ARTIFACT_DIR);
  std::filesystem::create_directories(folder);
  // Settles first, so the picture shows the finished layout.
  driver().settle();
  platform::testing::writeCheckedPicture(driver(), folder / (name + ".png"), shown, texts);
}

}  // namespace gamesdk::offers_testing
