/*
 * Checks the mapping between JSON and plain structs, in which a struct lists its members in a
 * constexpr fields() and both directions follow that list. The record types serve as fixtures:
 * recordFrom, fillRecord, recordFromText and valueFrom fill them from JSON, and toJson with
 * dumpJson writes them back. Types with a defaulted operator== can be compared whole, so a stray
 * change to another member fails the test too. The static assertions run at compile time and stop
 * the build before a test starts. The list behind ShownItem::cuts() is static and outlives a
 * single case, so it has to be cleared before it is used.
 */
#include "platform/values/RecordMapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/values/JsonText.h"

namespace platform {
namespace {

struct RewardItem {
  std::string amount, desc, mid, bind, type, name, icon;

  static constexpr auto fields() {
    return recordFields(PLATFORM_FIELD(RewardItem, amount), PLATFORM_FIELD(RewardItem, desc),
                        PLATFORM_FIELD(RewardItem, mid), PLATFORM_FIELD(RewardItem, bind),
                        PLATFORM_FIELD(RewardItem, type), PLATFORM_FIELD(RewardItem, name),
                        PLATFORM_FIELD(RewardItem, icon));
  }
  bool operator==(const RewardItem&) const = default;
};

struct MenuHead {
  std::string rule_1, rule_2, rule_3, ID, game_id, title, role_id, day_gift_get, menu_id, server_id;

  static constexpr auto fields() {
    // PLATFORM_FIELD takes the member's own name as the key. The member ID goes under the key
    // "id", so it needs field() with the key spelled out.
    return recordFields(PLATFORM_FIELD(MenuHead, rule_1), PLATFORM_FIELD(MenuHead, rule_2),
                        PLATFORM_FIELD(MenuHead, rule_3), field("id", &MenuHead::ID),
                        PLATFORM_FIELD(MenuHead, game_id), PLATFORM_FIELD(MenuHead, title),
                        PLATFORM_FIELD(MenuHead, role_id), PLATFORM_FIELD(MenuHead, day_gift_get),
                        PLATFORM_FIELD(MenuHead, menu_id), PLATFORM_FIELD(MenuHead, server_id));
  }
  bool operator==(const MenuHead&) const = default;
};

struct GiftInfo {
  std::vector<RewardItem> list;
  std::vector<std::vector<RewardItem>> rounds;
  std::vector<std::string> tags;
  std::vector<int> levels;
  RewardItem first;
  // Stays empty when the key is missing or holds a value of the wrong kind, and an empty one is
  // left out of the written JSON altogether.
  std::optional<RewardItem> best;
  // Holds its JSON subtree unconverted, including nested nulls and the order of keys.
  Json extra;

  static constexpr auto fields() {
    return recordFields(PLATFORM_FIELD(GiftInfo, list), PLATFORM_FIELD(GiftInfo, rounds),
                        PLATFORM_FIELD(GiftInfo, tags), PLATFORM_FIELD(GiftInfo, levels),
                        PLATFORM_FIELD(GiftInfo, first), PLATFORM_FIELD(GiftInfo, best),
                        PLATFORM_FIELD(GiftInfo, extra));
  }
  bool operator==(const GiftInfo&) const = default;
};

struct GiftMenu : MenuHead {
  GiftInfo menu_info;

  static constexpr auto fields() {
    // The base's list comes first, so the head's keys sit beside menu_info in one flat object and
    // are written before it.
    return recordFields(MenuHead::fields(), PLATFORM_FIELD(GiftMenu, menu_info));
  }
  bool operator==(const GiftMenu&) const = default;
};

static_assert(Record<GiftMenu>);
static_assert(!Record<std::string>);
// Covers the inherited keys too, since GiftMenu's list contains that of MenuHead.
static_assert(hasDistinctKeys<GiftMenu>());

// Two members under the one key "k", there to prove that hasDistinctKeys can answer false.
struct Clashing {
  std::string a, b;
  static constexpr auto fields() {
    return recordFields(field("k", &Clashing::a), field("k", &Clashing::b));
  }
};
static_assert(!hasDistinctKeys<Clashing>());

// Non-default starting values show when a field was left alone.
struct Scalars {
  std::string text = "keep";
  int count = -1;
  std::int64_t big = -1;
  double ratio = -1;
  float small = -1;
  bool flag = true;
  unsigned short port = 7;

