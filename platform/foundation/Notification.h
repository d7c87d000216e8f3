#ifndef PLATFORM_FOUNDATION_NOTIFICATION_H_
#define PLATFORM_FOUNDATION_NOTIFICATION_H_
// What a notification observer receives. Reading userInfo needs the full
// JSON type, so this header is included only where a notification is read
// (its user info taken or made); an observer that only hears of one, and
// TypedNotification.h, do with the declaration in NotificationCenter.h.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/values/Json.h"

namespace platform {

struct Notification {
  std::string name;
  // A JSON object, or null when the poster gave none.
  Json userInfo;
  // The sender given to post, or nullptr; compared, never dereferenced here.
  const void* object = nullptr;
  // The notification itself when the centre posts it (shared).
  std::weak_ptr<const Notification> posted;

  // userInfo shared with the notification, not copied: an observer keeps it
  // past the post (a large text handed to another queue) at no cost. Only
  // a notification that is not the centre's own is copied.
  std::shared_ptr<const Json> sharedUserInfo() const {
    if (auto self = posted.lock()) return {self, &self->userInfo};
    return std::make_shared<const Json>(userInfo);
  }
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_NOTIFICATION_H_
