// The boot index: which window lists which menu, the extra sub-entries of
// menu 9, the level check, and how a reply merges into the kept lists.
#include <chrono>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/gamesdk/service/operations/OperationsServiceTest.h"

namespace gamesdk::operations_testing {
namespace {

using Ids = std::vector<std::string>;

Ids bootMenuIds(const std::vector<ZRJHMenuItem>& items) {
  Ids ids;
  for (const auto& item : items) ids.push_back(item.menu_id);
  return ids;
}

Ids bootEntryIds(const std::vector<ZRJHMenuItem>& items) {
  Ids ids;
  for (const auto& item : items) ids.push_back(item.ID);
  return ids;
}

ZRJHBootIndex bootIndexListing(const Ids& ids) {
  ZRJHBootIndex bootIndex;
  for (const auto& id : ids) bootIndex.menu_list.push_back({id, 0, 0});
  return bootIndex;
}

class BootIndexTest : public OperationsServiceTest {};

TEST_F(BootIndexTest, MenusGoToTheirWindowsInTheServersOrder) {
  const struct {
    const char* name;
    Ids listed;
    Ids gifts, hall, discount, extra;
  } rows[] = {
      {"cabinet then bug turntable", {"11", "15"}, {}, {"11", "15"}, {}, {}},
      {"bug turntable first without cabinet", {"12", "15", "13"}, {}, {"15", "12", "13"}, {}, {}},
      {"bug turntable right after the cabinet", {"11", "12", "15"}, {}, {"11", "15", "12"}, {}, {}},
      {"bug turntable before the cabinet", {"15", "11", "12"}, {}, {"15", "11", "12"}, {}, {}},
      {"discount in server order", {"20", "2", "7", "18"}, {}, {}, {"20", "2", "7", "18"}, {}},
      {"coin shop and questionnaire", {"9", "21"}, {"9"}, {}, {}, {"211", "21"}},
      {"questionnaire alone brings the coin-shop menu", {"21"}, {"9"}, {}, {}, {"21"}},
      {"questionnaire before the coin shop", {"21", "9"}, {"9"}, {}, {}, {"211", "21"}},
      // Each sub-entry once, where it first comes.
      {"coin-shop sub-entry listed again", {"9", "211", "211"}, {"9"}, {}, {}, {"211"}},
      {"repeated sub-entries", {"21", "211", "21", "9", "211", "21"}, {"9"}, {}, {}, {"211", "21"}},
      {"sub-entry ids alone", {"211", "211", "211"}, {}, {}, {}, {"211"}},
      {"gifts", {"22", "3", "19"}, {"22", "3", "19"}, {}, {}, {}},
      {"unknown and timed menus", {"1", "99", "0"}, {}, {}, {}, {}},
      {"nothing", {}, {}, {}, {}, {}},
  };
  const auto catalogue = ZRJHTool::menuCatalogue();
  ASSERT_EQ(catalogue.extraSubmenuInfo.size(), 2u);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<ZRJHMenuItem> extra;
    auto lists = ZRJHTool::menuListsOf(bootIndexListing(row.listed), catalogue, extra);
    EXPECT_EQ(bootMenuIds(lists["1"]), row.gifts);
    EXPECT_EQ(bootMenuIds(lists["2"]), row.hall);
    EXPECT_EQ(bootMenuIds(lists["3"]), row.discount);
    EXPECT_EQ(bootEntryIds(extra), row.extra);
  }
}

TEST_F(BootIndexTest, LevelRangesIncludeTheirBoundsAndSkipMalformedEntries) {
  const struct {
    std::vector<std::string> levels;
    const char* level;
    bool holds;
  } rows[] = {
      {{"1,10"}, "10", true},
      {{"1,10"}, "11", false},
      {{"1,10"}, "1", true},
      {{"1,10"}, "0", false},
      {{"5"}, "5", false},
      {{"1,2,3"}, "2", false},
      {{"5", "1,2,3", "8,12"}, "9", true},
      {{}, "5", false},
      {{"1,10"}, "", false},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ZRJHTool::levelListHolds(row.levels, row.level), row.holds)
        << testing::PrintToString(row.levels) << " at " << row.level;
}

TEST_F(BootIndexTest, ALaterReplyReplacesOnlyTheListsItFills) {
  auto& tool = ZRJHTool::sharedInstance();
  const auto role = std::make_shared<const ZRJSuperRoleModel>(opsRole());
  auto load = [&](const Json& reply) {
    scenario().on("operations", "GET", "/report/boot").replyJson(reply);
    const size_t before = requests("/report/boot");
    int successes = 0;
    tool.bootIndexWithRoleInfo(
        role, true, false, [&](const ZRJHTool::MenuLists&) { ++successes; }, [] {});
    EXPECT_TRUE(waitForRequests("/report/boot", before + 1));
    return successes;
  };

  EXPECT_EQ(load(bootReplyWith({"9", "21", "20", "11"})), 1);
  EXPECT_EQ(bootMenuIds(tool.mDict().at("3")), Ids{"20"});
  EXPECT_EQ(tool.kmemuArray(), (Ids{"9", "21", "20", "11"}));
  auto extra = platform::UserDefaults::standardUserDefaults().arrayForKey("kextraMenuArray");
  ASSERT_TRUE(extra.has_value());
  ASSERT_EQ(extra->size(), 2u);
  EXPECT_EQ((*extra)[0]["id"], "211");
  EXPECT_EQ((*extra)[0]["menu_id"], "9");
  EXPECT_EQ((*extra)[1]["id"], "21");
  // Written off the main queue, on disk once the defaults' writer has run.
  advance(std::chrono::seconds(0));
  EXPECT_EQ(platform::UserDefaults(platform::UserDefaults::standardUserDefaults().filePath())
                .arrayForKey("kextraMenuArray"),
            extra);

  // No discount menu now: the earlier discount list stays, the mall list is
  // replaced, and the extra entries are rewritten (empty).
  EXPECT_EQ(load(bootReplyWith({"12"})), 1);
  EXPECT_EQ(bootMenuIds(tool.mDict().at("3")), Ids{"20"});
  EXPECT_EQ(bootMenuIds(tool.mDict().at("2")), Ids{"12"});
  EXPECT_EQ(bootMenuIds(tool.mDict().at("1")), Ids{"9"});
  EXPECT_EQ(platform::UserDefaults::standardUserDefaults().arrayForKey("kextraMenuArray"),
            std::optional<Json>(Json::array()));

  // An empty menu list keeps the menu ids of the last one that listed menus.
  EXPECT_EQ(load(bootReplyWith({})), 1);
  EXPECT_EQ(tool.kmemuArray(), Ids{"12"});

  // A refusal calls neither callback and changes nothing.
  EXPECT_EQ(load(Json{{"code", 500}, {"msg", "busy"}, {"data", bootReplyWith({"2"})["data"]}}), 0);
  EXPECT_EQ(bootMenuIds(tool.mDict().at("3")), Ids{"20"});
}

// A reply that lists a sub-entry over and over (and 100,000 menus) stores
// the sub-entries once; the main queue takes the reply without writing a
// file.
TEST_F(BootIndexTest, ARepeatedSubEntryIsStoredOnceAndNoFileIsWrittenOnTheMainQueue) {
  auto& tool = ZRJHTool::sharedInstance();
  const auto role = std::make_shared<const ZRJSuperRoleModel>(opsRole());
  Ids listed(100000, "211");
  listed.insert(listed.begin() + 50000, {"9", "21"});
  scenario().on("operations", "GET", "/report/boot").replyJson(bootReplyWith(listed));
  const size_t before = requests("/report/boot");
  const auto mainWrites = platform::mainQueueFileWrites();
  int successes = 0;
  tool.bootIndexWithRoleInfo(
      role, true, false, [&](const ZRJHTool::MenuLists&) { ++successes; }, [] {});
  ASSERT_TRUE(waitForRequests("/report/boot", before + 1));
  EXPECT_EQ(successes, 1);
  auto& defaults = platform::UserDefaults::standardUserDefaults();
  const auto extra = defaults.arrayForKey("kextraMenuArray");
  ASSERT_TRUE(extra.has_value());
  ASSERT_EQ(extra->size(), 2u);
  EXPECT_EQ((*extra)[0]["id"], "211");
  EXPECT_EQ((*extra)[1]["id"], "21");
  // On disk once the defaults' queue has written it, never on this one.
  EXPECT_EQ(platform::UserDefaults(defaults.filePath()).arrayForKey("kextraMenuArray"), extra);
  EXPECT_EQ(platform::mainQueueFileWrites(), mainWrites);
}

}  // namespace
}  // namespace gamesdk::operations_testing
