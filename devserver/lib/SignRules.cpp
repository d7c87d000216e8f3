/*
 * Builds the sign rows as fresh lists for a SignTable to take over. The order of names in a row is
 * the order in which SignTable joins their values, so moving a name changes the sign for every
 * request on that path.
 */
#include "devserver/lib/SignRules.h"

namespace devserver {

std::vector<std::string> activityFormSignFields() {
  return {"menu_id",   "good_id",   "platform_id", "super_user_id", "role_id",
          "player_id", "server_id", "game_id",     "remarks"};
}

std::vector<SignRule> sdkServerSignRules() {
  return {
      {"/role/index", {"super_user_id", "game_id", "service_id"}, SignRandom::Appended},
      {"/order/index",
       {"super_user_id", "platform_id", "game_order_sn", "game_id"},
       SignRandom::Appended},
      {"/pay/index", {"order_id", "pay_type"}, SignRandom::Appended},
  };
}

std::vector<SignRule> operationsServerSignRules() {
  const auto activity = activityFormSignFields();
  // Rows ending in "/" are prefixes and the others are exact: "/shop/" covers "/shop/buy" but not
  // "/shop/" itself, while "/boot/luck" and "/boot/level" each cover a single path.
  return {
      {"/getprop/", activity, SignRandom::Appended},
      {"/shop/", activity, SignRandom::Appended},
      {"/neworder/index", activity, SignRandom::Appended},
      {"/luckflop/get", activity, SignRandom::Appended},
      {"/infinitebrush/", activity, SignRandom::Appended},
      {"/boot/luck", activity, SignRandom::Appended},
      {"/report/online",
       {"game_id", "role_id", "server_id", "super_user_id"},
       SignRandom::Appended},
      {"/boot/level",
       {"game_id", "role_id", "server_id", "platform_id", "level"},
       SignRandom::Appended},
      // The crash report signs without a random; its first value is the
      // operating-system type "2".
      {"/crash/index",
       {"osType", "gameId", "channelId", "time", "osVersion"},
       SignRandom::NotSigned},
  };
}

}  // namespace devserver
