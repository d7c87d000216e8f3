/*
 * Reads the common parts of an operations server reply and sends the activity forms. A form that
 * could not be built never reaches the network, yet its caller hears of it through the same
 * failure callback and queue as for a failed request.
 */
#include "gamesdk/service/api/ActivityReply.h"

#include <nlohmann/json.hpp>

#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/common/ServerAddress.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/log/Log.h"
#include "platform/values/TextOf.h"

namespace gamesdk {

bool isActivitySuccess(const platform::Json& reply) {
  return platform::textOfKey(reply, "code") == "200";
}

std::string activityMessage(const platform::Json& reply) {
  return platform::textOfKey(reply, "msg");
}

// Data that is missing, null or an array becomes an empty object, so callers can look up keys
// without checking the type first.
platform::Json activityDataDictionary(const platform::Json& reply) {
  if (reply.is_object()) {
    const auto found = reply.find("data");
    if (found != reply.end() && found->is_object()) return *found;
  }
  return platform::Json::object();
}

void showActivityHudText(std::string text) {
  platform::mainQueue()->async(
      [text = std::move(text)] { hudPresenter()->showErrorWithStatus(text); });
}

void postActivityForm(std::string_view path, platform::Expected<platform::Json> form,
                      ZRJHNetworkManager::Success success, ZRJHNetworkManager::Failure failure) {
  if (!form.has_value()) {
    platform::log::error("activity request {} not sent: {}", path, form.error().message);
    // Queued rather than called in place, and the reason is copied because the form is gone by the
    // time this runs.
    ZRJHNetworkManager::sessionQueue()->async(
        [failure = std::move(failure), reason = form.error().message] {
          callIfSet(failure, std::optional<std::string>(reason));
        });
    return;
  }
  ZRJHNetworkManager::PostWithURL(operationsServerUrl(path), *form, std::move(success),
                                  std::move(failure));
}

}  // namespace gamesdk