  static constexpr auto fields() {
    return recordFields(PLATFORM_FIELD(Scalars, text), PLATFORM_FIELD(Scalars, count),
                        PLATFORM_FIELD(Scalars, big), PLATFORM_FIELD(Scalars, ratio),
                        PLATFORM_FIELD(Scalars, small), PLATFORM_FIELD(Scalars, flag),
                        PLATFORM_FIELD(Scalars, port));
  }
};

// What one JSON value must become in each field type. The member small has no column, as its
// expected value is ratio cast to float.
struct ConversionCase {
  const char* json;  // put under every key of Scalars
  std::string text;
  int count;
  std::int64_t big;
  double ratio;
  bool flag;
  unsigned short port;
};

// Numbers are cut towards zero and clamped to the field's range: 2.5 gives count 2, -3 gives port
// 0, and 1e12 gives count 2147483647 and port 65535 while big still holds it exactly. Texts are
// read by their leading number, so "12abc" gives 12 and "abc" gives 0. That 0 differs from the
// starting -1, which tells a converted value from an untouched field.
TEST(RecordMapper, ConvertsEachValueToTheFieldsType) {
  const ConversionCase cases[] = {
      {"5", "5", 5, 5, 5.0, true, 5},
      {"2.5", "2.5", 2, 2, 2.5, true, 2},
      {"200.0", "200", 200, 200, 200.0, true, 200},
      {"-3", "-3", -3, -3, -3.0, true, 0},
      {"0", "0", 0, 0, 0.0, false, 0},
      {"true", "1", 1, 1, 1.0, true, 1},
      {"false", "0", 0, 0, 0.0, false, 0},
      {R"("12abc")", "12abc", 12, 12, 12.0, true, 12},
      {R"("1.5x")", "1.5x", 1, 1, 1.5, true, 1},
      {R"("abc")", "abc", 0, 0, 0.0, false, 0},
      {R"("")", "", 0, 0, 0.0, false, 0},
      {R"("yes")", "yes", 0, 0, 0.0, true, 0},
      {R"(" 08")", " 08", 8, 8, 8.0, true, 8},
      {"1e12", "1000000000000", 2147483647, 1000000000000, 1e12, true, 65535},
      {R"("99999999999999999999")", "99999999999999999999", 2147483647, INT64_MAX, 1e20, true,
       65535},
      // Values of the wrong kind leave every field as it was.
      {"null", "keep", -1, -1, -1.0, true, 7},
      {"[1]", "keep", -1, -1, -1.0, true, 7},
      {R"({"a":1})", "keep", -1, -1, -1.0, true, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("value: ") + c.json);
    const Json value = Json::parse(c.json);
    Json object = Json::object();
    for (const char* key : {"text", "count", "big", "ratio", "small", "flag", "port"})
      object[key] = value;
    const auto record = recordFrom<Scalars>(object);
    EXPECT_EQ(record.text, c.text);
    EXPECT_EQ(record.count, c.count);
    EXPECT_EQ(record.big, c.big);
    EXPECT_EQ(record.ratio, c.ratio);
    EXPECT_EQ(record.small, static_cast<float>(c.ratio));
    EXPECT_EQ(record.flag, c.flag);
    EXPECT_EQ(record.port, c.port);
  }
}

// Keys are matched by exact case: "id" fills the member ID, and the "ID" entry is passed over as
// unknown. Numbers land in text members as their text, so 12 becomes "12".
TEST(RecordMapper, RenamedKeyAndInheritedHead) {
  const auto menu = recordFrom<GiftMenu>(Json::parse(
      R"({"id": 12, "ID": "ignored", "menu_id": 2, "title": "限时礼包", "rule_1": "a",
          "day_gift_get": 0, "server_id": "s1", "menu_info": {}})"));
  EXPECT_EQ(menu.ID, "12");
  EXPECT_EQ(menu.menu_id, "2");
  EXPECT_EQ(menu.title, "限时礼包");
  EXPECT_EQ(menu.rule_1, "a");
  EXPECT_EQ(menu.day_gift_get, "0");
  EXPECT_EQ(menu.server_id, "s1");
  EXPECT_EQ(menu.rule_2, "");
}

TEST(RecordMapper, NestedRecordsAndLists) {
  const auto info = recordFrom<GiftInfo>(Json::parse(R"({
    "list": [{"amount": 10, "name": "元宝"}, 1, "x", null, [], {"mid": "m2", "unknown": 5}],
    "rounds": [[{"amount": "1"}], "bad", [{"amount": "2"}, 3, {"amount": "3"}], []],
    "tags": ["a", 5, 2.5, true, null, {}, ["b"], ""],
    "levels": [7, "8", 2.9, "x", null, {}, [1], false],
    "first": {"desc": "first", "icon": "i.png"},
    "best": {"type": "2"},
    "extra": {"free": [1, {"form": null}], "order": "kept"}
  })"));
  // Elements that are not objects are dropped rather than turned into default records, so six
  // elements leave two. An unknown key inside an object does no harm.
  ASSERT_EQ(info.list.size(), 2u);
  EXPECT_EQ(info.list[0], (RewardItem{.amount = "10", .name = "元宝"}));
  EXPECT_EQ(info.list[1], RewardItem{.mid = "m2"});
  // The same rule holds one level down: "bad" is no list and goes, while the empty list is a valid
  // round and stays, which makes three.
  ASSERT_EQ(info.rounds.size(), 3u);
  EXPECT_EQ(info.rounds[0], std::vector<RewardItem>{{.amount = "1"}});
  EXPECT_EQ(info.rounds[1], (std::vector<RewardItem>{{.amount = "2"}, {.amount = "3"}}));
  EXPECT_TRUE(info.rounds[2].empty());
  // Null, the object and the nested list are dropped, but the empty text is a real value and is
  // kept.
  EXPECT_EQ(info.tags, (std::vector<std::string>{"a", "5", "2.5", "1", ""}));
  // "x" and false convert to 0 and keep their places, whereas null, {} and [1] are skipped. The
  // position in the result can therefore differ from the position in the JSON.
  EXPECT_EQ(info.levels, (std::vector<int>{7, 8, 2, 0, 0}));
  EXPECT_EQ(info.first, (RewardItem{.desc = "first", .icon = "i.png"}));
  ASSERT_TRUE(info.best.has_value());
  EXPECT_EQ(info.best->type, "2");
  EXPECT_EQ(dumpJson(info.extra), R"({"free":[1,{"form":null}],"order":"kept"})");
}

// A member whose JSON has the wrong shape keeps its default, and the rest of the record is still
// read. A single object is not taken as a list of one, nor is a single number under "tags".
TEST(RecordMapper, ValuesOfTheWrongKindLeaveDefaults) {
  GiftInfo info = recordFrom<GiftInfo>(Json::parse(
      R"({"list": {"amount": 1}, "rounds": "x", "tags": 5, "levels": null,
          "first": [1], "best": "no", "extra": null})"));
  EXPECT_EQ(info, GiftInfo{});
  EXPECT_FALSE(info.best.has_value());

  const auto menu =
      recordFrom<GiftMenu>(Json::parse(R"({"id": null, "title": {}, "menu_info": []})"));
  EXPECT_EQ(menu, GiftMenu{});
}

// An array holding a usable object is still not an object, so [{"id": 1}] is not unwrapped.
TEST(RecordMapper, NonObjectInputGivesTheDefaultRecord) {
  for (const char* json : {"null", "[]", R"([{"id": 1}])", "5", R"("id")", "true"}) {
    SCOPED_TRACE(json);
    EXPECT_EQ(recordFrom<GiftMenu>(Json::parse(json)), GiftMenu{});
  }
}

// fillRecord works on the caller's record without resetting it first. A null counts as nothing to
// write, so "id": null leaves the old "1" in place.
TEST(RecordMapper, FillingAnExistingRecordTouchesOnlyPresentKeys) {
  GiftMenu menu;
  menu.title = "old";
  menu.ID = "1";
  fillRecord(menu, Json::parse(R"({"title": "new", "id": null})"));
  EXPECT_EQ(menu.title, "new");
  EXPECT_EQ(menu.ID, "1");
}

// Unlike recordFrom, which answers a default record for input that is no object, recordFromText
// reports it, with a code distinct from the one for a syntax error. Callers who don't care fall
// back through value_or.
TEST(RecordMapper, FromTextAnswersErrorsForBadText) {
  const auto good = recordFromText<RewardItem>(R"({"amount": 3, "name": "n"})");
  ASSERT_TRUE(good.has_value());
  EXPECT_EQ(*good, (RewardItem{.amount = "3", .name = "n"}));

  const auto broken = recordFromText<RewardItem>(R"({"amount": )");
  ASSERT_FALSE(broken.has_value());
  EXPECT_EQ(broken.error().code, kJsonSyntaxError);

  const auto notObject = recordFromText<RewardItem>("[1, 2]");
  ASSERT_FALSE(notObject.has_value());
  EXPECT_EQ(notObject.error().code, kJsonNotAnObject);

  EXPECT_EQ(recordFromText<RewardItem>("<html>").value_or(RewardItem{}), RewardItem{});
}

TEST(RecordMapper, ValueFromReadsListsOfRecordsDirectly) {
  const auto items =
      valueFrom<std::vector<RewardItem>>(Json::parse(R"([{"bind": 1}, 2, {"bind": "0"}])"));
  EXPECT_EQ(items, (std::vector<RewardItem>{{.bind = "1"}, {.bind = "0"}}));
  EXPECT_TRUE(valueFrom<std::vector<RewardItem>>(Json::parse(R"({"bind": 1})")).empty());
  EXPECT_EQ(valueFrom<int>(Json::parse(R"("42px")")), 42);
}

// An item the product shows one view each for: its lists are bounded, and
// it hears of every cut.
struct ShownItem {
  std::string name;

