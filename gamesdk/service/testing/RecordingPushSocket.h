#ifndef GAMESDK_SERVICE_TESTING_RECORDINGPUSHSOCKET_H_
#define GAMESDK_SERVICE_TESTING_RECORDINGPUSHSOCKET_H_
// The push socket without a connection, for tests: keeps the calls.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/PushSocket.h"
#include "platform/values/Json.h"

namespace gamesdk {

class RecordingPushSocket : public ZRPushSocket {
 public:
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) override;
  void openPushSocketWithURLString(const std::string& url) override;
  void closePushSocket() override;
  void sendWebSocketDataWithCommandId(const std::string& commandId,
                                      const std::optional<std::string>& messageId) override;
  void pushSocketDidOpen() override;
  void pushSocketDidReceiveMsg(std::shared_ptr<const platform::Json> userInfo) override;

  // "setUserInfo", "open <url>", "close", "send <id>[ <message id>]",
  // "didOpen", "didReceive", in order.
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  std::vector<std::string> calls_;
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_TESTING_RECORDINGPUSHSOCKET_H_
