#ifndef GAMESDK_SERVICE_RECORDS_ZRJHPROPSMODEL_H_
#define GAMESDK_SERVICE_RECORDS_ZRJHPROPSMODEL_H_
// The generic menu record (menus 3, 4, 5, 7, 9 and 18, and the body of the
// customer-service record): a menu of entries, each with its rewards.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/service/records/ActivityRecordHead.h"

namespace gamesdk {

struct Items : RewardItem {};

// One entry: a package, a privilege tier, a large bill, a menu-9 sub-entry.
struct List {
  std::string good_id;
  // Seconds until the package expires.
  std::int64_t lost_time = 0;
  std::string money;
  std::string pay_money;
  std::string good_name;
  std::string good_desc;
  std::int64_t is_buy = 0;
  // Seconds until the entry refreshes.
  std::int64_t refresh_time = 0;
  std::int64_t is_get = 0;
  std::string content;
  std::string ID;
  std::string total_money;
  std::string title;
  std::int64_t is_open = 0;
  std::vector<Items> items;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(List, good_id), PLATFORM_FIELD(List, lost_time),
                                  PLATFORM_FIELD(List, money), PLATFORM_FIELD(List, pay_money),
                                  PLATFORM_FIELD(List, good_name), PLATFORM_FIELD(List, good_desc),
                                  PLATFORM_FIELD(List, is_buy), PLATFORM_FIELD(List, refresh_time),
                                  PLATFORM_FIELD(List, is_get), PLATFORM_FIELD(List, content),
                                  platform::field("id", &List::ID),
                                  PLATFORM_FIELD(List, total_money), PLATFORM_FIELD(List, title),
                                  PLATFORM_FIELD(List, is_open), PLATFORM_FIELD(List, items));
  }
};

struct Menu_Info {
  std::int64_t get_nums = 0;
  // The player's recharge sum.
  std::string total_money;
  // For menu 9 the loader replaces it with the sub-menu entries.
  std::vector<List> list;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(Menu_Info, get_nums),
                                  PLATFORM_FIELD(Menu_Info, total_money),
                                  PLATFORM_FIELD(Menu_Info, list));
  }
};

struct ZRJHPropsModel : ActivityRecordHead {
  std::optional<Menu_Info> menu_info;

  static constexpr auto fields() {
    return platform::recordFields(ActivityRecordHead::fields(),
                                  PLATFORM_FIELD(ZRJHPropsModel, menu_info));
  }
};

static_assert(platform::hasDistinctKeys<List>());
static_assert(platform::hasDistinctKeys<ZRJHPropsModel>());

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_RECORDS_ZRJHPROPSMODEL_H_
