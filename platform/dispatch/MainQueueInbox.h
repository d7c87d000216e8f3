#ifndef PLATFORM_DISPATCH_MAINQUEUEINBOX_H_
#define PLATFORM_DISPATCH_MAINQUEUEINBOX_H_
// Work that arrives faster than the main queue may take it (a push socket's
// frames, a page's bridge messages) waits here, in order, and runs a few
// items per main-queue task, so that the main queue's other work runs
// between such batches and nothing from outside holds it for long.
//
//   auto inbox = MainQueueInbox::create({.maxItems = 64, .maxBytes = 1 << 20});
//   if (!inbox->hasRoom()) return dropIt();      // a producer that drops...
//   inbox->push(std::move(work), bytes);
//   if (!inbox->push(std::move(work), bytes))    // ...or one that holds back
//     stopReading();                             // until the resume call
//
// Counted items are bounded: at `maxItems` of them, or `maxBytes` of what
// their producers said they weigh, the inbox is full (push answers false and
// hasRoom() false) until the main queue has taken half; then, for a full
// inbox, the resume callback runs (main queue). An item given a key takes
// the place of the waiting item of the same key instead of waiting behind
// it. Uncounted items (a socket's open or failure) wait in the same order
// but never fill it. Once closed it drops what waits and what comes later.
// Any thread.
#include "platform/dispatch/Task.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace platform {

class MainQueueInbox : public std::enable_shared_from_this<MainQueueInbox> {
  struct Key {};

 public:
  struct Limits {
    // Never less than one.
    std::size_t maxItems = 64;
    std::size_t maxBytes = 4 * 1024 * 1024;
    // Items run per main-queue task.
    std::size_t perTurn = 16;
  };

  static std::shared_ptr<MainQueueInbox> create(Limits limits);
  MainQueueInbox(Key, Limits limits);
  MainQueueInbox(const MainQueueInbox&) = delete;
  MainQueueInbox& operator=(const MainQueueInbox&) = delete;

  // A counted item weighing `bytes`; with a key, it replaces the waiting
  // item of that key, if any. Answers whether there is room for more.
  bool push(Task item, std::size_t bytes, const std::string& key = {});
  void pushUncounted(Task item);
  bool hasRoom() const;
  // Run on the main queue once a full inbox has emptied to half.
  void setResume(std::function<void()> resume);
  // Drops every item waiting and every one pushed later, and the resume.
  void close();

  // Items waiting, counted or not.
  std::size_t waiting() const;

 private:
  struct Item {
    Task run;
    std::size_t bytes = 0;
    bool counted = false;
    std::string key;
  };

  void scheduleLocked();
  void runBatch();

  const Limits limits_;
  std::atomic<bool> closed_{false};
  mutable std::mutex mutex_;  // guards what follows
  std::deque<Item> items_;
  std::uint64_t frontSerial_ = 0;                         // the serial of items_.front()
  std::unordered_map<std::string, std::uint64_t> keyed_;  // key: serial of its item
  std::size_t counted_ = 0;
  std::size_t bytes_ = 0;
  bool scheduled_ = false;
  bool full_ = false;
  std::function<void()> resume_;
};

}  // namespace platform

#endif  // PLATFORM_DISPATCH_MAINQUEUEINBOX_H_
