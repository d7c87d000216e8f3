#ifndef GAMESDK_SERVICE_RECORDS_ACTIVITYRECORDHEAD_H_
#define GAMESDK_SERVICE_RECORDS_ACTIVITYRECORDHEAD_H_
// What every activity record shares: the head the menu records start with
// and the reward item that the prize and prop views show. Each menu record
// extends the head with its own `menu_info`, which stays absent when the
// reply carries none (or carries something other than an object).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/log/Log.h"
#include "platform/values/RecordFields.h"

namespace gamesdk {

// The first ten fields of every menu record; "id" is read as `ID`.
struct ActivityRecordHead {
  std::string rule_1;
  std::string rule_2;
  std::string rule_3;
  std::string ID;
  std::string game_id;
  std::string title;
  std::string role_id;
  // 0: the menu's daily floating gift is still to claim.
  std::int64_t day_gift_get = 0;
  std::string menu_id;
  std::string server_id;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(ActivityRecordHead, rule_1), PLATFORM_FIELD(ActivityRecordHead, rule_2),
        PLATFORM_FIELD(ActivityRecordHead, rule_3), platform::field("id", &ActivityRecordHead::ID),
        PLATFORM_FIELD(ActivityRecordHead, game_id), PLATFORM_FIELD(ActivityRecordHead, title),
        PLATFORM_FIELD(ActivityRecordHead, role_id),
        PLATFORM_FIELD(ActivityRecordHead, day_gift_get),
        PLATFORM_FIELD(ActivityRecordHead, menu_id), PLATFORM_FIELD(ActivityRecordHead, server_id));
  }

  friend bool operator==(const ActivityRecordHead&, const ActivityRecordHead&) = default;
};

// One prop of a reward. The item classes of the menus are this record under
// their own names, so any of them shows in a prize or prop view. A list of
// them from outside (a pushed gift's items, a package's rewards) keeps its
// first platform::kMaxListItems (RecordMapper.h); the rest is logged.
struct RewardItem {
  std::int64_t amount = 0;
  std::string desc;
  std::string mid;
  std::int64_t bind = 0;
  std::int64_t type = 0;
  std::string name;
  std::string icon;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(RewardItem, amount), PLATFORM_FIELD(RewardItem, desc),
        PLATFORM_FIELD(RewardItem, mid), PLATFORM_FIELD(RewardItem, bind),
        PLATFORM_FIELD(RewardItem, type), PLATFORM_FIELD(RewardItem, name),
        PLATFORM_FIELD(RewardItem, icon));
  }

  static void listLeftOut(std::size_t kept, std::size_t leftOut) {
    platform::log::warn("reward items: a list of {}, the first {} kept, {} left out",
                        kept + leftOut, kept, leftOut);
  }

  friend bool operator==(const RewardItem&, const RewardItem&) = default;
};

static_assert(platform::hasDistinctKeys<ActivityRecordHead>());
static_assert(platform::hasDistinctKeys<RewardItem>());

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_RECORDS_ACTIVITYRECORDHEAD_H_
