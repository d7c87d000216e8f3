#include "platform/dispatch/internal/ThreadPool.h"

#include "platform/dispatch/Thread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace platform::detail {

namespace {
constexpr size_t kMaxThreads = 64;
// How much lower the yielding pool's workers run than the process: enough
// that a frame on the same core is not preempted by them, not so much that
// they starve behind other programs of the machine.
constexpr int kYieldingNiceIncrement = 5;
}  // namespace

struct ThreadPool::State {
  int niceIncrement = 0;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Task> jobs;
  size_t threads = 0;
  size_t idle = 0;

  void spawn() {
    ++threads;
    startThread("pool-" + std::to_string(threads), [this] { work(); }).detach();
  }

  void work() {
    if (niceIncrement != 0) {
      // Linux sets a thread's own nice value through its thread id. A
      // failure leaves the worker at the process's priority.
      const auto self = static_cast<id_t>(gettid());
      errno = 0;
      const int nice = getpriority(PRIO_PROCESS, self);
      if (errno == 0) (void)setpriority(PRIO_PROCESS, self, nice + niceIncrement);
    }
    std::unique_lock lock(mutex);
    for (;;) {
      ++idle;
      wake.wait(lock, [this] { return !jobs.empty(); });
      --idle;
      Task job = std::move(jobs.front());
      jobs.pop_front();
      lock.unlock();
      job();
      job = nullptr;  // destroy captures outside the lock
      lock.lock();
    }
  }
};

// The pool lives for the whole process: its threads are detached and never
// outlive it.
ThreadPool& ThreadPool::instance() {
  static ThreadPool* pool = new ThreadPool(0);
  return *pool;
}

ThreadPool& ThreadPool::yielding() {
  static ThreadPool* pool = new ThreadPool(kYieldingNiceIncrement);
  return *pool;
}

ThreadPool::ThreadPool(int niceIncrement) : state_(new State) {
  state_->niceIncrement = niceIncrement;
}

void ThreadPool::submit(Task job) {
  std::lock_guard lock(state_->mutex);
  state_->jobs.push_back(std::move(job));
  if (state_->idle < state_->jobs.size() && state_->threads < kMaxThreads) state_->spawn();
  state_->wake.notify_one();
}

}  // namespace platform::detail
