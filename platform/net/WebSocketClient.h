#pragma once
// A WebSocket client for ws:// and wss:// addresses (wss verifies the server's
// certificate against the system's trust store). Each socket runs its I/O on a
// thread of its own and reports to its listener on the main queue.
//
//   auto socket = WebSocketClient::create("ws://127.0.0.1:9999/webSocket");
//   socket->setListener(weakListener);
//   socket->open();
//
// A socket opens once: after it failed or closed, make a new one. Exactly one
// of didFail and didClose ends its events. Destroying it closes it (waiting at
// most `closeTimeout` for the peer's answer), joins its thread and drops
// every event not yet delivered.
#include "platform/dispatch/Clock.h"
#include "platform/net/WebSocketListener.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace platform {

// The values are the ones the platform reports as the socket's ready state.
enum class WebSocketReadyState : int64_t { Connecting = 0, Open = 1, Closing = 2, Closed = 3 };

struct WebSocketOptions {
  // A message larger than this fails the socket with MessageTooBig.
  size_t maxMessageSize = 16 * 1024 * 1024;
  // From open() to the end of the upgrade.
  Duration openTimeout = std::chrono::seconds(30);
  // How long a close waits for the peer's close frame.
  Duration closeTimeout = std::chrono::seconds(2);
};

// Status codes of the closing handshake.
namespace WebSocketCloseCode {
inline constexpr int Normal = 1000;
inline constexpr int GoingAway = 1001;
inline constexpr int NoStatusReceived = 1005;
inline constexpr int Abnormal = 1006;
}  // namespace WebSocketCloseCode

class WebSocketClient {
  struct CreateKey {
    explicit CreateKey() = default;
  };

 public:
  static std::shared_ptr<WebSocketClient> create(std::string url, WebSocketOptions options = {});
  ~WebSocketClient();
  WebSocketClient(const WebSocketClient&) = delete;
  WebSocketClient& operator=(const WebSocketClient&) = delete;

  WebSocketId id() const;
  const std::string& url() const;

  // Held weakly; events for a listener that is gone are dropped.
  void setListener(std::weak_ptr<WebSocketListener> listener);

  // Starts connecting. A bad address fails on a later main-queue turn, never
  // inside this call. Calls after the first do nothing.
  void open();

  // Any thread.
  WebSocketReadyState readyState() const;

  // Queues one text frame; answers false (and drops it) unless open.
  // Any thread.
  bool sendText(std::string text);
  // Queues a ping; its pong arrives as webSocketDidReceivePong. Answers
  // false unless open. Any thread.
  bool sendPing(std::string payload = {});

  // Starts the closing handshake with `code` and `reason` (cut to the 123
  // bytes a close frame holds). While connecting it abandons the attempt and
  // reports didClose with wasClean false. Later calls do nothing.
  void close(int code = WebSocketCloseCode::Normal, std::string reason = {});

  // Use create(); the key keeps construction to it.
  WebSocketClient(CreateKey, std::string url, WebSocketOptions options);

 private:
  struct Private;
  std::unique_ptr<Private> d_;
};

}  // namespace platform
