/*
 * Bounds outside work by count and weight and feeds it to the main queue in batches. A push
 * appends under the mutex and posts one runBatch, which posts itself again while items remain, so
 * scheduled_ allows one batch task at a time. Reaching a limit sets full_, and the batch that
 * takes the load down to half clears it and calls the resume. Items and the resume run outside the
 * mutex, so they may push again.
 */
#include "platform/dispatch/MainQueueInbox.h"

#include <algorithm>
#include <utility>

#include "platform/dispatch/MainQueue.h"

namespace platform {

std::shared_ptr<MainQueueInbox> MainQueueInbox::create(Limits limits) {
  return std::make_shared<MainQueueInbox>(Key{}, limits);
}

MainQueueInbox::MainQueueInbox(Key, Limits limits)
    : limits_{std::max<std::size_t>(limits.maxItems, 1), std::max<std::size_t>(limits.maxBytes, 1),
              std::max<std::size_t>(limits.perTurn, 1)} {}

bool MainQueueInbox::push(Task item, std::size_t bytes, const std::string& key) {
  if (closed_.load()) return true;
  std::lock_guard lock(mutex_);
  if (!key.empty()) {
    auto waiting = keyed_.find(key);
    if (waiting != keyed_.end()) {
      // The latest says all: it takes the waiting one's place.
      Item& replaced = items_[static_cast<std::size_t>(waiting->second - frontSerial_)];
      bytes_ = bytes_ - replaced.bytes + bytes;
      replaced.run = std::move(item);
      replaced.bytes = bytes;
      return !full_;
    }
    // A serial stays valid as the front moves: with frontSerial_ 10 and three items waiting, this
    // one gets 13; two pops later it is at index 13 - 12 = 1.
    keyed_.emplace(key, frontSerial_ + items_.size());
  }
  ++counted_;
  bytes_ += bytes;
  items_.push_back({std::move(item), bytes, true, key});
  scheduleLocked();
  if (counted_ < limits_.maxItems && bytes_ < limits_.maxBytes) return true;
  // The item that reaches a limit is still queued; false only asks the producer to hold back.
  full_ = true;
  return false;
}

void MainQueueInbox::pushUncounted(Task item) {
  if (closed_.load()) return;
  std::lock_guard lock(mutex_);
  items_.push_back({std::move(item), 0, false, {}});
  scheduleLocked();
}

bool MainQueueInbox::hasRoom() const {
  std::lock_guard lock(mutex_);
  return !full_;
}

void MainQueueInbox::setResume(std::function<void()> resume) {
  std::lock_guard lock(mutex_);
  resume_ = std::move(resume);
}

void MainQueueInbox::close() {
  closed_.store(true);
  std::deque<Item> dropped;  // destroyed after the lock is released
  std::function<void()> resume;
  std::lock_guard lock(mutex_);
  dropped.swap(items_);
  frontSerial_ += dropped.size();
  keyed_.clear();
  counted_ = bytes_ = 0;
  resume.swap(resume_);
}

std::size_t MainQueueInbox::waiting() const {
  std::lock_guard lock(mutex_);
  return items_.size();
}

void MainQueueInbox::scheduleLocked() {
  if (scheduled_) return;
  scheduled_ = true;
  mainQueue()->async([self = shared_from_this()] { self->runBatch(); });
}

void MainQueueInbox::runBatch() {
  for (std::size_t i = 0; i < limits_.perTurn; ++i) {
    Item item;
    std::function<void()> resume;
    {
      std::lock_guard lock(mutex_);
      if (items_.empty()) {
        scheduled_ = false;
        return;
      }
      item = std::move(items_.front());
      items_.pop_front();
      ++frontSerial_;
      if (item.counted) {
        --counted_;
        bytes_ -= item.bytes;
        if (!item.key.empty()) keyed_.erase(item.key);
        // Both measures must be down to half: with maxItems 64, full at 64 counted items, there is
        // no resume before 32 are left.
        if (full_ && counted_ <= limits_.maxItems / 2 && bytes_ <= limits_.maxBytes / 2) {
          full_ = false;
          resume = resume_;
        }
      }
    }
    if (resume) resume();
    // Looked at again because the resume, or another thread, may have closed the inbox after this
    // item was taken.
    if (!closed_.load()) item.run();
  }
  // More waits: its turn comes after what the main queue holds now.
  std::lock_guard lock(mutex_);
  if (items_.empty()) {
    scheduled_ = false;
    return;
  }
  mainQueue()->async([self = shared_from_this()] { self->runBatch(); });
}

}  // namespace platform
