#ifndef GAMESDK_CORE_ZRJDAXPAYMODEL_H_
#define GAMESDK_CORE_ZRJDAXPAYMODEL_H_
// The order record: filled from the order JSON (the page's "pay" message or
// an activity window's order) by member name and completed by the core with
// its own player and role values. `superOrderID` is the SDK server's order
// id; `package` is never filled and `role_level` never sent.
//
// Reading follows the record mapper: numbers as their decimal text, absent
// keys and JSON null leave the member empty (blank).
#include <string>

#include "platform/values/RecordFields.h"

namespace gamesdk {

struct ZRJDaxPayModel {
  std::string good_id;
  std::string good_name;
  std::string role_id;
  std::string superrole_id;
  std::string game_order_sn;
  std::string package;
  std::string money;
  std::string service_id;
  std::string service_name;
  std::string role_name;
  std::string role_level;
  std::string platform_id;
  std::string super_user_id;
  std::string remark;
  std::string superOrderID;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(ZRJDaxPayModel, good_id), PLATFORM_FIELD(ZRJDaxPayModel, good_name),
        PLATFORM_FIELD(ZRJDaxPayModel, role_id), PLATFORM_FIELD(ZRJDaxPayModel, superrole_id),
        PLATFORM_FIELD(ZRJDaxPayModel, game_order_sn), PLATFORM_FIELD(ZRJDaxPayModel, package),
        PLATFORM_FIELD(ZRJDaxPayModel, money), PLATFORM_FIELD(ZRJDaxPayModel, service_id),
        PLATFORM_FIELD(ZRJDaxPayModel, service_name), PLATFORM_FIELD(ZRJDaxPayModel, role_name),
        PLATFORM_FIELD(ZRJDaxPayModel, role_level), PLATFORM_FIELD(ZRJDaxPayModel, platform_id),
        PLATFORM_FIELD(ZRJDaxPayModel, super_user_id), PLATFORM_FIELD(ZRJDaxPayModel, remark),
        PLATFORM_FIELD(ZRJDaxPayModel, superOrderID));
  }

  friend bool operator==(const ZRJDaxPayModel&, const ZRJDaxPayModel&) = default;
};

static_assert(platform::hasDistinctKeys<ZRJDaxPayModel>());

}  // namespace gamesdk

#endif  // GAMESDK_CORE_ZRJDAXPAYMODEL_H_
