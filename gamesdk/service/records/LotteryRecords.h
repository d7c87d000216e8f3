#ifndef GAMESDK_SERVICE_RECORDS_LOTTERYRECORDS_H_
#define GAMESDK_SERVICE_RECORDS_LOTTERYRECORDS_H_
// The records of the four lottery menus: welfare turntable (12), super
// turntable (13), bug turntable (15) and lucky cards (19). Object fields the
// reply may leave out (a centre prize, the bug turntable's one turntable,
// the cards' tokens and configuration) are optional: absent is not empty.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/service/records/ActivityRecordHead.h"

namespace gamesdk {

// ---- Welfare turntable, menu 12 ---------------------------------------------

struct WTItems : RewardItem {};
struct WTRareItems : RewardItem {};

struct WTMenu_Info {
  std::string title;
  std::string rule_content;
  // The player's draws.
  std::int64_t welfare_nums = 0;
  // The prizes of the eight ring pieces.
  std::vector<WTItems> items;
  // The rare prize in the centre.
  std::optional<WTRareItems> rare_items;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(WTMenu_Info, title), PLATFORM_FIELD(WTMenu_Info, rule_content),
        PLATFORM_FIELD(WTMenu_Info, welfare_nums), PLATFORM_FIELD(WTMenu_Info, items),
        PLATFORM_FIELD(WTMenu_Info, rare_items));
  }
};

struct ZRTurnTablePropsModel : ActivityRecordHead {
  std::optional<WTMenu_Info> menu_info;

  static constexpr auto fields() {
    return platform::recordFields(ActivityRecordHead::fields(),
                                  PLATFORM_FIELD(ZRTurnTablePropsModel, menu_info));
  }
};

// ---- Super turntable, menu 13 -----------------------------------------------

struct STItems : RewardItem {};
struct Select_Extra_Items : RewardItem {};

struct STMenu_Info {
  std::string title;
  std::string rule_content;
  // The player's draws.
  std::int64_t super_welfare_nums = 0;
  // Draws needed to unlock the extra prize, and draws made towards it.
  std::int64_t extra_items_nums = 0;
  std::int64_t super_welfare_nums_use = 0;
  // The chosen extra prize in the centre; absent when none is chosen.
  std::optional<Select_Extra_Items> select_extra_items;
  std::vector<STItems> items;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(STMenu_Info, title), PLATFORM_FIELD(STMenu_Info, rule_content),
        PLATFORM_FIELD(STMenu_Info, super_welfare_nums),
        PLATFORM_FIELD(STMenu_Info, extra_items_nums),
        PLATFORM_FIELD(STMenu_Info, super_welfare_nums_use),
        PLATFORM_FIELD(STMenu_Info, select_extra_items), PLATFORM_FIELD(STMenu_Info, items));
  }
};

struct ZRSuperTurnTableModel : ActivityRecordHead {
  std::optional<STMenu_Info> menu_info;

  static constexpr auto fields() {
    return platform::recordFields(ActivityRecordHead::fields(),
                                  PLATFORM_FIELD(ZRSuperTurnTableModel, menu_info));
  }
};

// ---- Bug turntable, menu 15 -------------------------------------------------

struct BTItems : RewardItem {};
struct BTRareItems : RewardItem {};

// A way to earn draws.
struct BTRules {
  std::string ID;
  // Minutes online that earn the draws; absent for draws given at once.
  std::string online_times;
  std::int64_t get_nums = 0;
  std::int64_t is_open = 0;
  std::int64_t is_get = 0;

  static constexpr auto fields() {
    return platform::recordFields(
        platform::field("id", &BTRules::ID), PLATFORM_FIELD(BTRules, online_times),
        PLATFORM_FIELD(BTRules, get_nums), PLATFORM_FIELD(BTRules, is_open),
        PLATFORM_FIELD(BTRules, is_get));
  }
};

// The one turntable of the menu.
struct BTList {
  std::string ID;
  std::string title;
  std::string content;
  // Remaining draws.
  std::int64_t bugs_nums = 0;
  std::vector<BTRules> rules;
  std::vector<BTItems> items;
  std::optional<BTRareItems> rare_items;

