#ifndef PLATFORM_DISPATCH_QUEUE_H_
#define PLATFORM_DISPATCH_QUEUE_H_
// Dispatch queues: the main queue (MainQueue.h), serial queues and concurrent
// queues running on one shared thread pool, and the global concurrent queues.
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Task.h"

#include <memory>
#include <string>

namespace platform {

class Queue : public std::enable_shared_from_this<Queue> {
 public:
  explicit Queue(std::string label) : label_(std::move(label)) {}
  virtual ~Queue() = default;
  Queue(const Queue&) = delete;
  Queue& operator=(const Queue&) = delete;

  virtual void async(Task task) = 0;
  // Runs the task on this queue once `delay` has passed on the clock.
  void after(Duration delay, Task task);
  // True while the calling thread runs a task of this queue.
  virtual bool isCurrent() const = 0;
  const std::string& label() const { return label_; }

 private:
  std::string label_;
};

using QueueRef = std::shared_ptr<Queue>;

// Runs tasks one at a time, in order, on the pool.
class SerialQueue : public Queue {
 public:
  static std::shared_ptr<SerialQueue> create(std::string label);
  // Runs the task on this queue and waits for it. Never call it from a task
  // of this same queue (it runs inline there instead of deadlocking).
  virtual void sync(Task task) = 0;

 protected:
  using Queue::Queue;
};

// Runs tasks side by side on the pool; a barrier task waits for the tasks
// before it and runs alone, and the tasks after it wait for it.
class ConcurrentQueue : public Queue {
 public:
  static std::shared_ptr<ConcurrentQueue> create(std::string label);
  virtual void asyncBarrier(Task task) = 0;
  virtual void sync(Task task) = 0;
  virtual void syncBarrier(Task task) = 0;

 protected:
  using Queue::Queue;
};

enum class QueuePriority { High, Default, Low, Background };

// The process-wide concurrent queues, one per priority. Background work
// runs at a lower scheduling priority than the process's other threads
// (work a frame must not wait behind); the others share the queues' pool.
std::shared_ptr<ConcurrentQueue> globalQueue(QueuePriority priority = QueuePriority::Default);

}  // namespace platform

#endif  // PLATFORM_DISPATCH_QUEUE_H_
