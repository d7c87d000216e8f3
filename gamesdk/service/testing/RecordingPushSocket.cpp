/*
 * Logs each socket call as a short text in one ordered list and does nothing more, so opening
 * never leads to didOpen by itself.
 */
#include "gamesdk/service/testing/RecordingPushSocket.h"

namespace gamesdk {

void RecordingPushSocket::setUserInfo(std::shared_ptr<const ZRJSuperRoleModel>) {
  calls_.push_back("setUserInfo");
}

void RecordingPushSocket::openPushSocketWithURLString(const std::string& url) {
  calls_.push_back("open " + url);
}

void RecordingPushSocket::closePushSocket() {
  calls_.push_back("close");
}

void RecordingPushSocket::sendWebSocketDataWithCommandId(
    const std::string& commandId, const std::optional<std::string>& messageId) {
  // Command "5" with message id "9" gives "send 5 9"; without a message id it gives "send 5".
  calls_.push_back("send " + commandId + (messageId ? " " + *messageId : ""));
}

void RecordingPushSocket::pushSocketDidOpen() {
  calls_.push_back("didOpen");
}

void RecordingPushSocket::pushSocketDidReceiveMsg(std::shared_ptr<const platform::Json>) {
  calls_.push_back("didReceive");
}

}  // namespace gamesdk
