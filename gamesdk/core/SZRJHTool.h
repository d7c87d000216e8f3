#ifndef GAMESDK_CORE_SZRJHTOOL_H_
#define GAMESDK_CORE_SZRJHTOOL_H_
// The core's SDK-server requests beside the login, role and order: the launch
// registration "/init", the entry check "/login/enter" and the open-service
// list. Every callback runs on the main queue; each request ends in at most
// one of its callbacks.
#include <functional>
#include <optional>
#include <string>

#include "platform/values/Json.h"

namespace gamesdk {

class SZRJHTool {
 public:
  using Failure = std::function<void(const std::optional<std::string>& failureText)>;

  // Form POST "/init" (platform_id, game_id, os_type "2"), unsigned.
  // `success` gets the whole reply on code "200"; another code calls
  // neither; a transport failure calls `failure` with the client's text.
  static void zrSetNoticeViewWithPlatform_ID(
      const std::string& platformId, std::function<void(const platform::Json& reply)> success,
      Failure failure);

  // Form POST "/login/enter". Code "200": success("1"). Another code: the
  // reply's "msg" in the HUD's error style and failure("0"). A transport
  // failure: failure("0").
  static void zrjh_canEnterGameWithServiceID(
      const std::string& serviceId, const std::string& serviceName, const std::string& userId,
      std::function<void(const std::string& result)> success,
      std::function<void(const std::string& result)> failure);

  // Encrypted POST "/api/v1/Game/OpenService/list" with "gameId": the
  // reply's "data" on code "200" only.
  static void zrSetOpenServiceView(std::function<void(const platform::Json& data)> success,
                                   Failure failure);
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_SZRJHTOOL_H_
