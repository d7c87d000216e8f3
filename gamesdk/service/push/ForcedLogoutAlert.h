#ifndef GAMESDK_SERVICE_PUSH_FORCEDLOGOUTALERT_H_
#define GAMESDK_SERVICE_PUSH_FORCEDLOGOUTALERT_H_
// The alert of a forced logout: the server's text as its title, no message,
// one default button "确定" that asks the operations facade's delegate to log
// the player out. Presented, animated, by the key window's root view
// controller. Main queue only.
#include <memory>
#include <string>

#include "platform/ui/Forward.h"

namespace gamesdk {

inline constexpr const char* kForcedLogoutButtonTitle = "确定";

// The alert presented, or nullptr when there is no window to show it on.
std::shared_ptr<platform::AlertController> presentForcedLogoutAlert(const std::string& text);

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_PUSH_FORCEDLOGOUTALERT_H_
