/*
 * Builds the menu data, the temporary app bundle and the cell lookups that the privilege tests
 * share. Entries from privilegeEntry go into privilegeMenu, whose map a cell can bind without a
 * server. SetUp prepares the gifts window test first, then the scenario, the cells and a bundle
 * folder in which setOpenRecharge may rewrite the property list. Events sent to recordingBlock are
 * turned into text and collected in a list that the tests compare.
 */
#include "tests/gamesdk/activities/privilege/PrivilegeFixture.h"

#include "devserver/lib/DevServerPaths.h"
#include "gamesdk/activities/privilege/PrivilegeCells.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/windows/content/ZRJHRightBaseController.h"
#include "gamesdk/windows/content/ZRPorContentViewController.h"
#include "gamesdk/windows/content/ZRPorPrivilegeRightVc.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/TableView.h"

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/Label.h"

namespace gamesdk::privilege_testing {

using namespace std::chrono_literals;

List privilegeEntry(const std::string& id, const std::string& title, const std::string& money,
                    std::int64_t isOpen, std::int64_t isGet, std::int64_t isBuy,
                    std::int64_t refreshTime) {
  List entry;
  entry.ID = id;
  entry.title = title;
  entry.total_money = money;
  entry.is_open = isOpen;
  entry.is_get = isGet;
  entry.is_buy = isBuy;
  entry.refresh_time = refreshTime;
  // Two rewards per entry: VIP1 gets VIP1 奖励1 with amount 10 and VIP1 奖励2 with amount 20.
  for (int i = 0; i < 2; ++i) {
    Items item;
    item.name = title + " 奖励" + std::to_string(i + 1);
    item.amount = 10 * (i + 1);
    item.desc = "奖励说明";
    entry.items.push_back(item);
  }
  return entry;
}

// The record title differs from the entry titles, so a test can tell which of them a cell shows.
// The map holds this one menu, under the same id as the record.
ZRMenuData privilegeMenu(const std::string& menuId, std::vector<List> entries,
                         const std::string& total, std::int64_t dayGiftGet) {
  ZRJHPropsModel record;
  record.menu_id = menuId;
  record.title = "记录标题" + menuId;
  record.rule_1 = "规则一";
  record.rule_2 = "规则二";
  record.day_gift_get = dayGiftGet;
  // menu_info needs a value before the arrow accesses below.
  record.menu_info = Menu_Info{};
  record.menu_info->total_money = total;
  record.menu_info->list = std::move(entries);
  auto map = std::make_shared<ActivityMenuMap>();
  map->emplace(menuId, record);
  return map;
}

std::string privilegeEventText(long, const SubviewEventData& data) {
  if (const auto* text = std::get_if<std::string>(&data)) return *text;
  if (const auto* dict = std::get_if<SubviewBuyOrder>(&data)) {
    std::string out;
    // Pairs are joined without a separator; a dictionary with one pair gives menu_id=4.
    for (const auto& [key, value] : *dict) out += key + "=" + value;
    return out;
  }
  if (const auto* entry = std::get_if<PrivilegeBuyEntry>(&data))
    return "entry:" + entry->menuId + ":" + entry->entry.ID;
  return "(other)";
}

void PrivilegeTest::SetUp() {
  GiftsWindowTest::SetUp();
  auto loaded = scenario().loadFile(devserver::demoScenarioFile().parent_path() / "priv39.json");
  ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
  installPrivilegeCells();

  // A bundle of the test's own: the built one's entries, the property list
  // copied so a test may change it.
  const std::filesystem::path built(GAMEHOST_BUNDLE_DIR);
  // Process id and test name keep tests that run at the same time in separate folders.
  bundle_ = std::filesystem::temp_directory_path() /
            ("gamesdk-privilege-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(bundle_);
  std::filesystem::create_directories(bundle_);
  for (const auto& entry : std::filesystem::directory_iterator(built)) {
    const auto name = entry.path().filename();
    // The property list must be a real copy: writing through a link would change the built bundle.
    if (name == "ZRJHPLIST.plist")
      std::filesystem::copy_file(entry.path(), bundle_ / name);
    else
      std::filesystem::create_symlink(entry.path(), bundle_ / name);
  }
  platform::Bundle::setMainBundle(bundle_);
}

// remove_all deletes the links and not their targets, so the built bundle stays. The error code
// overload keeps a failed deletion from throwing.
void PrivilegeTest::TearDown() {
  GiftsWindowTest::TearDown();
  std::error_code ignored;
  std::filesystem::remove_all(bundle_, ignored);
}

// Without a value the key is erased, and with fileMissing the value is ignored. The value keeps
// its JSON type, so text 1 and number 1 are different cases. A failed ASSERT leaves only this
// helper, not the calling test.
void PrivilegeTest::setOpenRecharge(const std::optional<platform::Json>& value, bool fileMissing) {
  const auto file = bundle_ / "ZRJHPLIST.plist";
  if (fileMissing) {
    std::filesystem::remove(file);
    return;
  }
  // Always from the built bundle's list, so a removed file comes back.
  auto list =
      platform::readPropertyList(std::filesystem::path(GAMEHOST_BUNDLE_DIR) / "ZRJHPLIST.plist");
  ASSERT_TRUE(list.has_value());
  platform::Json updated = *list;
  if (value)
    updated["openRecharge"] = *value;
  else
    updated.erase("openRecharge");
  ASSERT_TRUE(platform::writePropertyList(file, updated).has_value());
}

// Runs the main queue until the text matches or the time is up. The caller has to advance the
// clock itself.
bool PrivilegeTest::waitForText(const platform::Label& label, const std::string& text) {
  return platform::mainQueue()->runUntil([&] { return label.text() == text; }, 10s);
}

// The block holds its own copy of the events_ pointer instead of capturing the fixture.
SubviewEventBlock PrivilegeTest::recordingBlock() {
  auto events = events_;
  return [events](long type, const SubviewEventData& data) {
    events->emplace_back(type, privilegeEventText(type, data));
  };
}

// The result is null when the first row holds another kind of cell, so callers check it before
// use.
std::shared_ptr<ZRJHPrivilegeCell> PrivilegeTest::shownCell(ZRJHPropsGiftsView& window) {
  return std::dynamic_pointer_cast<ZRJHPrivilegeCell>(
      window.rightDataVC()->tableView()->cellForRowAtIndexPath({0, 0}));
}

std::shared_ptr<ZRPorPrivilegeCell> PrivilegeTest::shownCell(ZRJHPorPropsGiftsView& window) {
  return std::dynamic_pointer_cast<ZRPorPrivilegeCell>(
      window.dataVC()->tableView()->cellForRowAtIndexPath({0, 0}));
}

// The portrait cell contains a table of its own, and the entry is shown in that table's first row.
std::shared_ptr<ZRPorPrivilegeRightCell> PrivilegeTest::rightCell(ZRPorPrivilegeCell& cell) {
  return std::dynamic_pointer_cast<ZRPorPrivilegeRightCell>(
      cell.rightDataVC()->tableView()->cellForRowAtIndexPath({0, 0}));
}

std::filesystem::path PrivilegeTest::artifact(const std::string& fileName) {
  const std::filesystem::path folder(PRIVILEGE_ARTIFACT_DIR);
  std::filesystem::create_directories(folder);
  return folder / fileName;
}

}  // namespace gamesdk::privilege_testing
