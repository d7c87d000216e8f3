#ifndef TESTS_SUPPORT_STANDINROLE_H_
#define TESTS_SUPPORT_STANDINROLE_H_
// The role the operations tests and benchmarks play against the stand-in
// servers. Its identifying fields all differ from their neighbours
// (superrole_id from role_id, game_id from the test bundle's "101996",
// platform_id from the facade's "3"), so a request that sends a swapped
// field shows it; the name carries "&" so a form that leaves it unescaped
// shows too.
#include "gamesdk/common/ZRJSuperRoleModel.h"

namespace gamesdk::test_support {

inline ZRJSuperRoleModel standInRole() {
  ZRJSuperRoleModel role;
  role.super_user_id = "10001";
  role.role_id = "G-55";
  role.superrole_id = "S-77";
  role.game_id = "555";
  role.service_id = "12";
  role.role_name = "剑客 A&B";
  role.platform_id = "9";
  return role;
}

}  // namespace gamesdk::test_support

#endif  // TESTS_SUPPORT_STANDINROLE_H_
