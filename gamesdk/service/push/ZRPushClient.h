#ifndef GAMESDK_SERVICE_PUSH_ZRPUSHCLIENT_H_
#define GAMESDK_SERVICE_PUSH_ZRPUSHCLIENT_H_
// The push socket of the operations service: the transport
// (ZRJHWebSocketUtility.h) and the commands the service sends and handles.
//
// After every open it asks for "10003" (booked games), "10005" (login ban)
// and "10006" (customer-service gift), in this order, for the role the
// service gave it (setUserInfo, at each role report); the commands it sends
// carry that role, and the unread-message badge is given it. What a server
// frame does, by command, is PushFrameReading.h's. A frame the socket
// received was read once on the socket's thread and its record is applied
// as it is; a text from elsewhere is read on the client's own queue. The
// main queue gets only what is left to do (an alert's text, the badge, the
// last booked game of the frame, the gift items), in the frames' order.
// Main queue only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "gamesdk/service/PushSocket.h"
#include "platform/dispatch/Forward.h"

namespace gamesdk {

class ZRJHWebSocketUtility;

class ZRPushClient : public ZRPushSocket, public std::enable_shared_from_this<ZRPushClient> {
 public:
  // Over the application context's client unless given one.
  explicit ZRPushClient(std::shared_ptr<ZRJHWebSocketUtility> transport = nullptr);

  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) override;
  void openPushSocketWithURLString(const std::string& url) override;
  void closePushSocket() override;
  void sendWebSocketDataWithCommandId(const std::string& commandId,
                                      const std::optional<std::string>& messageId) override;
  void pushSocketDidOpen() override;
  void pushSocketDidReceiveMsg(std::shared_ptr<const platform::Json> userInfo) override;

  const std::shared_ptr<ZRJHWebSocketUtility>& transport() const { return transport_; }

  // Handles one server frame's text at once, on this thread (reading and
  // acting; pushSocketDidReceiveMsg reads off the main queue), as a client
  // given no role: a badge it shows is given none.
  static void handleServerFrame(const std::string& text);
  // Frames received whose effect has not reached the main queue yet.
  std::size_t framesInFlight() const { return framesInFlight_; }

 private:
  std::shared_ptr<ZRJHWebSocketUtility> transport_;
  // The role of the last setUserInfo (the transport's heartbeat has its
  // own).
  std::shared_ptr<const ZRJSuperRoleModel> role_;
  std::shared_ptr<platform::SerialQueue> reader_;
  std::size_t framesInFlight_ = 0;
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_PUSH_ZRPUSHCLIENT_H_
