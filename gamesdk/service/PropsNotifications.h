#ifndef GAMESDK_SERVICE_PROPSNOTIFICATIONS_H_
#define GAMESDK_SERVICE_PROPSNOTIFICATIONS_H_
// The operations service's notifications, with typed payloads (see
// platform/foundation/TypedNotification.h). Activity windows post the open
// state when they show and close; the facade posts the paid order and the
// logout; the pop-up queue and open windows observe them.
#include <optional>

#include "platform/values/Json.h"

namespace gamesdk {

// A window showed (isOpen) or closed; user info {"isopen": "1" | "0"}.
struct PropsOpenStateNotice {
  static constexpr const char* kName = "ZRPROPSOPENPROPSNotification";
  bool isOpen = false;

  platform::Json toUserInfo() const;
  static std::optional<PropsOpenStateNotice> fromUserInfo(const platform::Json& userInfo);
};

// The host reported a paid order; no user info.
struct PropsPaySuccessNotice {
  static constexpr const char* kName = "ZRPROPSPAYSUCCESSNotification";

  platform::Json toUserInfo() const;
  static std::optional<PropsPaySuccessNotice> fromUserInfo(const platform::Json& userInfo);
};

// The service logged out; user info {"islogout": "1"}.
struct PropsLogoutNotice {
  static constexpr const char* kName = "ZRPROPSLOGOUTNotification";
  bool isLogout = true;

  platform::Json toUserInfo() const;
  static std::optional<PropsLogoutNotice> fromUserInfo(const platform::Json& userInfo);
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_PROPSNOTIFICATIONS_H_
