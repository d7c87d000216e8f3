#ifndef PLATFORM_DISPATCH_INTERNAL_SCHEDULER_H_
#define PLATFORM_DISPATCH_INTERNAL_SCHEDULER_H_
// Private to the dispatch module: the process's table of delayed work, kept in
// due order. On the real clock a thread of its own posts each entry to its
// queue when due, but for the main queue's: the main loop waits for those
// itself (MainQueue.cpp), so a delayed task or timer tick of the main queue
// wakes one thread, not two. Under a manual clock ManualClock::advance fires
// them all.
#include "platform/dispatch/Queue.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace platform::detail {

class Scheduler {
 public:
  static Scheduler& instance();

  uint64_t schedule(TimePoint due, QueueRef queue, Task task);
  void cancel(uint64_t id);
  // Drops every entry (a manual clock is installed or removed).
  void clear();
  // Makes `clock` the process clock (nullptr: the real one), in step with
  // the real-clock thread, which reads the clock only under its lock.
  void installClock(Clock* clock);

  std::optional<TimePoint> nextDue() const;
  // Posts the earliest entry due at or before `t` to its queue; answers
  // whether there was one.
  bool fireOneDueBy(TimePoint t);

  // The main queue's entries on the real clock, which the main loop runs.
  std::optional<TimePoint> nextMainDue() const;
  // Moves the main queue's entries due at or before `t` to the end of
  // `into`, in due order. Called under the main queue's lock (that lock,
  // then the scheduler's: the order nextMainDue is asked in too).
  void takeMainDueBy(TimePoint t, std::deque<Task>& into);

 private:
  Scheduler();
  struct State;
  State* state_;
};

// Work posted to pool-backed queues and not yet finished. A manual clock
// waits for it to reach zero so that hops between queues keep their order.
void backgroundTaskQueued();
void backgroundTaskFinished();
void waitForBackgroundIdle();
bool backgroundIdle();

// Network requests handed to a client and not yet answered (the answer is
// counted as answered once it is queued or has run). With the background
// count and the main queue it tells when nothing more can happen without
// time passing: tests wait for that instead of for a fixed time.
void requestSent();
void requestAnswered();
// Answers true when no request is outstanding and no background task is
// queued or running (both at one instant: whatever they hand on is queued
// before they stop counting).
bool nothingInFlight();

// The queue whose task the calling thread is running, if any.
const Queue* currentQueue();
class CurrentQueueScope {
 public:
  explicit CurrentQueueScope(const Queue* queue);
  ~CurrentQueueScope();

 private:
  const Queue* previous_;
};

}  // namespace platform::detail

#endif  // PLATFORM_DISPATCH_INTERNAL_SCHEDULER_H_
