/*
 * Turns each badge call into one line of text, so a test can compare values and call order as
 * plain strings.
 */
#include "gamesdk/service/testing/RecordingMessageBadge.h"

#include <string>

namespace gamesdk {

void RecordingMessageBadge::show(std::int64_t count) {
  calls_.push_back("show " + std::to_string(count));
}

void RecordingMessageBadge::setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) {
  calls_.push_back(role ? "setUserInfo " + role->superrole_id : std::string("setUserInfo"));
}

}  // namespace gamesdk
