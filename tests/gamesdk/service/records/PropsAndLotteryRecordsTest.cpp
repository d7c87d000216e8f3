// The generic menu record and the lottery records read from small replies:
// renames, text and integer rules, element classes, absent objects.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

#include "gamesdk/service/records/BootIndexRecords.h"
#include "gamesdk/service/records/LotteryRecords.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "platform/values/RecordMapper.h"
#include "tests/gamesdk/service/records/RecordParsing.h"

namespace gamesdk {
namespace {

using platform::Json;

using records_test::parse;

// Feeds small JSON replies through the record mapper and checks the typed fields that come out. A
// test either hands a whole reply text to parse, or builds the reply around menu_info itself and
// calls recordFrom, so that a table row need only hold the part that varies. The table loops
// attach the row's input or name to their checks, so a failure shows which row broke. Rows pair
// well-formed values with missing, null or wrongly typed ones, which pins down both the conversion
// and the fallback. The tests share no state and need no order.
TEST(PropsRecordsTest, HeadReadsIdAsTextAndNeverUpperCaseId) {
  struct Case {
    const char* json;
    std::string id;
    std::int64_t dayGift;
  };
  // Number 7, text "7" and 7.0 must all give the same text "7". The member is called ID but is
  // filled from the lower-case key alone, so "ID":"8" leaves it empty, even beside a null id. Null
  // reads like a missing key: "" for text, 0 for an integer.
  const Case cases[] = {
      {R"({"id":7})", "7", 0},
      {R"({"id":"7","day_gift_get":"1"})", "7", 1},
      {R"({"id":7.0,"day_gift_get":2})", "7", 2},
      {R"({"ID":"8"})", "", 0},
      {R"({"id":null,"ID":"8","day_gift_get":null})", "", 0},
  };
  for (const auto& c : cases) {
    const auto model = parse<ZRJHPropsModel>(c.json);
    EXPECT_EQ(model.ID, c.id) << c.json;
    EXPECT_EQ(model.day_gift_get, c.dayGift) << c.json;
  }
}

TEST(PropsRecordsTest, HeadFieldsInEveryMenuRecord) {
  const char* reply = R"({"rule_1":"a","rule_2":"b","rule_3":"c","id":3,"game_id":12,
      "title":"t","role_id":"r","day_gift_get":1,"menu_id":9,"server_id":"s"})";
  const auto head = parse<ZRJHLuckFlopModel>(reply);
  // Values follow the head's field order. The numbers 3, 12 and 9 come out as text, while
  // day_gift_get stays the integer 1.
  const ActivityRecordHead expected{"a", "b", "c", "3", "12", "t", "r", 1, "9", "s"};
  // The cast limits the comparison to the head that both record types share, leaving out what each
  // adds to it.
  EXPECT_EQ(static_cast<const ActivityRecordHead&>(head), expected);
  EXPECT_EQ(static_cast<const ActivityRecordHead&>(parse<ZRBugTurnTableModel>(reply)), expected);
  EXPECT_FALSE(head.menu_info.has_value());
}

TEST(PropsRecordsTest, ListEntries) {
  struct Case {
    const char* menuInfo;
    std::size_t count;
    std::string firstId;
    std::int64_t firstIsBuy;
  };
  // Elements that are not objects are dropped rather than turned into blank entries, so an object
  // followed by 5 counts 1. An object in place of the array gives an empty list. An entry without
  // an id still counts, with ID "", and "12abc" reads as its leading digits, 12.
  const Case cases[] = {
      {R"({"list":[{"id":"211","is_buy":"1"},5]})", 1, "211", 1},
      {R"({"list":[{"id":211}]})", 1, "211", 0},
      {R"({"list":["x",null,[{"id":"1"}]]})", 0, "", 0},
      {R"({"list":{"id":"1"}})", 0, "", 0},
      {R"({"list":[{"is_buy":"12abc"},{"id":"2"}]})", 2, "", 12},
  };
  for (const auto& c : cases) {
    const auto model =
        platform::recordFrom<ZRJHPropsModel>(Json{{"menu_info", Json::parse(c.menuInfo)}});
    ASSERT_TRUE(model.menu_info.has_value()) << c.menuInfo;
    const auto& list = model.menu_info->list;
    // Must stop the test on a mismatch, since list[0] is read below whenever the row expects
    // entries.
    ASSERT_EQ(list.size(), c.count) << c.menuInfo;
    if (c.count == 0) continue;
    EXPECT_EQ(list[0].ID, c.firstId) << c.menuInfo;
    EXPECT_EQ(list[0].is_buy, c.firstIsBuy) << c.menuInfo;
  }
}

