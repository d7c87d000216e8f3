#ifndef GAMESDK_SERVICE_API_ACTIVITYFORM_H_
#define GAMESDK_SERVICE_API_ACTIVITYFORM_H_
// The signed activity form of the game-operations server, built from the
// player's role. Fields, in order: "game_id" (the bundle's), "role_id" (the
// role's superrole_id), "role_name", "server_id", "menu_id", "good_id",
// "platform_id", "super_user_id", "player_id" (the role's role_id),
// "remarks", "random", "sign". The short form has no "menu_id" and
// "good_id" keys at all.
//
// The sign covers menu_id, good_id (full form only), platform_id,
// super_user_id, role_id, player_id, server_id, game_id, remarks, then the
// random text and the operations signing key; "role_name" is sent unsigned.
#include <string_view>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "platform/values/Expected.h"
#include "platform/values/Json.h"

namespace gamesdk {

// Fails only when the deployment has no operations signing key.
platform::Expected<platform::Json> activityForm(const ZRJSuperRoleModel& role,
                                                std::string_view menuId, std::string_view goodId,
                                                std::string_view remarks);
platform::Expected<platform::Json> shortActivityForm(const ZRJSuperRoleModel& role,
                                                     std::string_view remarks);

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_API_ACTIVITYFORM_H_
