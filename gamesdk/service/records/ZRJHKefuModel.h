#ifndef GAMESDK_SERVICE_RECORDS_ZRJHKEFUMODEL_H_
#define GAMESDK_SERVICE_RECORDS_ZRJHKEFUMODEL_H_
// The customer-service menu record (menu 22): the common head, the service
// hours and the player, then the generic menu body whose daily floating gift
// the customer-service page shows.
#include <optional>
#include <string>

#include "gamesdk/service/records/ActivityRecordHead.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"

namespace gamesdk {

struct ZRJHKefuModel : ActivityRecordHead {
  std::string open_time;
  std::string open_time_type;
  std::string super_user_id;
  std::optional<Menu_Info> menu_info;

  static constexpr auto fields() {
    return platform::recordFields(
        ActivityRecordHead::fields(), PLATFORM_FIELD(ZRJHKefuModel, open_time),
        PLATFORM_FIELD(ZRJHKefuModel, open_time_type), PLATFORM_FIELD(ZRJHKefuModel, super_user_id),
        PLATFORM_FIELD(ZRJHKefuModel, menu_info));
  }
};

static_assert(platform::hasDistinctKeys<ZRJHKefuModel>());

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_RECORDS_ZRJHKEFUMODEL_H_
