#ifndef PLATFORM_DISPATCH_INTERNAL_THREADPOOL_H_
#define PLATFORM_DISPATCH_INTERNAL_THREADPOOL_H_
// Private to the dispatch module: the worker threads under every serial and
// concurrent queue. It grows when all workers are busy (a task may block on
// I/O), so a blocked task never starves the others, up to a fixed limit.
// Two pools: the one under every queue, and one whose workers yield to the
// app's other threads (the background global queue's).
#include "platform/dispatch/Task.h"

namespace platform::detail {

class ThreadPool {
 public:
  static ThreadPool& instance();
  // Its workers run at a lower scheduling priority (a higher nice value):
  // on a busy core they leave it to the frames and the replies.
  static ThreadPool& yielding();
  void submit(Task job);

 private:
  explicit ThreadPool(int niceIncrement);
  struct State;
  State* state_;
};

}  // namespace platform::detail

#endif  // PLATFORM_DISPATCH_INTERNAL_THREADPOOL_H_