TEST(PropsRecordsTest, RewardItemsKeepAmountBindTypeAsNumbers) {
  const auto model = parse<ZRJHPropsModel>(R"({"menu_info":{"total_money":100.0,"list":[
      {"lost_time":"30","items":[{"amount":"3","desc":"d","mid":1001,"bind":"1","type":2,
                                  "name":"n","icon":"i"},"junk"]}]}})");
  ASSERT_TRUE(model.menu_info);
  // total_money is a text field: the whole number 100.0 is written without its fraction.
  EXPECT_EQ(model.menu_info->total_money, "100");
  const auto& entry = model.menu_info->list.at(0);
  EXPECT_EQ(entry.lost_time, 30);
  // The text "junk" beside the item is dropped, leaving one.
  ASSERT_EQ(entry.items.size(), 1u);
  // The same reply mixes both directions: amount "3" and bind "1" become integers, while mid 1001
  // becomes text.
  const RewardItem expected{3, "d", "1001", 1, 2, "n", "i"};
  EXPECT_EQ(static_cast<const RewardItem&>(entry.items[0]), expected);
}

// Reward items from outside keep the mapper's bound wherever they are read;
// the entries that hold them (packages) keep every entry.
TEST(PropsRecordsTest, RewardItemListsKeepTheBoundAndPackagesKeepEveryEntry) {
  // Each item's mid is its own index, so the last item kept tells which part of the list survived.
  const auto items = [](std::size_t count) {
    Json list = Json::array();
    for (std::size_t i = 0; i < count; ++i)
      list.push_back(Json{{"mid", std::to_string(i)}, {"name", "金币"}, {"amount", 1}});
    return list;
  };
  // The last row expects exactly the bound from 10000 items, so it also fails if the bound is ever
  // raised above 10000.
  const struct {
    const char* name;
    std::size_t count;
    std::size_t kept;
  } cases[] = {
      {"a few", 3, 3},
      {"at the bound", platform::kMaxListItems, platform::kMaxListItems},
      {"10,000", 10000, platform::kMaxListItems},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json list = items(c.count);
    // Reads the list on its own first; the same list is then read again nested in a package, where
    // the same count must hold.
    EXPECT_EQ(platform::valueFrom<std::vector<ZRJHQGitems>>(list).size(), c.kept);
    Json packages = Json::array();
    // Three times the bound, so that cutting the package list would show in its size.
    for (int i = 0; i < 3 * static_cast<int>(platform::kMaxListItems); ++i)
      packages.push_back(Json{{"good_id", std::to_string(i)}});
    // Only the first package carries items; the rest have just a good_id and serve to make the
    // list long.
    packages[0]["items"] = list;
    const auto model =
        platform::recordFrom<ZRJHPropsModel>(Json{{"menu_info", {{"list", packages}}}});
    ASSERT_TRUE(model.menu_info.has_value());
    EXPECT_EQ(model.menu_info->list.size(), packages.size());
    EXPECT_EQ(model.menu_info->list[0].items.size(), c.kept);
    // Excess items are cut from the end: 3 items end with mid "2", and a cut list ends with the
    // bound minus one.
    EXPECT_EQ(model.menu_info->list[0].items.back().mid, std::to_string(c.kept - 1));
  }
}

