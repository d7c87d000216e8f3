#ifndef GAMESDK_SERVICE_API_ACTIVITYREPLY_H_
#define GAMESDK_SERVICE_API_ACTIVITYREPLY_H_
// What the activity clients read from a reply of the game-operations server
// and the shared ways their requests end.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "gamesdk/service/net/ZRJHNetworkManager.h"
#include "platform/values/Json.h"

namespace gamesdk {

// "code" written as text is "200" (a number 200 counts).
bool isActivitySuccess(const platform::Json& reply);
// "msg" written as text: "(null)" when it is missing.
std::string activityMessage(const platform::Json& reply);
// "data" when it is an object, else an empty object.
platform::Json activityDataDictionary(const platform::Json& reply);

// Shows `text` in the HUD's error style, on the main queue.
void showActivityHudText(std::string text);

// Posts the form (or, when it could not be built, reports the reason through
// `failure` on the session queue, as a transport failure would).
void postActivityForm(std::string_view path, platform::Expected<platform::Json> form,
                      ZRJHNetworkManager::Success success, ZRJHNetworkManager::Failure failure);

// Calls `callback` with the arguments when it is set.
template <typename F, typename... Args>
void callIfSet(const F& callback, Args&&... args) {
  if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_API_ACTIVITYREPLY_H_
