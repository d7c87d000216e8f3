#include "devserver/lib/ReplyGate.h"

#include <utility>

namespace devserver {

void ReplyGate::open() {
  std::vector<std::function<void()>> released;
  {
    std::lock_guard lock(mutex_);
    open_ = true;
    released.swap(held_);
  }
  // Outside the lock: a release hands the connection to its server, which
  // takes its own lock.
  for (auto& release : released) release();
}

bool ReplyGate::isOpen() const {
  std::lock_guard lock(mutex_);
  return open_;
}

size_t ReplyGate::holding() const {
  std::lock_guard lock(mutex_);
  return held_.size();
}

bool ReplyGate::waitUntilHolding(size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  return heldChanged_.wait_for(lock, limit, [&] { return held_.size() >= count; });
}

bool ReplyGate::hold(std::function<void()> release) {
  {
    std::lock_guard lock(mutex_);
    if (open_) return false;
    held_.push_back(std::move(release));
  }
  heldChanged_.notify_all();
  return true;
}

}  // namespace devserver
