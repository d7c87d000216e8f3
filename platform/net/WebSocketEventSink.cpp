#include "platform/net/internal/WebSocketEventSink.h"

#include "platform/dispatch/MainQueue.h"

#include <algorithm>
#include <utility>

namespace platform {

WebSocketEventSink::WebSocketEventSink(WebSocketId id, size_t maxWaitingMessages,
                                       size_t maxWaitingBytes)
    : id_(id),
      maxMessages_(std::max<size_t>(maxWaitingMessages, 1)),
      maxBytes_(std::max<size_t>(maxWaitingBytes, 1)) {}

void WebSocketEventSink::setListener(std::weak_ptr<WebSocketListener> listener) {
  std::lock_guard lock(mutex_);
  listener_ = std::move(listener);
}

void WebSocketEventSink::setResume(std::function<void()> resume) {
  std::lock_guard lock(mutex_);
  resume_ = std::move(resume);
}

void WebSocketEventSink::detach() {
  detached_.store(true);
  std::deque<Item> dropped;  // destroyed after the lock is released
  std::function<void()> resume;
  std::lock_guard lock(mutex_);
  listener_.reset();
  dropped.swap(inbox_);
  keyed_.clear();
  messages_ = bytes_ = 0;
  resume.swap(resume_);
}

size_t WebSocketEventSink::waitingEvents() const {
  std::lock_guard lock(mutex_);
  return inbox_.size();
}

void WebSocketEventSink::post(Event event) {
  if (detached_.load()) return;
  std::lock_guard lock(mutex_);
  inbox_.push_back({std::move(event), {}, false, {}});
  scheduleLocked();
}

bool WebSocketEventSink::postMessage(std::string data, bool text, std::string key) {
  if (detached_.load()) return true;
  std::lock_guard lock(mutex_);
  if (!key.empty()) {
    auto waiting = keyed_.find(key);
    if (waiting != keyed_.end()) {
      // The latest says all: it takes the waiting one's place.
      Item& item = inbox_[static_cast<size_t>(waiting->second - frontSerial_)];
      bytes_ = bytes_ - item.data.size() + data.size();
      item.data = std::move(data);
      item.text = text;
      return true;
    }
    keyed_.emplace(key, frontSerial_ + inbox_.size());
  }
  ++messages_;
  bytes_ += data.size();
  inbox_.push_back({{}, std::move(data), text, std::move(key)});
  scheduleLocked();
  if (messages_ < maxMessages_ && bytes_ < maxBytes_) return true;
  paused_ = true;
  return false;
}

void WebSocketEventSink::scheduleLocked() {
  if (scheduled_) return;
  scheduled_ = true;
  mainQueue()->async([self = shared_from_this()] { self->deliverBatch(); });
}

void WebSocketEventSink::deliverBatch() {
  for (size_t i = 0; i < kEventsPerTurn; ++i) {
    Item item;
    std::shared_ptr<WebSocketListener> listener;
    std::function<void()> resume;
    {
      std::lock_guard lock(mutex_);
      if (inbox_.empty()) {
        scheduled_ = false;
        return;
      }
      item = std::move(inbox_.front());
      inbox_.pop_front();
      ++frontSerial_;
      if (!item.event) {
        --messages_;
        bytes_ -= item.data.size();
        if (!item.key.empty()) keyed_.erase(item.key);
        if (paused_ && messages_ <= maxMessages_ / 2 && bytes_ <= maxBytes_ / 2) {
          paused_ = false;
          resume = resume_;
        }
      }
      listener = listener_.lock();
    }
    if (resume) resume();
    if (detached_.load() || !listener) continue;
    if (item.event)
      item.event(*listener, id_);
    else if (item.text)
      listener->webSocketDidReceiveText(id_, item.data);
    else
      listener->webSocketDidReceiveBinary(id_, item.data);
  }
  // More waits: its turn comes after what the main queue holds now.
  std::lock_guard lock(mutex_);
  if (inbox_.empty()) {
    scheduled_ = false;
    return;
  }
  mainQueue()->async([self = shared_from_this()] { self->deliverBatch(); });
}

}  // namespace platform
