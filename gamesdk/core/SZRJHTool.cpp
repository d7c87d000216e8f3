/*
 * Sends the launch registration, the server entry check and the open-service list request, and
 * turns their replies into calls of the caller's handlers. Each operation builds its form around
 * the game id, posts through SZRJHNetworkManager and hops to the main queue before a handler runs.
 * A refused reply is treated differently in each: registration only logs the code, the entry check
 * answers "0", and the list ends without calling a handler.
 */
#include "gamesdk/core/SZRJHTool.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/common/RequestConventions.h"
#include "gamesdk/common/ServerAddress.h"
#include "gamesdk/core/CoreReplyReading.h"
#include "gamesdk/core/CoreRequestForms.h"
#include "gamesdk/core/SZRJHNetworkManager.h"
#include "gamesdk/core/ZRJHDaxDataFormat.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/log/Log.h"

namespace gamesdk {
namespace {

// Post replies arrive on the session queue; everything here goes on on the main queue.
template <typename Task>
void onMain(Task task) {
  // Queues the task and returns at once, so the session queue does not wait for the main queue.
  platform::mainQueue()->async(std::move(task));
}

}  // namespace

void SZRJHTool::zrSetNoticeViewWithPlatform_ID(
    const std::string& platformId, std::function<void(const platform::Json& reply)> success,
    Failure failure) {
  const platform::Json form{{"platform_id", platformId},
                            {"game_id", ZRJHDaxDataFormat::ZRJHGetGameID()},
                            {"os_type", std::string(kOsType)}};
  SZRJHNetworkManager::PostWithURL(
      sdkServerUrl("/init"), form,
      [success = std::move(success)](const platform::Json& reply) {
        // The reply is captured by copy because the task runs after this callback has returned,
        // when the reference may no longer be valid.
        onMain([success, reply] {
          if (!replySucceeded(reply)) {
            platform::log::info("core: /init answered code {}", replyCode(reply));
            return;
          }
          if (success) success(reply);
        });
      },
      [failure = std::move(failure)](const std::optional<std::string>& text) {
        onMain([failure, text] {
          if (failure) failure(text);
        });
      });
}

void SZRJHTool::zrjh_canEnterGameWithServiceID(
    const std::string& serviceId, const std::string& serviceName, const std::string& userId,
    std::function<void(const std::string& result)> success,
    std::function<void(const std::string& result)> failure) {
  const platform::Json form =
      entryCheckForm(ZRJHDaxDataFormat::ZRJHGetGameID(), userId, serviceId, serviceName);
  SZRJHNetworkManager::PostWithURL(
      sdkServerUrl("/login/enter"), form,
      [success, failure](const platform::Json& reply) {
        // Both callbacks can end in failure, so the handlers are copied into them; moving failure
        // into the first would leave the second without it.
        onMain([success, failure, reply] {
          if (replySucceeded(reply)) {
            if (success) success("1");
            return;
          }
          hudPresenter()->showErrorWithStatus(presentText(reply, "msg"));
          if (failure) failure("0");
        });
      },
      [failure](const std::optional<std::string>&) {
        // A failed request gives the same "0" as a refusal, but its text is dropped and nothing is
        // shown here.
        onMain([failure] {
          if (failure) failure("0");
        });
      });
}

void SZRJHTool::zrSetOpenServiceView(std::function<void(const platform::Json& data)> success,
                                     Failure failure) {
  // The key here is "gameId", while the registration form uses "game_id".
  const platform::Json body{{"gameId", ZRJHDaxDataFormat::ZRJHGetGameID()}};
  SZRJHNetworkManager::cryptPostWithURL(
      operationsServerUrl("/api/v1/Game/OpenService/list"), body,
      [success = std::move(success)](const platform::Json& reply) {
        if (!replySucceeded(reply)) return;
        const platform::Json* data = replyData(reply);
        // Copies the data out while the reply is still valid. A reply without data still counts as
        // success and passes a default-constructed Json, so the handler must accept that.
        platform::Json value = data ? *data : platform::Json();
        onMain([success, value = std::move(value)] {
          if (success) success(value);
        });
      },
      [failure = std::move(failure)](const std::optional<std::string>& text) {
        onMain([failure, text] {
          if (failure) failure(text);
        });
      });
}

}  // namespace gamesdk
