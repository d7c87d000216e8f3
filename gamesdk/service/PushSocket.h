#ifndef GAMESDK_SERVICE_PUSHSOCKET_H_
#define GAMESDK_SERVICE_PUSHSOCKET_H_
// The push-socket client as the operations service calls it: the
// role it reports, open and close, and the commands sent back. The
// WebSocket client (push/ZRPushClient.h) serves unless another is installed
// (installPushSocket); tests install RecordingPushSocket
// (gamesdk/service/testing/), which keeps the calls. Main queue only.
#include <memory>
#include <optional>
#include <string>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "platform/values/Json.h"

namespace gamesdk {

class ZRPushSocket {
 public:
  virtual ~ZRPushSocket() = default;

  virtual void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) = 0;
  // Ignored while a socket exists.
  virtual void openPushSocketWithURLString(const std::string& url) = 0;
  virtual void closePushSocket() = 0;
  // One client frame for the role of the last setUserInfo; none before one.
  virtual void sendWebSocketDataWithCommandId(const std::string& commandId,
                                              const std::optional<std::string>& messageId) = 0;
  // The service's handlers of the socket's two notifications; the frame's
  // text comes shared with its notification, never copied.
  virtual void pushSocketDidOpen() = 0;
  virtual void pushSocketDidReceiveMsg(std::shared_ptr<const platform::Json> userInfo) = 0;
};

// The socket's notifications, posted by the client.
inline constexpr const char* kZRWebSocketDidOpenNote = "kZRWebSocketDidOpenNote";
// The server closed the socket; nothing observes it.
inline constexpr const char* kZRWebSocketDidCloseNote = "kZRWebSocketDidCloseNote";
// userInfo: the frame's text.
inline constexpr const char* kZRWebSocketdidReceiveMessageNote =
    "kZRWebSocketdidReceiveMessageNote";

// Installs the client; nullptr restores the WebSocket client.
void installPushSocket(std::shared_ptr<ZRPushSocket> socket);
ZRPushSocket& pushSocket();

// The address of the push server: the OperationsWebSocketURL setting.
std::string pushSocketUrl();

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_PUSHSOCKET_H_
