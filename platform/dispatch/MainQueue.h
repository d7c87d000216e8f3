#ifndef PLATFORM_DISPATCH_MAINQUEUE_H_
#define PLATFORM_DISPATCH_MAINQUEUE_H_
// The main queue: a run loop the process owns. Everything that touches a view
// and every call into the host runs here. Tests drive it with runUntil and
// runFor; the desktop shell drives it from GLib through hasPending() and
// wakeFd().
//
// On the real clock the loop waits for its own delayed tasks and timer ticks
// (after(), timers on this queue): no other thread wakes to hand them over.
// Once one is due, hasPending() answers true, the wake descriptor is
// readable and the next runPending runs it after the tasks queued before.
#include "platform/dispatch/Queue.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

namespace detail {
class Scheduler;
}

class MainQueue final : public Queue {
 public:
  MainQueue();
  ~MainQueue() override;

  void async(Task task) override;
  bool isCurrent() const override;

  // Runs the loop until `done` answers true or `timeLimit` of real time has
  // passed; answers whether `done` became true. `done` is looked at after
  // each turn and every few milliseconds while nothing is queued, so it may
  // read what other threads change (a stand-in server's journal, the
  // network's in-flight count). Delayed tasks fire here only on the real
  // clock; under a manual clock time moves by advance().
  bool runUntil(const std::function<bool()>& done, Duration timeLimit);
  // The same, but `done` is looked at only after a turn: while nothing is
  // queued the loop sleeps until a task comes or a delayed task is due, and
  // wakes the thread for nothing of its own (a measurement of wake-ups).
  // `done` must then depend on what runs here.
  bool runUntilTurn(const std::function<bool()>& done, Duration timeLimit);
  // Runs the loop until nothing more can happen without time passing:
  // nothing queued here or on a background queue, no network request
  // waiting for its answer. Answers false when `timeLimit` of real time
  // passed first (a request its server never answers). Tests wait for the
  // replies of a stand-in server with it instead of for a fixed time.
  bool runUntilQuiet(Duration timeLimit);
  // Lets `d` of time pass while running the loop: real time on the real
  // clock, an advance of the manual clock under one.
  void runFor(Duration d);
  // Runs the tasks queued now (and what they queue) without waiting.
  // Answers how many ran.
  size_t runPending();
  // Runs queued tasks like runPending, but stops once `budget` of real time
  // has passed (looked at between tasks), so a burst from a server is cut
  // into slices and the loop handles input and draws between them. What is
  // left stays queued with the wake descriptor set. Answers how many ran.
  size_t runPendingFor(Duration budget);
  // Drops queued tasks without running them (tests, shutdown).
  void discardPending();

  // True while tasks are queued or a delayed task of this queue is due. A
  // loop asks it before it sleeps on wakeFd(): the tasks the main thread
  // queues itself do not set that.
  bool hasPending() const;
  // A descriptor that turns readable when another thread queues a task and
  // stays so until runPending finds the queue empty (tasks queued while
  // runPending runs do not set it: that runPending runs them before it
  // returns), and when a delayed task of this queue falls due. A loop
  // sleeps on it once hasPending() answers false. Delayed tasks set it from
  // the first call on (a loop that never polls it does not pay for that).
  int wakeFd() const;
  // Makes the calling thread the main thread. The thread that first uses the
  // main queue's loop owns it otherwise.
  void bindToCurrentThread();

 private:
  friend class detail::Scheduler;
  struct State;
  size_t runTasks(std::optional<std::chrono::steady_clock::time_point> deadline);
  // runUntil's loop; without `look`, it sleeps until a task is queued, a
  // delayed one falls due or the time is up.
  bool runLoop(const std::function<bool()>& done, Duration timeLimit, std::optional<Duration> look);
  // The scheduler's earliest delayed task of this queue changed (one was
  // scheduled before the others, or the earliest was cancelled): the loop
  // wakes for the new earliest. Any thread.
  void delayedTasksChanged();

  std::unique_ptr<State> state_;
};

// The process's main queue (created on first use, lives until exit).
std::shared_ptr<MainQueue> mainQueue();

// True on the thread that owns the main queue.
bool isMainThread();

// Blocks the main thread: real sleep on the real clock; under a manual clock
// the time passes (without running anything) and is recorded.
void sleepOnMainThread(double seconds);

}  // namespace platform

#ifndef NDEBUG
#include <cassert>
#define PLATFORM_ASSERT_MAIN_THREAD() \
  assert(::platform::isMainThread() && "must run on the main queue")
#else
#define PLATFORM_ASSERT_MAIN_THREAD() ((void)0)
#endif

#endif  // PLATFORM_DISPATCH_MAINQUEUE_H_
