/*
 * Lays out the reply of menus 11 and 14 as nested structs: the model adds an optional menu body to
 * the common head, the body holds the offers, and an offer holds two lists of rewards. No code
 * here parses or checks values. What links reply to struct is the constexpr fields() table, which
 * pairs a key with a member.
 */
#ifndef GAMESDK_SERVICE_RECORDS_OFFERRECORDS_H_
#define GAMESDK_SERVICE_RECORDS_OFFERRECORDS_H_
// The records of the resource cabinet and sponsor VIP menus (11 and 14, one
// class). The time-limited gifts (2) and infinite recharge (20) are in
// TimeLimitGiftRecords.h and InfiniteRechargeRecords.h.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/service/records/ActivityRecordHead.h"

namespace gamesdk {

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

  // The key "id" is written out because the member is called ID; the other entries take their key
  // from the member name, so renaming one of those members also changes the key it is read from.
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
  // Empty means there is no menu body, which is not the same as a body whose list is empty, so
  // test it before reaching for the list.
  std::optional<RPMenu_Info> menu_info;

  static constexpr auto fields() {
    return platform::recordFields(ActivityRecordHead::fields(),
                                  PLATFORM_FIELD(ZRResourcesPropsModel, menu_info));
  }
};

static_assert(platform::hasDistinctKeys<RPList>());

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_RECORDS_OFFERRECORDS_H_
