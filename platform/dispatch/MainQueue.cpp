#include "platform/dispatch/MainQueue.h"

#include "platform/dispatch/internal/Scheduler.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace platform {

namespace {
// Static initialisers run on the process's first thread: the main thread
// unless a caller binds another one.
const std::thread::id kProcessMainThread = std::this_thread::get_id();
std::atomic<std::thread::id> gMainThread{kProcessMainThread};
}  // namespace

// The wake descriptor wakes a loop that sleeps: it is written when another
// thread queues a task while the descriptor is clear and no runPending is
// draining, and cleared when runPending finds the queue empty, both under the
// mutex. A task the main thread queues itself writes nothing: that thread is
// awake, and its loop asks hasPending() before it sleeps. So a loop polling
// the descriptor neither misses work nor wakes for nothing, and a burst of
// tasks from other threads costs one write and one read, the tasks queued by
// the tasks runPending runs included (it runs those before it returns).
//
// The queue's delayed tasks on the real clock stay in the scheduler's table
// until they fall due; the loop waits for the earliest itself: runUntil with
// its condition variable, a polling loop through a timer descriptor armed
// for that instant. The descriptor a loop polls (wakeFd()) is an epoll set
// of the two, readable when either is. The timer descriptor is pointed at
// the scheduler's earliest entry whenever that changes (and when a drain
// ends), and an expiry left by an entry since cancelled is cleared by the
// next hasPending(), so a poll never spins on it. It is armed only once a
// loop has asked for the descriptor: runUntil waits on its condition
// variable alone, and setting a timer it never reads would cost a system
// call at every change of the earliest entry.
struct MainQueue::State {
  std::mutex mutex;
  std::condition_variable queued;
  std::deque<Task> tasks;
  int eventFd = -1;
  int timerFd = -1;
  int pollFd = -1;
  bool wakeSet = false;
  bool draining = false;
  bool polled = false;                // wakeFd() was asked for
  std::optional<TimePoint> armedFor;  // the timer descriptor's instant

  // Answers whether the queue was empty (the waiting loop needs a notify).
  bool push(Task task, bool fromMainThread) {
    std::lock_guard lock(mutex);
    const bool wasEmpty = tasks.empty();
    tasks.push_back(std::move(task));
    if (!fromMainThread && !wakeSet && !draining) signalWake();
    return wasEmpty;
  }

  bool hasTasks() {
    std::lock_guard lock(mutex);
    return !tasks.empty();
  }

  // The next task of a runPending (which is draining from now on); none
  // ends the drain, under the same lock.
  std::optional<Task> pop() {
    std::lock_guard lock(mutex);
    if (tasks.empty()) {
      draining = false;
      clearWake();
      syncTimer();
      return std::nullopt;
    }
    draining = true;
    Task task = std::move(tasks.front());
    tasks.pop_front();
    return task;
  }

  // Ends a drain left by a task's exception or a slice's deadline: the
  // descriptor is cleared if nothing is queued, else set for what still is
  // (a loop that caught the exception may go to sleep before it asks again).
  void endDrain() {
    std::lock_guard lock(mutex);
    draining = false;
    syncTimer();
    if (tasks.empty()) {
      clearWake();
    } else if (!wakeSet) {
      signalWake();
    }
  }

  // Under the lock.
  void signalWake() {
    uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(eventFd, &one, sizeof one);
    wakeSet = true;
  }
  void clearWake() {
    if (!wakeSet) return;
    uint64_t count;
    [[maybe_unused]] auto read = ::read(eventFd, &count, sizeof count);
    wakeSet = false;
  }

  // Under the lock. Points the timer descriptor at the scheduler's earliest
  // entry of this queue (or disarms it); setting it clears an expiry. One
  // that expired for the entry still earliest stays readable: that entry is
  // due.
  void syncTimer() {
    if (!polled) return;
    const std::optional<TimePoint> next = detail::Scheduler::instance().nextMainDue();
    if (next == armedFor) return;
    itimerspec spec{};
    if (next) {
      // Zero would disarm: an instant at the clock's start is as due as any.
      const auto ns = std::max<int64_t>(
          1,
          std::chrono::duration_cast<std::chrono::nanoseconds>(next->time_since_epoch()).count());
      spec.it_value.tv_sec = static_cast<time_t>(ns / 1000000000);
      spec.it_value.tv_nsec = static_cast<long>(ns % 1000000000);
    }
    ::timerfd_settime(timerFd, TFD_TIMER_ABSTIME, &spec, nullptr);
    armedFor = next;
  }

  // Moves the delayed tasks due by now behind the queued tasks. The timer
  // descriptor is set when the drain ends, once for what the tasks
  // scheduled.
  void takeDueDelayedTasks() {
    const TimePoint now = clock().now();
    std::lock_guard lock(mutex);
    detail::Scheduler::instance().takeMainDueBy(now, tasks);
  }

  // Whether a delayed task is due; else clears an expiry left by one since
  // cancelled.
  bool delayedTaskDue() {
    const auto next = detail::Scheduler::instance().nextMainDue();
    const TimePoint now = clock().now();
    if (next && *next <= now) return true;
    std::lock_guard lock(mutex);
    if (armedFor && *armedFor <= now) syncTimer();
    return false;
  }
};

