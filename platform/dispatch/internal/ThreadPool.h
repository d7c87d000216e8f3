#ifndef PLATFORM_DISPATCH_INTERNAL_THREADPOOL_H_
#define PLATFORM_DISPATCH_INTERNAL_THREADPOOL_H_
// Private to the dispatch module: the worker threads under every serial and
// concurrent queue. It grows when all workers are busy (a task may block on
// I/O), so a blocked task never starves the others, up to a fixed limit.
#include "platform/dispatch/Task.h"

namespace platform::detail {

class ThreadPool {
 public:
  static ThreadPool& instance();
  void submit(Task job);

 private:
  ThreadPool();
  struct State;
  State* state_;
};

}  // namespace platform::detail

#endif  // PLATFORM_DISPATCH_INTERNAL_THREADPOOL_H_
