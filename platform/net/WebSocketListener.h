#ifndef PLATFORM_NET_WEBSOCKETLISTENER_H_
#define PLATFORM_NET_WEBSOCKETLISTENER_H_
// What a WebSocket tells its owner. Every event runs on the main queue and
// names the socket it came from, so an owner that has since replaced its
// socket can tell a stale socket's events apart and ignore them.
#include "platform/values/Error.h"

#include <any>
#include <cstdint>
#include <string>
#include <utility>

namespace platform {

// Unique per process and increasing: a later socket has a larger id.
using WebSocketId = uint64_t;

class WebSocketListener {
 public:
  virtual ~WebSocketListener() = default;

  virtual void webSocketDidOpen(WebSocketId) {}
  // The socket could not open or broke; nothing follows a failure.
  virtual void webSocketDidFail(WebSocketId, const Error&) {}
  // The closing handshake ended (`wasClean`), or a close gave up on it.
  // `code` and `reason` are what the peer's close frame held (1005: no
  // code); when our close started it, that is the peer's echo, which
  // usually repeats the code without the reason. A close that never got an
  // answer reports our own code and reason. Nothing follows a close.
  virtual void webSocketDidClose(WebSocketId, int /*code*/, const std::string& /*reason*/,
                                 bool /*wasClean*/) {}
  virtual void webSocketDidReceiveText(WebSocketId, const std::string&) {}
  // The same event with the text handed over: a listener that keeps the
  // text or hands it on takes it here without a copy (the socket delivers
  // text this way). By default it calls webSocketDidReceiveText.
  virtual void webSocketDidReceiveOwnedText(WebSocketId id, std::string text) {
    webSocketDidReceiveText(id, text);
  }
  // A text read on the socket's thread (WebSocketOptions::readText), with
  // what was read of it. By default it calls webSocketDidReceiveOwnedText.
  virtual void webSocketDidReceiveReadText(WebSocketId id, std::string text, std::any /*record*/) {
    webSocketDidReceiveOwnedText(id, std::move(text));
  }
  virtual void webSocketDidReceiveBinary(WebSocketId, const std::string&) {}
  virtual void webSocketDidReceivePong(WebSocketId, const std::string& /*payload*/) {}
};

}  // namespace platform

#endif  // PLATFORM_NET_WEBSOCKETLISTENER_H_
