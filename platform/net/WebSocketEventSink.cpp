/*
 * Turns socket events into closures that the inbox runs on the main queue, where `deliver` looks
 * up the listener at that moment, not at posting time. Each queued closure holds a shared
 * reference to the sink, so the sink must already be owned by a `shared_ptr` when something is
 * posted. The mutex guards just the listener pointer.
 */
#include "platform/net/internal/WebSocketEventSink.h"

#include <utility>

namespace platform {

WebSocketEventSink::WebSocketEventSink(WebSocketId id, size_t maxWaitingMessages,
                                       size_t maxWaitingBytes)
    : id_(id),
      inbox_(MainQueueInbox::create({maxWaitingMessages, maxWaitingBytes, kEventsPerTurn})) {}

void WebSocketEventSink::setListener(std::weak_ptr<WebSocketListener> listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

void WebSocketEventSink::setResume(std::function<void()> resume) {
  inbox_->setResume(std::move(resume));
}

void WebSocketEventSink::detach() {
  // An event that still reaches `deliver` after this finds no listener and does nothing.
  inbox_->close();
  std::lock_guard lock(mutex_);
  listener_.reset();
}

size_t WebSocketEventSink::waitingEvents() const {
  return inbox_->waiting();
}

void WebSocketEventSink::post(Event event) {
  inbox_->pushUncounted(
      [self = shared_from_this(), event = std::move(event)] { self->deliver(event); });
}

bool WebSocketEventSink::postMessage(std::string data, bool text, std::string key,
                                     std::any record) {
  // Taken before `data` is moved into the closure: a 5-byte text must count as 5 towards the byte
  // limit.
  const size_t bytes = data.size();
  // Delivered once: the text and its record are handed over, not copied.
  Event event = [data = std::move(data), text, record = std::move(record)](
                    WebSocketListener& listener, WebSocketId id) mutable {
    if (!text)
      listener.webSocketDidReceiveBinary(id, data);
    else if (record.has_value())
      listener.webSocketDidReceiveReadText(id, std::move(data), std::move(record));
    else
      listener.webSocketDidReceiveOwnedText(id, std::move(data));
  };
  return inbox_->push(
      [self = shared_from_this(), event = std::move(event)] { self->deliver(event); }, bytes, key);
}

void WebSocketEventSink::deliver(const Event& event) {
  // Calling outside the lock lets the listener call `setListener` or `detach` without deadlocking;
  // the strong reference keeps it alive meanwhile.
  std::shared_ptr<WebSocketListener> listener;
  {
    std::lock_guard lock(mutex_);
    listener = listener_.lock();
  }
  if (listener) event(*listener, id_);
}

}  // namespace platform
