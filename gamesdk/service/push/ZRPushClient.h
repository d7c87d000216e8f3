#pragma once
// The push socket of the operations service: the transport
// (ZRJHWebSocketUtility.h) and the commands the facade sends and handles.
//
// After every open it asks for "10003" (booked games), "10005" (login ban)
// and "10006" (customer-service gift), in this order, for the facade's
// roleModel. A server frame acts only when its "code" reads "200":
//   "10000"                      the forced-logout alert with its "msg";
//   "10001" haveMessageRemind 1  the unread-message badge shows, for the role;
//   "10003"                      each message of type 1100 becomes the
//                                queue's booked game ("212");
//   "10005" isForbidLogin 1      the forced-logout alert with forbidLoginStr;
//   "10006" isHaveGift 1         the customer-service gift ("22") with its
//                                giftItems.
// Main queue only.
#include <memory>
#include <optional>
#include <string>

#include "gamesdk/service/PushSocket.h"

namespace gamesdk {

class ZRJHWebSocketUtility;

class ZRPushClient : public ZRPushSocket {
 public:
  // Over the application context's client unless given one.
  explicit ZRPushClient(std::shared_ptr<ZRJHWebSocketUtility> transport = nullptr);

  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) override;
  void openPushSocketWithURLString(const std::string& url) override;
  void closePushSocket() override;
  void sendWebSocketDataWithCommandId(const std::string& commandId,
                                      const std::optional<std::string>& messageId) override;
  void pushSocketDidOpen() override;
  void pushSocketDidReceiveMsg(const platform::Json& userInfo) override;

  const std::shared_ptr<ZRJHWebSocketUtility>& transport() const { return transport_; }

  // Handles one server frame's text (what pushSocketDidReceiveMsg reads).
  static void handleServerFrame(const std::string& text);

 private:
  std::shared_ptr<ZRJHWebSocketUtility> transport_;
};

}  // namespace gamesdk
