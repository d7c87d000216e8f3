#include "platform/foundation/TypedNotification.h"

#include "platform/log/Log.h"

namespace platform::detail {

void reportUnreadableNotice(const std::string& name) {
  log::warn("notification {}: its user info has an unexpected shape; not delivered", name);
}

}  // namespace platform::detail
