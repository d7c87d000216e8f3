#include "platform/net/internal/WebSocketEventSink.h"

#include "platform/dispatch/MainQueue.h"

namespace platform {

void WebSocketEventSink::setListener(std::weak_ptr<WebSocketListener> listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

void WebSocketEventSink::detach() {
  detached_.store(true);
  std::lock_guard lock(mutex_);
  listener_.reset();
}

void WebSocketEventSink::post(Event event) {
  if (detached_.load()) return;
  mainQueue()->async([self = shared_from_this(), event = std::move(event)] {
    if (self->detached_.load()) return;
    std::shared_ptr<WebSocketListener> listener;
    {
      std::lock_guard lock(self->mutex_);
      listener = self->listener_.lock();
    }
    if (listener) event(*listener, self->id_);
  });
}

}  // namespace platform
