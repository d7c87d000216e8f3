// The record mapper filling a menu record from a ~50 KB menu reply, against
// a bare parse of the same text by the product's parser (parseJson, which
// the mapper rides on): the mapping should cost a fraction of the parse.
// BM_RecordOverParse runs both in turn; read its medians.
#include <benchmark/benchmark.h>

#include "bench/Interleaved.h"
#include "bench/Smoke.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/values/JsonText.h"
#include "platform/values/RecordMapper.h"

namespace {

using platform::Json;

// Every member is text, while rewardItem() writes amount and bind as numbers, so filling this
// record makes the mapper meet a JSON number where the member is a std::string. A new member has
// to be listed in fields() too, as the table there is spelled out by hand.
struct RewardItem {
  std::string amount, desc, mid, bind, type, name, icon;
  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(RewardItem, amount), PLATFORM_FIELD(RewardItem, desc),
        PLATFORM_FIELD(RewardItem, mid), PLATFORM_FIELD(RewardItem, bind),
        PLATFORM_FIELD(RewardItem, type), PLATFORM_FIELD(RewardItem, name),
        PLATFORM_FIELD(RewardItem, icon));
  }
};

// The member ID is tied by hand to the lower-case key "id" that menuText() writes; the other
// entries go by the member's own name. The reward list nests RewardItem, so one package maps five
// records.
struct GiftPackage {
  std::string ID, title, money, good_id, buy_num, limit_num;
  std::vector<RewardItem> reward;
  static constexpr auto fields() {
    return platform::recordFields(
        platform::field("id", &GiftPackage::ID), PLATFORM_FIELD(GiftPackage, title),
        PLATFORM_FIELD(GiftPackage, money), PLATFORM_FIELD(GiftPackage, good_id),
        PLATFORM_FIELD(GiftPackage, buy_num), PLATFORM_FIELD(GiftPackage, limit_num),
        PLATFORM_FIELD(GiftPackage, reward));
  }
};

// Covers three shapes of list: records, lists of records and plain texts.
struct MenuInfo {
  std::vector<GiftPackage> list;
  std::vector<std::vector<RewardItem>> rounds;
  std::vector<std::string> notes;
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(MenuInfo, list), PLATFORM_FIELD(MenuInfo, rounds),
                                  PLATFORM_FIELD(MenuInfo, notes));
  }
};

// The root that the benchmarks map to. Of its scalar members, menuText() sends id, day_gift_get
// and server_id as numbers and the rest as texts.
struct Menu {
  std::string rule_1, rule_2, rule_3, ID, game_id, title, role_id, day_gift_get, menu_id, server_id;
  MenuInfo menu_info;
  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(Menu, rule_1), PLATFORM_FIELD(Menu, rule_2),
                                  PLATFORM_FIELD(Menu, rule_3), platform::field("id", &Menu::ID),
                                  PLATFORM_FIELD(Menu, game_id), PLATFORM_FIELD(Menu, title),
                                  PLATFORM_FIELD(Menu, role_id), PLATFORM_FIELD(Menu, day_gift_get),
                                  PLATFORM_FIELD(Menu, menu_id), PLATFORM_FIELD(Menu, server_id),
                                  PLATFORM_FIELD(Menu, menu_info));
  }
};

// Label and number; a function rather than `text + std::to_string(n)`, which
// trips GCC 12's false -Wrestrict alarm at -O3.
std::string numbered(std::string label, int n) {
  // label is the function's own copy, so appending in place leaves the caller's text alone.
  label.append(std::to_string(n));
  return label;
}

// The result depends on n alone, which keeps the input the same from run to run: n = 3 gives
// amount 30, mid "1003", bind 1 and an icon ending in "3.png".
Json rewardItem(int n) {
  // Numbers and texts mixed, as the servers send them.
  return Json{{"amount", n * 10},
              {"desc", numbered("奖励说明 ", n)},
              {"mid", numbered("", 1000 + n)},
              {"bind", n % 2},
              {"type", "2"},
              {"name", numbered("元宝x", n)},
              {"icon", numbered("https://cdn.example.invalid/icons/", n).append(".png")}};
}

