#pragma once
// The records of the offer menus: time-limited gifts (2), the resource
// cabinet and sponsor VIP (11 and 14, one class) and infinite recharge (20).
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/service/records/ActivityRecordHead.h"
#include "gamesdk/service/records/SlotRewardItem.h"
#include "platform/values/Json.h"

namespace gamesdk {

// ---- Time-limited gifts, menu 2 ---------------------------------------------

struct Fixed_Gift : SlotRewardItem {};
struct Optional_Gift : SlotRewardItem {};

struct TLList {
  std::string good_id;
  std::string gift_name;
  std::int64_t is_buy = 0;
  std::string gift_money;
  std::int64_t optional_num = 0;
  std::int64_t is_all_fixed = 0;
  std::vector<Fixed_Gift> fixed_gift;
  std::vector<Optional_Gift> optional_gift;
  // The optional items the player chose, under the slot's tag as text. The
  // cells keep it; no reply fills it.
  platform::Json temporaryDic = platform::Json::object();

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(TLList, good_id), PLATFORM_FIELD(TLList, gift_name),
        PLATFORM_FIELD(TLList, is_buy), PLATFORM_FIELD(TLList, gift_money),
        PLATFORM_FIELD(TLList, optional_num), PLATFORM_FIELD(TLList, is_all_fixed),
        PLATFORM_FIELD(TLList, fixed_gift), PLATFORM_FIELD(TLList, optional_gift));
  }
};

struct TLMenu_Info {
  std::string gift_no_name;
  std::string day;
  std::string gift_no;
  std::string name;
  std::string cache;
  std::string refresh_time;
  std::vector<TLList> list;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(TLMenu_Info, gift_no_name), PLATFORM_FIELD(TLMenu_Info, day),
        PLATFORM_FIELD(TLMenu_Info, gift_no), PLATFORM_FIELD(TLMenu_Info, name),
        PLATFORM_FIELD(TLMenu_Info, cache), PLATFORM_FIELD(TLMenu_Info, refresh_time),
        PLATFORM_FIELD(TLMenu_Info, list));
  }
};

struct ZRTimeLimitGiftModel : ActivityRecordHead {
  std::optional<TLMenu_Info> menu_info;

  static constexpr auto fields() {
    return platform::recordFields(ActivityRecordHead::fields(),
                                  PLATFORM_FIELD(ZRTimeLimitGiftModel, menu_info));
  }
};

// ---- Resource cabinet (11) and sponsor VIP (14) -----------------------------

struct RPFree_Items : RewardItem {};
struct RPItems : RewardItem {};

struct RPList {
  std::int64_t is_open = 0;
  std::int64_t free_times = 0;
  std::string ID;
  std::string title;
  std::string rule_content;
  std::string money;
  std::string prop_img;
  std::string game_coin;
  std::int64_t welfare_nums = 0;
  std::int64_t super_welfare_nums = 0;
  std::int64_t prop_get = 0;
  std::int64_t is_buy = 0;
  std::vector<RPFree_Items> free_items;
  std::vector<RPItems> items;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(RPList, is_open), PLATFORM_FIELD(RPList, free_times),
        platform::field("id", &RPList::ID), PLATFORM_FIELD(RPList, title),
        PLATFORM_FIELD(RPList, rule_content), PLATFORM_FIELD(RPList, money),
        PLATFORM_FIELD(RPList, prop_img), PLATFORM_FIELD(RPList, game_coin),
        PLATFORM_FIELD(RPList, welfare_nums), PLATFORM_FIELD(RPList, super_welfare_nums),
        PLATFORM_FIELD(RPList, prop_get), PLATFORM_FIELD(RPList, is_buy),
        PLATFORM_FIELD(RPList, free_items), PLATFORM_FIELD(RPList, items));
  }
};

struct RPMenu_Info {
  std::vector<RPList> list;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(RPMenu_Info, list));
  }
};

struct ZRResourcesPropsModel : ActivityRecordHead {
  std::optional<RPMenu_Info> menu_info;

  static constexpr auto fields() {
    return platform::recordFields(ActivityRecordHead::fields(),
                                  PLATFORM_FIELD(ZRResourcesPropsModel, menu_info));
  }
};

// ---- Infinite recharge, menu 20 ---------------------------------------------

struct IRTime_rules {
  std::int64_t online_times = 0;
  std::int64_t get_nums = 0;
  std::int64_t is_get = 0;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(IRTime_rules, online_times),
                                  PLATFORM_FIELD(IRTime_rules, get_nums),
                                  PLATFORM_FIELD(IRTime_rules, is_get));
  }
};

struct IRPay_rules {
  std::int64_t total_money = 0;
  std::int64_t get_nums = 0;
  std::int64_t is_get = 0;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(IRPay_rules, total_money),
                                  PLATFORM_FIELD(IRPay_rules, get_nums),
                                  PLATFORM_FIELD(IRPay_rules, is_get));
  }
};

struct IRConfig {
  std::string title;
  std::string content;
  std::string rules;
  // The amounts as sent, numbers or texts; each is read by its integer value.
  platform::Json money_list;
  // The one live amount of money_list.
  std::int64_t select_money = 0;
  std::vector<IRTime_rules> online_time_rules;
  std::vector<IRPay_rules> pay_rules;
  // Chances left.
  std::int64_t nums = 0;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(IRConfig, title), PLATFORM_FIELD(IRConfig, content),
        PLATFORM_FIELD(IRConfig, rules), PLATFORM_FIELD(IRConfig, money_list),
        PLATFORM_FIELD(IRConfig, select_money), PLATFORM_FIELD(IRConfig, online_time_rules),
        PLATFORM_FIELD(IRConfig, pay_rules), PLATFORM_FIELD(IRConfig, nums));
  }
};

struct IRMenu_Info {
  std::optional<IRConfig> config;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(IRMenu_Info, config));
  }
};

struct ZRJHInfiniteRechargeModel : ActivityRecordHead {
  std::optional<IRMenu_Info> menu_info;

  static constexpr auto fields() {
    return platform::recordFields(ActivityRecordHead::fields(),
                                  PLATFORM_FIELD(ZRJHInfiniteRechargeModel, menu_info));
  }
};

static_assert(platform::hasDistinctKeys<RPList>());
static_assert(platform::hasDistinctKeys<IRConfig>());

}  // namespace gamesdk
