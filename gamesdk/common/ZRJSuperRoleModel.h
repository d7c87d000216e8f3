#ifndef GAMESDK_COMMON_ZRJSUPERROLEMODEL_H_
#define GAMESDK_COMMON_ZRJSUPERROLEMODEL_H_
// The role record the whole game SDK shares: built by the core's role
// report, kept by the core, handed to the operations service and read by
// every activity window and cell (as its user info or role model).
//
// Thirteen texts filled from a JSON object by member name: a number is taken
// as its decimal text; an absent key or JSON null leaves the member empty
// (blank), and unknown keys are ignored. `superrole_id` is the SDK server's
// id of the role, `role_id` the game's own.
#include <string>

#include "platform/values/RecordFields.h"

namespace gamesdk {

struct ZRJSuperRoleModel {
  std::string power_value;
  std::string super_user_id;
  std::string role_id;
  std::string superrole_id;
  std::string game_id;
  std::string service_id;
  std::string service_name;
  std::string role_name;
  std::string role_level;
  std::string describe;
  std::string money;
  std::string experience;
  std::string platform_id;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(ZRJSuperRoleModel, power_value),
        PLATFORM_FIELD(ZRJSuperRoleModel, super_user_id),
        PLATFORM_FIELD(ZRJSuperRoleModel, role_id), PLATFORM_FIELD(ZRJSuperRoleModel, superrole_id),
        PLATFORM_FIELD(ZRJSuperRoleModel, game_id), PLATFORM_FIELD(ZRJSuperRoleModel, service_id),
        PLATFORM_FIELD(ZRJSuperRoleModel, service_name),
        PLATFORM_FIELD(ZRJSuperRoleModel, role_name), PLATFORM_FIELD(ZRJSuperRoleModel, role_level),
        PLATFORM_FIELD(ZRJSuperRoleModel, describe), PLATFORM_FIELD(ZRJSuperRoleModel, money),
        PLATFORM_FIELD(ZRJSuperRoleModel, experience),
        PLATFORM_FIELD(ZRJSuperRoleModel, platform_id));
  }

  friend bool operator==(const ZRJSuperRoleModel&, const ZRJSuperRoleModel&) = default;
};

static_assert(platform::hasDistinctKeys<ZRJSuperRoleModel>());

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_ZRJSUPERROLEMODEL_H_
