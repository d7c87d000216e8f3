#ifndef GAMESDK_SERVICE_PUSH_PUSHFRAMES_H_
#define GAMESDK_SERVICE_PUSH_PUSHFRAMES_H_
// The client frames of the push server: the role's "superUserId", "uid"
// (its superrole_id), "gameId" and "serviceId", the command number as text,
// and "messageId" when given; written pretty-printed.
#include <optional>
#include <string>

#include "gamesdk/common/ZRJSuperRoleModel.h"

namespace gamesdk {

std::string pushClientFrame(const ZRJSuperRoleModel& role, const std::string& commandId,
                            const std::optional<std::string>& messageId = std::nullopt);

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_PUSH_PUSHFRAMES_H_