MainQueue::MainQueue() : Queue("main"), state_(std::make_unique<State>()) {
  state_->eventFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  // steady_clock reads CLOCK_MONOTONIC.
  state_->timerFd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  state_->pollFd = ::epoll_create1(EPOLL_CLOEXEC);
  for (const int fd : {state_->eventFd, state_->timerFd}) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    ::epoll_ctl(state_->pollFd, EPOLL_CTL_ADD, fd, &event);
  }
}

MainQueue::~MainQueue() {
  for (const int fd : {state_->pollFd, state_->timerFd, state_->eventFd})
    if (fd >= 0) ::close(fd);
}

void MainQueue::delayedTasksChanged() {
  {
    std::lock_guard lock(state_->mutex);
    // A drain sets the descriptor once it ends.
    if (!state_->draining) state_->syncTimer();
  }
  state_->queued.notify_all();
}

void MainQueue::async(Task task) {
  if (state_->push(std::move(task), isMainThread())) state_->queued.notify_all();
}

bool MainQueue::hasPending() const {
  return state_->hasTasks() || state_->delayedTaskDue();
}

bool MainQueue::isCurrent() const {
  return isMainThread();
}

size_t MainQueue::runPending() {
  return runTasks(std::nullopt);
}

size_t MainQueue::runPendingFor(Duration budget) {
  return runTasks(std::chrono::steady_clock::now() + budget);
}

size_t MainQueue::runTasks(std::optional<std::chrono::steady_clock::time_point> deadline) {
  PLATFORM_ASSERT_MAIN_THREAD();
  state_->takeDueDelayedTasks();
  size_t ran = 0;
  // The last pop ends the drain; a task's exception or the deadline leaves
  // it to this, which sets the descriptor again for what is still queued.
  struct DrainEnd {
    State& state;
    bool ended = false;
    ~DrainEnd() {
      if (!ended) state.endDrain();
    }
  } drainEnd{*state_};
  while (auto task = state_->pop()) {
    {
      detail::CurrentQueueScope scope(this);
      (*task)();
    }
    ++ran;
    if (deadline && std::chrono::steady_clock::now() >= *deadline) return ran;
  }
  drainEnd.ended = true;
  return ran;
}

void MainQueue::discardPending() {
  std::deque<Task> dropped;  // destroyed after the lock is released
  std::lock_guard lock(state_->mutex);
  if (state_->tasks.empty()) return;
  dropped.swap(state_->tasks);
  state_->clearWake();
}

bool MainQueue::runUntil(const std::function<bool()>& done, Duration timeLimit) {
  // A condition that changes on another thread (a stand-in server's
  // journal, a background write) queues nothing here: it is looked at again
  // every few milliseconds while the queue is idle.
  constexpr Duration kLook = std::chrono::milliseconds(2);
  return runLoop(done, timeLimit, kLook);
}

bool MainQueue::runUntilTurn(const std::function<bool()>& done, Duration timeLimit) {
  return runLoop(done, timeLimit, std::nullopt);
}

bool MainQueue::runLoop(const std::function<bool()>& done, Duration timeLimit,
                        std::optional<Duration> look) {
  const auto deadline = std::chrono::steady_clock::now() + timeLimit;
  for (;;) {
    runPending();
    if (done()) return true;
    std::unique_lock lock(state_->mutex);
    if (state_->tasks.empty()) {
      const auto now = std::chrono::steady_clock::now();
      if (now >= deadline) return false;
      // Up to the earliest delayed task, whose scheduling (from another
      // thread) notifies.
      auto wakeAt = deadline;
      if (look) wakeAt = std::min(wakeAt, now + *look);
      if (!clock().isManual()) {
        if (const auto next = detail::Scheduler::instance().nextMainDue())
          wakeAt = std::min(wakeAt, *next);
      }
      state_->queued.wait_until(lock, wakeAt);
    }
  }
}

bool MainQueue::runUntilQuiet(Duration timeLimit) {
  // The counts first: what they hand on is queued here before they drop.
  return runUntil([this] { return detail::nothingInFlight() && !hasPending(); }, timeLimit);
}

void MainQueue::runFor(Duration d) {
  if (auto* manual = dynamic_cast<ManualClock*>(&clock())) {
    manual->advance(d);
    return;
  }
  runLoop([] { return false; }, d, std::nullopt);
}

int MainQueue::wakeFd() const {
  std::lock_guard lock(state_->mutex);
  if (!state_->polled) {
    state_->polled = true;
    state_->syncTimer();
  }
  return state_->pollFd;
}

void MainQueue::bindToCurrentThread() {
  gMainThread = std::this_thread::get_id();
}

std::shared_ptr<MainQueue> mainQueue() {
  // Lives until exit: background threads may still post to it.
  static auto* queue = new std::shared_ptr<MainQueue>(std::make_shared<MainQueue>());
  return *queue;
}

bool isMainThread() {
  return gMainThread.load() == std::this_thread::get_id();
}

void sleepOnMainThread(double seconds) {
  if (!(seconds > 0)) return;
  auto d = std::chrono::duration_cast<Duration>(std::chrono::duration<double>(seconds));
  if (auto* manual = dynamic_cast<ManualClock*>(&clock())) {
    manual->sleep(d);
    return;
  }
  std::this_thread::sleep_for(d);
}

}  // namespace platform
