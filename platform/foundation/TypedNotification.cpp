/*
 * Lets the header's observer template read a notification's user info and log a refusal while
 * Notification is only forward-declared there.
 */
#include "platform/foundation/TypedNotification.h"

#include "platform/foundation/Notification.h"
#include "platform/log/Log.h"

namespace platform::detail {

const Json& userInfoOf(const Notification& notification) {
  return notification.userInfo;
}

void reportUnreadableNotice(const Notification& notification) {
  log::warn("notification {}: its user info has an unexpected shape; not delivered",
            notification.name);
}

}  // namespace platform::detail