  static constexpr auto fields() { return recordFields(PLATFORM_FIELD(ShownItem, name)); }
  // A function-local static, because listLeftOut is static and has no object in which to keep what
  // it hears.
  static std::vector<std::pair<std::size_t, std::size_t>>& cuts() {
    static std::vector<std::pair<std::size_t, std::size_t>> heard;
    return heard;
  }
  // Called by the mapper, not by the tests, with the number of items kept and the number cut.
  static void listLeftOut(std::size_t kept, std::size_t leftOut) {
    cuts().emplace_back(kept, leftOut);
  }
};

// Both lists are given the same JSON, so any difference in length comes from the item type alone.
struct ShownGift {
  std::vector<ShownItem> items;
  std::vector<RewardItem> rows;  // not bounded

  static constexpr auto fields() {
    return recordFields(PLATFORM_FIELD(ShownGift, items), PLATFORM_FIELD(ShownGift, rows));
  }
};

TEST(RecordMapper, ListsOfBoundedItemsKeepTheirFirstItemsAndReportTheRest) {
  // Each name starts with the item's index, which lets the check on the last kept item prove that
  // the front of the list survived in order. The padding makes items long, to show that the bound
  // counts items and not characters.
  const auto list = [](std::size_t count, std::size_t chars) {
    Json items = Json::array();
    for (std::size_t i = 0; i < count; ++i)
      items.push_back(Json{{"name", std::to_string(i) + std::string(chars, 'x')}});
    return items;
  };
  const struct {
    const char* name;
    Json items;
    std::size_t kept;
  } cases[] = {
      {"one item of a million characters", list(1, 1000000), 1},
      {"2,000 items of 2,000 characters", list(2000, 2000),
       std::min<std::size_t>(2000, kMaxListItems)},
      {"one over the bound", list(kMaxListItems + 1, 1), kMaxListItems},
      {"10,000 items of 10 characters", list(10000, 10), kMaxListItems},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t total = c.items.size();
    // Without this the cuts of the previous case would still be in the list and the comparison
    // below would fail.
    ShownItem::cuts().clear();
    const auto gift = recordFrom<ShownGift>(Json{{"items", c.items}, {"rows", c.items}});
    ASSERT_EQ(gift.items.size(), c.kept);
    EXPECT_EQ(gift.items.back().name, c.items[c.kept - 1]["name"]) << "the first ones, in order";
    EXPECT_EQ(gift.rows.size(), total) << "a list of other records is not bounded";
    const auto direct = valueFrom<std::vector<ShownItem>>(c.items);
    EXPECT_EQ(direct.size(), c.kept);
    // Two equal reports are expected for a cut list, one from recordFrom and one from the direct
    // valueFrom. With kMaxListItems + 1 items both are {kMaxListItems, 1}; a list that fits
    // reports nothing.
    const std::vector<std::pair<std::size_t, std::size_t>> heard =
        c.kept < total
            ? std::vector{std::pair{c.kept, total - c.kept}, std::pair{c.kept, total - c.kept}}
            : std::vector<std::pair<std::size_t, std::size_t>>{};
    EXPECT_EQ(ShownItem::cuts(), heard);
  }
}

TEST(RecordMapper, WritesKeysInDeclarationOrder) {
  GiftMenu menu;
  menu.ID = "9";
  menu.menu_id = "6";
  menu.menu_info.list = {{.amount = "1", .name = "a"}};
  menu.menu_info.levels = {3};
  menu.menu_info.extra = Json::parse(R"({"z": 1, "a": 2})");
  // Pins the exact text: empty texts and lists are written out, the unset best is missing between
  // "first" and "extra", and extra keeps "z" before "a" instead of being sorted.
  EXPECT_EQ(
      dumpJson(toJson(menu)),
      R"({"rule_1":"","rule_2":"","rule_3":"","id":"9","game_id":"","title":"","role_id":"",)"
      R"("day_gift_get":"","menu_id":"6","server_id":"","menu_info":{"list":[{"amount":"1",)"
      R"("desc":"","mid":"","bind":"","type":"","name":"a","icon":""}],"rounds":[],"tags":[],)"
      R"("levels":[3],"first":{"amount":"","desc":"","mid":"","bind":"","type":"","name":"",)"
      R"("icon":""},"extra":{"z":1,"a":2}}})");

  Scalars scalars;
  EXPECT_EQ(
      dumpJson(toJson(scalars)),
      R"({"text":"keep","count":-1,"big":-1,"ratio":-1.0,"small":-1.0,"flag":true,"port":7})");
}

// Uses the values most easily lost on the way: an empty round, an empty tag, a negative level, a
// set best and a null inside extra.
TEST(RecordMapper, RoundTripsThroughJson) {
  GiftMenu menu;
  menu.rule_1 = "每日";
  menu.ID = "3";
  menu.menu_info.list = {{.amount = "10", .desc = "d", .icon = "x.png"}, {.type = "2"}};
  menu.menu_info.rounds = {{{.mid = "1"}}, {}};
  menu.menu_info.tags = {"a", ""};
  menu.menu_info.levels = {1, -2};
  menu.menu_info.best = RewardItem{.name = "best"};
  menu.menu_info.extra = Json::parse(R"({"k": [null, 1.5]})");

  EXPECT_EQ(recordFrom<GiftMenu>(toJson(menu)), menu);
  // Goes through text as well, which also exercises the escaping and parsing of the non-ASCII
  // title text.
  const auto reparsed = recordFromText<GiftMenu>(dumpJson(toJson(menu)));
  ASSERT_TRUE(reparsed.has_value());
  EXPECT_EQ(*reparsed, menu);
}

}  // namespace
}  // namespace platform
