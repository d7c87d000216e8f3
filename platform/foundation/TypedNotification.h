#ifndef PLATFORM_FOUNDATION_TYPEDNOTIFICATION_H_
#define PLATFORM_FOUNDATION_TYPEDNOTIFICATION_H_
// Notifications with typed payloads. A payload type names its notification
// and converts itself to and from the user-info dictionary in one place, so
// posters and observers never read user-info keys by hand:
//
//   struct OpenStateNotice {
//     static constexpr const char* kName = "SomeNotification";
//     bool isOpen = false;
//     Json toUserInfo() const;                                  // null: none
//     static std::optional<OpenStateNotice> fromUserInfo(const Json&);
//   };
//   postNotice(center, OpenStateNotice{true});
//   handle_ = observeNotice<OpenStateNotice>(center, [](const OpenStateNotice& n) { ... });
//
// A notification whose user info the payload cannot read (another poster,
// another shape) is logged and not delivered. Posting needs the full JSON
// type (<nlohmann/json.hpp>) where the payload's user info is made;
// observing needs only the payload's fromUserInfo.
#include <functional>
#include <optional>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ObserverHandle.h"
#include "platform/values/Json.h"

namespace platform {

struct Notification;

namespace detail {
const Json& userInfoOf(const Notification& notification);
void reportUnreadableNotice(const Notification& notification);
}  // namespace detail

template <typename Payload>
void postNotice(NotificationCenter& center, const Payload& payload, const void* object = nullptr) {
  center.post(Payload::kName, payload.toUserInfo(), object);
}

template <typename Payload>
[[nodiscard]] ObserverHandle observeNotice(NotificationCenter& center,
                                           std::function<void(const Payload&)> callback) {
  return center.addObserverForName(
      Payload::kName, [callback = std::move(callback)](const Notification& notification) {
        if (auto payload = Payload::fromUserInfo(detail::userInfoOf(notification))) {
          callback(*payload);
        } else {
          detail::reportUnreadableNotice(notification);
        }
      });
}

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_TYPEDNOTIFICATION_H_