// A menu reply of about 50 KB.
std::string menuText() {
  Json menu = {{"rule_1", "每日限购一次"},
               {"rule_2", "活动期间有效"},
               {"rule_3", ""},
               {"id", 2},
               {"game_id", "1001"},
               {"title", "限时礼包"},
               {"role_id", "r-77"},
               {"day_gift_get", 0},
               {"menu_id", "2"},
               {"server_id", 3}};
  // Made an array up front, so that push_back below appends its braced pairs as one object
  // element.
  Json list = Json::array();
  for (int p = 0; p < 70; ++p) {
    Json rewards = Json::array();
    // Numbers run on across packages: p = 2 holds rewards 8 to 11, and the last package ends at
    // 279.
    for (int r = 0; r < 4; ++r) rewards.push_back(rewardItem(p * 4 + r));
    list.push_back({{"id", p},
                    {"title", numbered("礼包 ", p)},
                    {"money", 6.0 + p},
                    {"good_id", numbered("g", p)},
                    {"buy_num", 0},
                    {"limit_num", 1},
                    {"reward", rewards}});
  }
  Json rounds = Json::array();
  // Seven rounds of three, numbered 0 to 20, so they repeat the first rewards of the list above.
  for (int d = 0; d < 7; ++d) {
    Json round = Json::array();
    for (int r = 0; r < 3; ++r) round.push_back(rewardItem(d * 3 + r));
    rounds.push_back(round);
  }
  // The notes mix a text, an integer, a fraction and a null for a member that is a vector of
  // strings.
  menu["menu_info"] = {{"list", list}, {"rounds", rounds}, {"notes", {"a", 1, 2.5, nullptr}}};
  return platform::dumpJson(menu);
}

// Built on the first call and kept until the program ends, so the benchmarks can hold a reference
// and share one text. Each fetches it before its timed loop, which keeps the building out of the
// times.
const std::string& sampleText() {
  static const std::string text = menuText();
  return text;
}

void BM_BareParse(benchmark::State& state) {
  const std::string& text = sampleText();
  // The parsed value is a temporary that dies at the end of the statement, so each iteration also
  // pays for releasing it.
  for (auto _ : state) benchmark::DoNotOptimize(platform::parseJson(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  // Reports the real size, as the text's length is only roughly known from the loops that build
  // it.
  state.counters["text_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_BareParse);

// Takes the same text and counts the same bytes as BM_BareParse, so the two throughputs compare
// directly.
void BM_RecordFromText(benchmark::State& state) {
  const std::string& text = sampleText();
  for (auto _ : state) benchmark::DoNotOptimize(platform::recordFromText<Menu>(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RecordFromText);

// The record side includes a parse of its own, so a time ratio of 1.2 would put the mapping at a
// fifth of a parse.
void BM_RecordOverParse(benchmark::State& state) {
  const std::string& text = sampleText();
  bench::interleaved(
      state, bench::measuredOrSmoke(20, 1), "record",
      [&] { benchmark::DoNotOptimize(platform::recordFromText<Menu>(text)); }, "parse",
      [&] { benchmark::DoNotOptimize(platform::parseJson(text)); });
}
BENCHMARK(BM_RecordOverParse)
    ->Iterations(bench::iterations(50))
    ->Repetitions(bench::repetitions(5))
    ->ReportAggregatesOnly(true);

// The mapping alone, from an already parsed tree.
void BM_RecordFromParsed(benchmark::State& state) {
  // Parsed once, outside the loop; the tree is const, so every iteration maps the same input.
  const Json parsed = Json::parse(sampleText());
  for (auto _ : state) benchmark::DoNotOptimize(platform::recordFrom<Menu>(parsed));
}
BENCHMARK(BM_RecordFromParsed);

void BM_RecordToJson(benchmark::State& state) {
  // The record is filled before timing starts, leaving only the way back from record to JSON in
  // the loop.
  const Menu menu = platform::recordFrom<Menu>(Json::parse(sampleText()));
  for (auto _ : state) benchmark::DoNotOptimize(platform::toJson(menu));
}
BENCHMARK(BM_RecordToJson);

}  // namespace
