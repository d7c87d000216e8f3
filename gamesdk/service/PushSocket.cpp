/*
 * Keeps the push socket in use in a slot, creating the WebSocket client on demand when the slot is
 * empty, as after a null install.
 */
#include "gamesdk/service/PushSocket.h"

#include <utility>

#include "gamesdk/service/push/ZRPushClient.h"
#include "platform/foundation/ContextSlot.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"

namespace gamesdk {
namespace {

struct PushSocketTag;
using InstalledSocket = platform::ContextSlot<std::shared_ptr<ZRPushSocket>, PushSocketTag>;

}  // namespace

void installPushSocket(std::shared_ptr<ZRPushSocket> socket) {
  InstalledSocket::set(std::move(socket));
}

// The slot shares ownership, so the reference outlives the local pointer; another install may end
// it, so don't keep it.
ZRPushSocket& pushSocket() {
  auto socket = InstalledSocket::get();
  if (!socket) {
    socket = std::make_shared<ZRPushClient>();
    InstalledSocket::set(socket);
  }
  return *socket;
}

std::string pushSocketUrl() {
  return platform::Settings::shared()
      .string(platform::settings_keys::OperationsWebSocketURL)
      .value_or("");
}

}  // namespace gamesdk
