#include "platform/dispatch/internal/ThreadPool.h"

#include "platform/dispatch/Thread.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace platform::detail {

namespace {
constexpr size_t kMaxThreads = 64;
}

struct ThreadPool::State {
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
  static ThreadPool* pool = new ThreadPool();
  return *pool;
}

ThreadPool::ThreadPool() : state_(new State) {}

void ThreadPool::submit(Task job) {
  std::lock_guard lock(state_->mutex);
  state_->jobs.push_back(std::move(job));
  if (state_->idle < state_->jobs.size() && state_->threads < kMaxThreads) state_->spawn();
  state_->wake.notify_one();
}

}  // namespace platform::detail
