/*
 * Builds a client frame's JSON text from a role, a command and an optional message id.
 */
#include "gamesdk/service/push/PushFrames.h"

#include <nlohmann/json.hpp>

#include "platform/values/Json.h"

namespace gamesdk {

std::string pushClientFrame(const ZRJSuperRoleModel& role, const std::string& commandId,
                            const std::optional<std::string>& messageId) {
  platform::Json frame = platform::Json::object();
  frame["superUserId"] = role.super_user_id;
  frame["uid"] = role.superrole_id;
  frame["gameId"] = role.game_id;
  frame["serviceId"] = role.service_id;
  frame["commandId"] = commandId;
  if (messageId) frame["messageId"] = *messageId;
  // Invalid UTF-8 in a field is written as the replacement character; the library's default
  // handler would throw instead.
  return frame.dump(2, ' ', false, platform::Json::error_handler_t::replace);
}

}  // namespace gamesdk