TEST(PropsRecordsTest, MenuInfoOfTheWrongKindStaysAbsent) {
  // An array holding a well-formed menu_info object is also refused: the mapper does not unwrap
  // it.
  for (const char* reply : {R"({})", R"({"menu_info":null})", R"({"menu_info":[]})",
                            R"({"menu_info":"x"})", R"({"menu_info":[{"list":[]}]})"}) {
    EXPECT_FALSE(parse<ZRJHPropsModel>(reply).menu_info.has_value()) << reply;
  }
  // An empty object is enough for menu_info to be present, so presence says nothing about its
  // contents.
  EXPECT_TRUE(parse<ZRJHPropsModel>(R"({"menu_info":{}})").menu_info.has_value());
}

TEST(LotteryRecordsTest, BugTurntableListIsOneObject) {
  struct Case {
    const char* list;
    bool present;
  };
  // Here list is a single object, unlike the arrays in the other menu records. An array around a
  // valid object counts as the wrong kind and leaves the field absent, as null and text do.
  const Case cases[] = {
      {R"({"id":5,"title":"t","bugs_nums":"4","rules":[{"id":9,"get_nums":2,"is_open":1},3],
           "items":[{"amount":1}],"rare_items":{"icon":"r"}})",
       true},
      {R"([{"id":5}])", false},
      {"null", false},
      {"\"5\"", false},
  };
  for (const auto& c : cases) {
    const auto model = platform::recordFrom<ZRBugTurnTableModel>(
        Json{{"menu_info", Json{{"list", Json::parse(c.list)}}}});
    ASSERT_TRUE(model.menu_info) << c.list;
    ASSERT_EQ(model.menu_info->list.has_value(), c.present) << c.list;
    if (!c.present) continue;
    const BTList& table = *model.menu_info->list;
    EXPECT_EQ(table.ID, "5");
    EXPECT_EQ(table.bugs_nums, 4);
    // The stray 3 after the rule object is dropped.
    ASSERT_EQ(table.rules.size(), 1u);
    EXPECT_EQ(table.rules[0].ID, "9");
    // online_times is text in these rules, so a missing key gives "" and not 0.
    EXPECT_EQ(table.rules[0].online_times, "");
    EXPECT_EQ(table.rules[0].get_nums, 2);
    ASSERT_EQ(table.items.size(), 1u);
    ASSERT_TRUE(table.rare_items);
    EXPECT_EQ(table.rare_items->icon, "r");
  }
}

TEST(LotteryRecordsTest, CentrePrizesAbsentUnlessAnObject) {
  struct Case {
    const char* prize;  // nullptr: the key is missing
    bool present;
  };
  const Case cases[] = {{nullptr, false},
                        {"null", false},
                        {"[]", false},
                        {R"([{"mid":"1"}])", false},
                        {R"({"mid":"77"})", true}};
  for (const auto& c : cases) {
    // The two records keep their prize under different keys, select_extra_items and rare_items.
    // Each row puts the same prize into both, so the two must agree on when it is absent.
    Json super = Json{{"items", Json::array()}};
    Json welfare = Json{{"items", Json::array()}};
    // A null pointer leaves the key out altogether, which is a different input from the JSON null
    // of the next row.
    if (c.prize) {
      super["select_extra_items"] = Json::parse(c.prize);
      welfare["rare_items"] = Json::parse(c.prize);
    }
    const auto st = platform::recordFrom<ZRSuperTurnTableModel>(Json{{"menu_info", super}});
    const auto wt = platform::recordFrom<ZRTurnTablePropsModel>(Json{{"menu_info", welfare}});
    // The pointer may be null and is streamed into the failure messages, so it needs a printable
    // substitute.
    const char* label = c.prize ? c.prize : "(missing)";
    ASSERT_TRUE(st.menu_info && wt.menu_info) << label;
    EXPECT_EQ(st.menu_info->select_extra_items.has_value(), c.present) << label;
    EXPECT_EQ(wt.menu_info->rare_items.has_value(), c.present) << label;
    if (c.present) {
      EXPECT_EQ(st.menu_info->select_extra_items->mid, "77");
    }
  }
}

