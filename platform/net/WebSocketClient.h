#ifndef PLATFORM_NET_WEBSOCKETCLIENT_H_
#define PLATFORM_NET_WEBSOCKETCLIENT_H_
// A WebSocket client for ws:// and wss:// addresses (wss verifies the server's
// certificate against the system's trust store). Each socket runs its I/O on a
// thread of its own and reports to its listener on the main queue.
//
//   auto socket = WebSocketClient::create("ws://127.0.0.1:9999/webSocket");
//   socket->setListener(weakListener);
//   socket->open();
//
// Events reach the main queue a few at a time, in order; received messages
// waiting there are bounded (WebSocketOptions), beyond which the socket reads
// no more until the main queue has taken them.
//
// A socket opens once: after it failed or closed, make a new one. Exactly one
// of didFail and didClose ends its events. Destroying it closes it (waiting at
// most `closeTimeout` for the peer's answer), joins its thread and drops
// every event not yet delivered.
#include "platform/dispatch/Clock.h"
#include "platform/net/WebSocketListener.h"

#include <any>
#include <chrono>
#include <cstddef>
#include <functional>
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
  // Received messages waiting for the main queue: at this many, or this
  // many bytes, the socket reads no more (the peer is held back by TCP)
  // until the listener has taken half of them. Never less than one.
  size_t maxWaitingMessages = 64;
  size_t maxWaitingBytes = 4 * 1024 * 1024;
  // Run on the socket's thread for every text message: a message given a
  // key (not empty) takes the place of the waiting message of the same key,
  // if any, instead of waiting behind it. For messages that only refresh
  // state, where the latest says all. Empty: every message is delivered.
  std::function<std::string(const std::string& text)> coalescingKey;
  // Run on the socket's thread for every text message, in coalescingKey's
  // place when set: reads the text once into what the listener needs of it
  // (`record`, handed over with the text through
  // webSocketDidReceiveReadText) and its key, as coalescingKey gives it. A
  // listener that reads the record parses nothing on the main queue.
  struct TextReading {
    std::string key;
    std::any record;
  };
  std::function<TextReading(const std::string& text)> readText;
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
  // Events received and not yet delivered to the listener. Any thread.
  size_t waitingEvents() const;
  // Whether the socket has stopped reading because the waiting messages
  // reached a limit: it reads on once the listener has taken half of them.
  // Any thread.
  bool isReadingHeldBack() const;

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

#endif  // PLATFORM_NET_WEBSOCKETCLIENT_H_