  static constexpr auto fields() {
    return platform::recordFields(platform::field("id", &BTList::ID), PLATFORM_FIELD(BTList, title),
                                  PLATFORM_FIELD(BTList, content),
                                  PLATFORM_FIELD(BTList, bugs_nums), PLATFORM_FIELD(BTList, rules),
                                  PLATFORM_FIELD(BTList, items),
                                  PLATFORM_FIELD(BTList, rare_items));
  }
};

struct BTMenu_Info {
  // One object, not a list: an array sent here leaves it absent.
  std::optional<BTList> list;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(BTMenu_Info, list));
  }
};

struct ZRBugTurnTableModel : ActivityRecordHead {
  std::optional<BTMenu_Info> menu_info;

  static constexpr auto fields() {
    return platform::recordFields(ActivityRecordHead::fields(),
                                  PLATFORM_FIELD(ZRBugTurnTableModel, menu_info));
  }
};

// ---- Lucky cards, menu 19 ---------------------------------------------------

struct LFItems : RewardItem {};
struct bj_items_curr : RewardItem {};
struct zz_items_curr : RewardItem {};

// Tokens held of the platinum and the supreme set.
struct LFCoin {
  std::int64_t bj_coin = 0;
  std::int64_t zz_coin = 0;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(LFCoin, bj_coin), PLATFORM_FIELD(LFCoin, zz_coin));
  }
};

// Platinum tokens earned by minutes online; is_get 1 claimable, 2 claimed.
struct LFTime_rules {
  std::int64_t online_times = 0;
  std::int64_t get_nums = 0;
  std::int64_t is_get = 0;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(LFTime_rules, online_times),
                                  PLATFORM_FIELD(LFTime_rules, get_nums),
                                  PLATFORM_FIELD(LFTime_rules, is_get));
  }
};

struct LFConfig {
  std::string rules;
  // Progress of the running game of each set; above 0 locks the other set.
  std::int64_t bj_progress_bar = 0;
  std::int64_t zz_progress_bar = 0;
  std::vector<LFItems> bj_items;
  std::vector<LFItems> zz_items;
  // The prize each set offers now.
  gamesdk::bj_items_curr bj_items_curr;
  gamesdk::zz_items_curr zz_items_curr;
  std::vector<LFTime_rules> online_time_rules;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(LFConfig, rules), PLATFORM_FIELD(LFConfig, bj_progress_bar),
        PLATFORM_FIELD(LFConfig, zz_progress_bar), PLATFORM_FIELD(LFConfig, bj_items),
        PLATFORM_FIELD(LFConfig, zz_items), PLATFORM_FIELD(LFConfig, bj_items_curr),
        PLATFORM_FIELD(LFConfig, zz_items_curr), PLATFORM_FIELD(LFConfig, online_time_rules));
  }
};

// A token package for sale.
struct LFList {
  std::string ID;
  std::string money;
  // "白金令牌" (platinum) or "至尊令牌" (supreme).
  std::string title;
  std::string content;
  std::vector<LFItems> items;

  static constexpr auto fields() {
    return platform::recordFields(platform::field("id", &LFList::ID), PLATFORM_FIELD(LFList, money),
                                  PLATFORM_FIELD(LFList, title), PLATFORM_FIELD(LFList, content),
                                  PLATFORM_FIELD(LFList, items));
  }
};

struct LFMenu_Info {
  std::vector<LFList> list;
  std::optional<LFCoin> coin;
  std::optional<LFConfig> config;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(LFMenu_Info, list),
                                  PLATFORM_FIELD(LFMenu_Info, coin),
                                  PLATFORM_FIELD(LFMenu_Info, config));
  }
};

struct ZRJHLuckFlopModel : ActivityRecordHead {
  std::optional<LFMenu_Info> menu_info;

  static constexpr auto fields() {
    return platform::recordFields(ActivityRecordHead::fields(),
                                  PLATFORM_FIELD(ZRJHLuckFlopModel, menu_info));
  }
};

static_assert(platform::hasDistinctKeys<BTList>());
static_assert(platform::hasDistinctKeys<LFConfig>());
static_assert(platform::hasDistinctKeys<STMenu_Info>());

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_RECORDS_LOTTERYRECORDS_H_