TEST(LotteryRecordsTest, SuperTurntableCounters) {
  // The counters arrive as text "5" and "3" and as the number 10; all three must read as integers.
  const auto model = parse<ZRSuperTurnTableModel>(R"({"menu_info":{"title":"t",
      "super_welfare_nums":"5","extra_items_nums":10,"super_welfare_nums_use":"3",
      "items":[{"mid":"a"},{"mid":"b"}]}})");
  ASSERT_TRUE(model.menu_info);
  EXPECT_EQ(model.menu_info->super_welfare_nums, 5);
  EXPECT_EQ(model.menu_info->extra_items_nums, 10);
  EXPECT_EQ(model.menu_info->super_welfare_nums_use, 3);
  EXPECT_EQ(model.menu_info->items.size(), 2u);
}

TEST(LotteryRecordsTest, LuckyCards) {
  struct Case {
    const char* menuInfo;
    bool coin;
    bool config;
    std::size_t packages;
  };
  // The second row leaves coin and config out, the third gives them the wrong kinds; both end up
  // absent. The list [1,2] has two elements but no object, so it yields no packages.
  const Case cases[] = {
      {R"({"list":[{"id":1,"money":10,"title":"白金令牌","items":[{"amount":1}]}],
           "coin":{"bj_coin":"2","zz_coin":3},
           "config":{"rules":"r","bj_progress_bar":"1","bj_items":[{"mid":"x"}],
                     "zz_items_curr":{"name":"z"},
                     "online_time_rules":[{"online_times":30,"get_nums":1,"is_get":2}]}})",
       true, true, 1},
      {R"({"list":[]})", false, false, 0},
      {R"({"coin":[],"config":"x","list":[1,2]})", false, false, 0},
  };
  for (const auto& c : cases) {
    const auto model =
        platform::recordFrom<ZRJHLuckFlopModel>(Json{{"menu_info", Json::parse(c.menuInfo)}});
    ASSERT_TRUE(model.menu_info) << c.menuInfo;
    const auto& info = *model.menu_info;
    EXPECT_EQ(info.coin.has_value(), c.coin) << c.menuInfo;
    EXPECT_EQ(info.config.has_value(), c.config) << c.menuInfo;
    EXPECT_EQ(info.list.size(), c.packages) << c.menuInfo;
  }
  // Reads the first row again to check its values. The loop's ASSERT has already ended the test if
  // that row had no menu_info, so it can be dereferenced here.
  const auto full =
      platform::recordFrom<ZRJHLuckFlopModel>(Json{{"menu_info", Json::parse(cases[0].menuInfo)}});
  const auto& info = *full.menu_info;
  EXPECT_EQ(info.list[0].ID, "1");
  EXPECT_EQ(info.list[0].money, "10");
  EXPECT_EQ(info.list[0].title, "白金令牌");
  EXPECT_EQ(info.coin->bj_coin, 2);
  EXPECT_EQ(info.coin->zz_coin, 3);
  EXPECT_EQ(info.config->bj_progress_bar, 1);
  EXPECT_EQ(info.config->bj_items.at(0).mid, "x");
  EXPECT_EQ(info.config->zz_items_curr.name, "z");
  // The reply has no bj_items_curr, yet the member can be read directly: it is a plain record with
  // empty fields, not an optional like coin and config.
  EXPECT_EQ(info.config->bj_items_curr.name, "");
  // online_times is an integer in these rules, whereas the bug turntable's rules hold it as text.
  EXPECT_EQ(info.config->online_time_rules.at(0).online_times, 30);
  EXPECT_EQ(info.config->online_time_rules.at(0).is_get, 2);
}

}  // namespace
}  // namespace gamesdk
