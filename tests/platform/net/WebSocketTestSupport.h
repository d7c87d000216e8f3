/*
 * Records WebSocket callbacks as a flat list of events that tests can query, and runs the main
 * queue until a condition on that list holds. Each callback builds an event and passes it to one
 * private method, which notes the thread and appends it. A test sets the listener on a client,
 * opens it, waits with a predicate over the recorded events, then inspects them. The list has no
 * lock, so callbacks and queries belong on the same thread.
 */
#ifndef TESTS_PLATFORM_NET_WEBSOCKETTESTSUPPORT_H_
#define TESTS_PLATFORM_NET_WEBSOCKETTESTSUPPORT_H_
// Shared by the WebSocket tests: a listener that records what it hears, and
// waits that run the main queue (where the events arrive).
#include "platform/dispatch/MainQueue.h"
#include "platform/net/WebSocketClient.h"
#include "tests/support/SettleLimit.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace platform::testing {

// An aggregate filled in member order: {Kind::Close, socket, reason, code, wasClean}. Shorter
// lists leave the rest at their defaults, so reordering members would break the callbacks.
struct WebSocketEvent {
  enum class Kind { Open, Fail, Close, Text, Binary, Pong };
  Kind kind;
  WebSocketId socket = 0;
  std::string text;  // message, pong payload, close reason or error description
  int code = 0;      // close code or error code
  bool wasClean = false;
  bool onMainThread = false;
};

class RecordingListener : public WebSocketListener {
 public:
  std::vector<WebSocketEvent> events;

  void webSocketDidOpen(WebSocketId socket) override { add({WebSocketEvent::Kind::Open, socket}); }
  void webSocketDidFail(WebSocketId socket, const Error& error) override {
    add({WebSocketEvent::Kind::Fail, socket, error.message, error.code});
  }
  void webSocketDidClose(WebSocketId socket, int code, const std::string& reason,
                         bool wasClean) override {
    add({WebSocketEvent::Kind::Close, socket, reason, code, wasClean});
  }
  void webSocketDidReceiveText(WebSocketId socket, const std::string& text) override {
    add({WebSocketEvent::Kind::Text, socket, text});
  }
  void webSocketDidReceiveBinary(WebSocketId socket, const std::string& data) override {
    add({WebSocketEvent::Kind::Binary, socket, data});
  }
  void webSocketDidReceivePong(WebSocketId socket, const std::string& payload) override {
    add({WebSocketEvent::Kind::Pong, socket, payload});
  }

  size_t count(WebSocketEvent::Kind kind) const {
    size_t n = 0;
    for (const auto& event : events) n += event.kind == kind;
    return n;
  }
  bool has(WebSocketEvent::Kind kind) const { return count(kind) > 0; }
  // Points into the vector, so the result is good only until the next event is added; null when
  // there is none of that kind.
  const WebSocketEvent* first(WebSocketEvent::Kind kind) const {
    for (const auto& event : events)
      if (event.kind == kind) return &event;
    return nullptr;
  }
  // Failed or closed: the end of a socket's events.
  bool ended() const { return has(WebSocketEvent::Kind::Fail) || has(WebSocketEvent::Kind::Close); }
  // Counts rather than answering yes or no, so a socket that both fails and closes shows up as 2.
  size_t endings() const {
    return count(WebSocketEvent::Kind::Fail) + count(WebSocketEvent::Kind::Close);
  }

 private:
  void add(WebSocketEvent event) {
    // Set here, on the calling thread, overriding whatever the callback passed.
    event.onMainThread = isMainThread();
    events.push_back(std::move(event));
  }
};

inline bool waitOnMainQueue(const std::function<bool()>& done) {
  return mainQueue()->runUntil(done, test_support::kSettleLimit);
}

}  // namespace platform::testing

#endif  // TESTS_PLATFORM_NET_WEBSOCKETTESTSUPPORT_H_
