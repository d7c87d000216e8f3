#ifndef PLATFORM_NET_INTERNAL_WEBSOCKETEVENTSINK_H_
#define PLATFORM_NET_INTERNAL_WEBSOCKETEVENTSINK_H_
// Private to the net module: the bridge from a socket's I/O thread to its
// listener on the main queue. Events wait in one inbox
// (platform/dispatch/MainQueueInbox.h), in order, and reach the listener a
// few per main-queue task; received messages in the inbox are bounded (the
// session stops reading when told there is no room, and is resumed once the
// listener has taken half), and a keyed message takes the place of the
// waiting one of its key. Once detached (the socket is being destroyed) it
// drops every event, including those already waiting.
#include "platform/dispatch/MainQueueInbox.h"
#include "platform/net/WebSocketClient.h"

#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform {

class WebSocketEventSink : public std::enable_shared_from_this<WebSocketEventSink> {
 public:
  using Event = std::function<void(WebSocketListener&, WebSocketId)>;
  // Events handed to the listener per main-queue task: other work of the
  // main queue runs between such batches.
  static constexpr size_t kEventsPerTurn = 16;

  WebSocketEventSink(WebSocketId id, size_t maxWaitingMessages, size_t maxWaitingBytes);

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

  // Any thread; runs `event` on the main queue, after what waits already,
  // unless detached by then.
  void post(Event event);
  // The I/O thread: a received message, with its key (empty: none) and,
  // for a text read there, what was read of it (empty: nothing read).
  // Answers whether there is room for more; when not, the caller reads no
  // more until `resume` (set before) is called.
  bool postMessage(std::string data, bool text, std::string key, std::any record = {});
  // Called on the main queue once a full inbox has half emptied.
  void setResume(std::function<void()> resume);

  size_t waitingEvents() const;
  // Set by the session while it reads no more because the inbox is full.
  void setReadingHeldBack(bool held) { readingHeldBack_.store(held); }
  bool readingHeldBack() const { return readingHeldBack_.load(); }

 private:
  // The main queue: hands `event` to the listener, if there is one still.
  void deliver(const Event& event);

  const WebSocketId id_;
  const std::shared_ptr<MainQueueInbox> inbox_;
  std::atomic<WebSocketReadyState> state_{WebSocketReadyState::Connecting};
  std::atomic<bool> readingHeldBack_{false};
  mutable std::mutex mutex_;  // guards the listener
  std::weak_ptr<WebSocketListener> listener_;
};

}  // namespace platform

#endif  // PLATFORM_NET_INTERNAL_WEBSOCKETEVENTSINK_H_
