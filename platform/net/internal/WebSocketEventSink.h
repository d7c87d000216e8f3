#pragma once
// Private to the net module: the bridge from a socket's I/O thread to its
// listener on the main queue. Once detached (the socket is being destroyed)
// it drops every event, including those already queued.
#include "platform/net/WebSocketClient.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace platform {

class WebSocketEventSink : public std::enable_shared_from_this<WebSocketEventSink> {
 public:
  using Event = std::function<void(WebSocketListener&, WebSocketId)>;

  explicit WebSocketEventSink(WebSocketId id) : id_(id) {}

  WebSocketId id() const { return id_; }

  void setListener(std::weak_ptr<WebSocketListener> listener);
  void detach();

  WebSocketReadyState state() const { return state_.load(); }
  void setState(WebSocketReadyState state) { state_.store(state); }
  // Moves from `from` to `to`; answers false (and changes nothing) when the
  // state was something else.
  bool advanceState(WebSocketReadyState from, WebSocketReadyState to) {
    return state_.compare_exchange_strong(from, to);
  }

  // Any thread; runs `event` on the main queue unless detached by then.
  void post(Event event);

 private:
  const WebSocketId id_;
  std::atomic<WebSocketReadyState> state_{WebSocketReadyState::Connecting};
  std::atomic<bool> detached_{false};
  mutable std::mutex mutex_;
  std::weak_ptr<WebSocketListener> listener_;
};

}  // namespace platform
