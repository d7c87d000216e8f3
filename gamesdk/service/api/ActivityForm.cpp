/*
 * Builds the signed forms that the activity requests post. Both public functions fill their fields
 * from the role through one shared helper and differ in whether a menu and a good are given. Each
 * then hands signedForm the sign order that fits its own form, and a signing failure goes back to
 * the caller unchanged.
 */
#include "gamesdk/service/api/ActivityForm.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "gamesdk/common/SignedForm.h"
#include "gamesdk/service/helpers/ZRJHDataFormat.h"

namespace gamesdk {
namespace {

// The sequence is part of the signature: moving a name changes the signed text although the posted
// fields stay the same.
constexpr std::array<std::string_view, 9> kFullActivitySignOrder = {
    "menu_id",   "good_id",   "platform_id", "super_user_id", "role_id",
    "player_id", "server_id", "game_id",     "remarks"};
constexpr std::array<std::string_view, 7> kShortActivitySignOrder = {
    "platform_id", "super_user_id", "role_id", "player_id", "server_id", "game_id", "remarks"};

// Holding both ids in one optional pair means a form carries the two keys together or not at all.
struct ActivityMenuFields {
  std::string_view menuId;
  std::string_view goodId;
};

platform::Json activityFields(const ZRJSuperRoleModel& role, std::optional<ActivityMenuFields> menu,
                              std::string_view remarks) {
  platform::Json form = platform::Json::object();
  form["game_id"] = ZRJHDataFormat::ZRJHGetGameID();
  // The role's own role_id goes out as player_id below, so swapping the two would compile but
  // change what is sent and signed.
  form["role_id"] = role.superrole_id;
  form["role_name"] = role.role_name;
  form["server_id"] = role.service_id;
  if (menu) {
    form["menu_id"] = std::string(menu->menuId);
    form["good_id"] = std::string(menu->goodId);
  }
  form["platform_id"] = role.platform_id;
  form["super_user_id"] = role.super_user_id;
  form["player_id"] = role.role_id;
  form["remarks"] = std::string(remarks);
  return form;
}

}  // namespace

platform::Expected<platform::Json> activityForm(const ZRJSuperRoleModel& role,
                                                std::string_view menuId, std::string_view goodId,
                                                std::string_view remarks) {
  return signedForm(activityFields(role, ActivityMenuFields{menuId, goodId}, remarks),
                    kFullActivitySignOrder, SigningServer::Operations);
}

platform::Expected<platform::Json> shortActivityForm(const ZRJSuperRoleModel& role,
                                                     std::string_view remarks) {
  return signedForm(activityFields(role, std::nullopt, remarks), kShortActivitySignOrder,
                    SigningServer::Operations);
}

}  // namespace gamesdk
