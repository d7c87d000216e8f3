/*
 * Implements delayed posting and the serial and concurrent queues on top of a thread pool. A
 * serial queue keeps one drain job in the pool while it has tasks; a concurrent queue submits a
 * job per task and holds back what a barrier must separate. Both raise the background count before
 * a task is queued and lower it after the task object has been cleared, so a count of zero means
 * the queued work has ended. CurrentQueueScope marks the thread during a task, which lets sync run
 * inline on its own queue.
 */
#include "platform/dispatch/Queue.h"

#include "platform/dispatch/internal/Scheduler.h"
#include "platform/dispatch/internal/ThreadPool.h"

#include <array>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>

namespace platform {

using detail::backgroundTaskFinished;
using detail::backgroundTaskQueued;
using detail::CurrentQueueScope;
using detail::ThreadPool;

void Queue::after(Duration delay, Task task) {
  // A negative delay would give a due time in the past and sort the task ahead of ones already
  // due.
  if (delay < Duration::zero()) delay = Duration::zero();
  detail::Scheduler::instance().schedule(clock().now() + delay, shared_from_this(),
                                         std::move(task));
}

namespace {

// Runs a task and waits for it, from outside the queue.
template <typename Post>
void runAndWait(Post post, Task task) {
  std::promise<void> done;
  auto finished = done.get_future();
  // Capturing by reference works since the wait keeps this frame alive until the task has run.
  post([&] {
    task();
    done.set_value();
  });
  finished.wait();
}

class SerialQueueImpl final : public SerialQueue {
 public:
  using SerialQueue::SerialQueue;

  void async(Task task) override {
    backgroundTaskQueued();
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    // draining_ stays true from the submit until a drain finds the deque empty, so two drains
    // never take tasks side by side and the order holds.
    if (!draining_) {
      draining_ = true;
      ThreadPool::instance().submit([self = shared()] { self->drain(); });
    }
  }

  bool isCurrent() const override { return detail::currentQueue() == this; }

  void sync(Task task) override {
    if (isCurrent()) {
      task();
      return;
    }
    runAndWait([this](Task t) { async(std::move(t)); }, std::move(task));
  }

 private:
  std::shared_ptr<SerialQueueImpl> shared() {
    return std::static_pointer_cast<SerialQueueImpl>(shared_from_this());
  }

  // Runs a batch, then gives the worker back to the pool so one busy queue
  // cannot hold a thread forever.
  void drain() {
    CurrentQueueScope scope(this);
    for (int i = 0; i < 32; ++i) {
      Task task;
      {
        std::lock_guard lock(mutex_);
        if (tasks_.empty()) {
          draining_ = false;
          return;
        }
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
      task = nullptr;
      backgroundTaskFinished();
    }
    // draining_ is still true here: of 40 tasks, this drain runs 32 and the next one 8 before it
    // finds the deque empty.
    ThreadPool::instance().submit([self = shared()] { self->drain(); });
  }

  std::mutex mutex_;
  std::deque<Task> tasks_;
  bool draining_ = false;
};

class ConcurrentQueueImpl final : public ConcurrentQueue {
 public:
  ConcurrentQueueImpl(std::string label, ThreadPool& pool)
      : ConcurrentQueue(std::move(label)), pool_(pool) {}

  void async(Task task) override { enqueue(std::move(task), false); }
  void asyncBarrier(Task task) override { enqueue(std::move(task), true); }

  bool isCurrent() const override { return detail::currentQueue() == this; }

  void sync(Task task) override {
    if (isCurrent()) {
      task();
      return;
    }
    runAndWait([this](Task t) { async(std::move(t)); }, std::move(task));
  }

  void syncBarrier(Task task) override {
    runAndWait([this](Task t) { asyncBarrier(std::move(t)); }, std::move(task));
  }

 private:
  struct Item {
    Task task;
    bool barrier;
  };

  void enqueue(Task task, bool barrier) {
    backgroundTaskQueued();
    std::lock_guard lock(mutex_);
    waiting_.push_back({std::move(task), barrier});
    pump();
  }

  // Under the lock: start what may start now.
  void pump() {
    // Looks at the front only, which keeps barriers in order: with A, B, barrier, C waiting, A and
    // B start and running_ is 2; the barrier starts when it falls to 0, and C once the barrier
    // ends.
    while (!waiting_.empty() && !barrierRunning_) {
      Item& next = waiting_.front();
      if (next.barrier) {
        if (running_ > 0) return;
        barrierRunning_ = true;
      } else {
        ++running_;
      }
      pool_.submit([self = std::static_pointer_cast<ConcurrentQueueImpl>(shared_from_this()),
                    item = std::move(next)]() mutable { self->run(std::move(item)); });
      waiting_.pop_front();
    }
  }

  void run(Item item) {
    {
      CurrentQueueScope scope(this);
      item.task();
      item.task = nullptr;
    }
    {
      std::lock_guard lock(mutex_);
      if (item.barrier)
        barrierRunning_ = false;
      else
        --running_;
      // The finished task may be the last one a barrier waited for, or the barrier itself, so what
      // it held back starts here.
      pump();
    }
    backgroundTaskFinished();
  }

  ThreadPool& pool_;
  std::mutex mutex_;
  std::deque<Item> waiting_;
  int running_ = 0;
  bool barrierRunning_ = false;
};

}  // namespace

std::shared_ptr<SerialQueue> SerialQueue::create(std::string label) {
  return std::make_shared<SerialQueueImpl>(std::move(label));
}

std::shared_ptr<ConcurrentQueue> ConcurrentQueue::create(std::string label) {
  return std::make_shared<ConcurrentQueueImpl>(std::move(label), ThreadPool::instance());
}

// High, default and low share the pool under every queue: they say what
// the caller means, not an order of work. Background work runs on the
// yielding pool, so it never takes a busy core from a frame.
std::shared_ptr<ConcurrentQueue> globalQueue(QueuePriority priority) {
  // Indexed by the enum's value, so the order must match QueuePriority; never destroyed, so the
  // queues outlast static destruction at exit.
  static const auto* queues = new std::array<std::shared_ptr<ConcurrentQueue>, 4>{
      ConcurrentQueue::create("global.high"),
      ConcurrentQueue::create("global.default"),
      ConcurrentQueue::create("global.low"),
      std::make_shared<ConcurrentQueueImpl>("global.background", ThreadPool::yielding()),
  };
  return (*queues)[static_cast<size_t>(priority)];
}

}  // namespace platform
