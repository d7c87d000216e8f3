#include "platform/dispatch/Timer.h"

#include "platform/dispatch/internal/Scheduler.h"
#include "platform/dispatch/internal/TimerCoalescing.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct TimerBatch;

// Timers due at the same instant on the same queue share one scheduler entry:
// the batch. Its scheduled task owns it; the table below only finds it, so a
// batch whose entry the scheduler dropped (a manual clock came or went)
// simply expires.
class TimerBatches {
 public:
  static TimerBatches& instance() {
    static auto* batches = new TimerBatches();  // timers may tick while the process exits
    return *batches;
  }

  // Adds a tick of `timer` due at `due`; answers the batch it joined.
  std::weak_ptr<TimerBatch> join(const QueueRef& queue, TimePoint due,
                                 std::weak_ptr<TimerState> timer, uint64_t generation);
  // A tick that joined `batch` is cancelled before the batch ran.
  void leave(const std::weak_ptr<TimerBatch>& batch);
  // The batch's scheduler entry fell due: its ticks run, in the order they joined.
  void run(const std::shared_ptr<TimerBatch>& batch);

 private:
  using Key = std::pair<TimePoint, const Queue*>;
  std::mutex mutex_;
  std::map<Key, std::weak_ptr<TimerBatch>> open_;
  size_t sweepAt_ = 64;
};

struct TimerBatch {
  struct Tick {
    std::weak_ptr<TimerState> timer;
    uint64_t generation;
  };
  TimePoint due;
  const Queue* queue;
  std::vector<Tick> ticks;
  size_t live = 0;   // ticks not cancelled
  bool open = true;  // in the table: ticks may still join
  uint64_t scheduledId = 0;
};

}  // namespace

// Shared by a timer and the ticks it has scheduled; a tick whose generation is
// stale (cancelled or restarted since) does nothing.
struct TimerState : std::enable_shared_from_this<TimerState> {
  std::mutex mutex;
  QueueRef queue;
  Duration interval{};
  Duration leeway{};
  Task tick;
  bool repeating = false;
  bool running = false;
  uint64_t generation = 0;
  std::weak_ptr<TimerBatch> batch;
  // A one-shot tick with no leeway has a scheduler entry of its own: it
  // shares its instant with no other timer, so a batch would only cost.
  uint64_t entryId = 0;
  TimePoint nextDue{};

  // Under the lock.
  void schedule(TimePoint due) {
    nextDue = due;
    if (!repeating && leeway == Duration::zero()) {
      entryId = detail::Scheduler::instance().schedule(due, queue,
                                                       [weak = weak_from_this(), gen = generation] {
                                                         if (auto timer = weak.lock())
                                                           timer->fire(gen);
                                                       });
      return;
    }
    batch = TimerBatches::instance().join(queue, due, weak_from_this(), generation);
  }

  // Under the lock. On the real clock the first tick is moved up within the
  // leeway to the grid of the interval (TimerCoalescing.h), so timers of one
  // interval share their ticks, and thus their wake-ups, for as long as they
  // run. Under a manual clock ticks are due exactly.
  void scheduleFirst(TimePoint due) {
    if (!clock().isManual()) due = detail::coalescedDue(due, interval, leeway);
    schedule(due);
  }

  void fire(uint64_t gen) {
    Task callback;
    {
      std::lock_guard lock(mutex);
      if (!running || gen != generation) return;
      if (repeating) {
        callback = tick;
        schedule(nextDue + interval);
      } else {
        // A one-shot fires once: its task moves out rather than being copied.
        callback = std::move(tick);
        running = false;
      }
    }
    callback();
  }

  void stop() {
    std::lock_guard lock(mutex);
    if (!running) return;
    running = false;
    ++generation;
    if (entryId != 0) {
      detail::Scheduler::instance().cancel(std::exchange(entryId, 0));
      return;
    }
    TimerBatches::instance().leave(batch);
    batch.reset();
  }
};

namespace {

std::weak_ptr<TimerBatch> TimerBatches::join(const QueueRef& queue, TimePoint due,
                                             std::weak_ptr<TimerState> timer, uint64_t generation) {
  std::shared_ptr<TimerBatch> batch;
  bool created = false;
  {
    std::lock_guard lock(mutex_);
    auto& slot = open_[Key{due, queue.get()}];
    batch = slot.lock();
    if (!batch || !batch->open) {
      batch = std::make_shared<TimerBatch>();
      batch->due = due;
      batch->queue = queue.get();
      slot = batch;
      created = true;
      if (open_.size() >= sweepAt_) {
        std::erase_if(open_, [](const auto& entry) { return entry.second.expired(); });
        sweepAt_ = std::max<size_t>(64, open_.size() * 2);
      }
    }
    batch->ticks.push_back({std::move(timer), generation});
    ++batch->live;
    // Scheduled under the lock, so a tick that joins sees the entry in place.
    if (created)
      batch->scheduledId = detail::Scheduler::instance().schedule(
          due, queue, [batch] { TimerBatches::instance().run(batch); });
  }
  return batch;
}

void TimerBatches::leave(const std::weak_ptr<TimerBatch>& weak) {
  uint64_t cancelId = 0;
  {
    std::lock_guard lock(mutex_);
    auto batch = weak.lock();
    if (!batch || !batch->open || --batch->live > 0) return;
    batch->open = false;
    open_.erase(Key{batch->due, batch->queue});
    cancelId = batch->scheduledId;
  }
  // Every tick left: drop the entry (and with it the batch) rather than wake for nothing.
  detail::Scheduler::instance().cancel(cancelId);
}

void TimerBatches::run(const std::shared_ptr<TimerBatch>& batch) {
  std::vector<TimerBatch::Tick> ticks;
  {
    std::lock_guard lock(mutex_);
    if (batch->open) {
      batch->open = false;
      open_.erase(Key{batch->due, batch->queue});
    }
    ticks.swap(batch->ticks);
  }
  for (auto& tick : ticks)
    if (auto timer = tick.timer.lock()) timer->fire(tick.generation);
}

std::shared_ptr<TimerState> makeState(QueueRef queue, Duration interval, Task tick,
                                      bool repeating) {
  auto state = std::make_shared<TimerState>();
  state->queue = std::move(queue);
  state->interval = interval > Duration::zero() ? interval : std::chrono::milliseconds(1);
  state->leeway = detail::defaultTimerLeeway(interval);
  state->tick = std::move(tick);
  state->repeating = repeating;
  return state;
}
}  // namespace

RepeatingTimer::RepeatingTimer(QueueRef queue, Duration interval, Task tick)
    : state_(makeState(std::move(queue), interval, std::move(tick), true)) {
  std::lock_guard lock(state_->mutex);
  state_->running = true;
  state_->scheduleFirst(clock().now() + state_->interval);
}

RepeatingTimer::~RepeatingTimer() {
  cancel();
}
RepeatingTimer::RepeatingTimer(RepeatingTimer&&) noexcept = default;

RepeatingTimer& RepeatingTimer::operator=(RepeatingTimer&& other) noexcept {
  if (this != &other) {
    cancel();
    state_ = std::move(other.state_);
  }
  return *this;
}

RepeatingTimer RepeatingTimer::start(QueueRef queue, Duration interval, Task tick) {
  return RepeatingTimer(std::move(queue), interval, std::move(tick));
}

RepeatingTimer RepeatingTimer::start(QueueRef queue, Duration interval, Duration firstFireAfter,
                                     Duration leeway, Task tick) {
  RepeatingTimer timer;
  timer.state_ = makeState(std::move(queue), interval, std::move(tick), true);
  std::lock_guard lock(timer.state_->mutex);
  timer.state_->leeway = std::max(leeway, Duration::zero());
  timer.state_->running = true;
  timer.state_->scheduleFirst(clock().now() + std::max(firstFireAfter, Duration::zero()));
  return timer;
}

void RepeatingTimer::cancel() {
  if (state_) state_->stop();
}

void RepeatingTimer::restart() {
  if (!state_) return;
  state_->stop();
  std::lock_guard lock(state_->mutex);
  state_->running = true;
  state_->scheduleFirst(clock().now() + state_->interval);
}

bool RepeatingTimer::isRunning() const {
  if (!state_) return false;
  std::lock_guard lock(state_->mutex);
  return state_->running;
}

OneShotTimer::~OneShotTimer() {
  cancel();
}
OneShotTimer::OneShotTimer(OneShotTimer&&) noexcept = default;

OneShotTimer& OneShotTimer::operator=(OneShotTimer&& other) noexcept {
  if (this != &other) {
    cancel();
    state_ = std::move(other.state_);
  }
  return *this;
}

void OneShotTimer::start(QueueRef queue, Duration delay, Task task) {
  const Duration leeway = detail::defaultTimerLeeway(delay);
  start(std::move(queue), delay, leeway, std::move(task));
}

void OneShotTimer::start(QueueRef queue, Duration delay, Duration leeway, Task task) {
  cancel();
  // The task of an earlier start is destroyed outside the lock: its captures
  // may own what cancels this timer.
  Task earlier;
  if (!state_) {
    state_ = makeState(std::move(queue), delay, std::move(task), false);
  } else {
    // Started again: the state is reused (a timer armed at every step of a
    // tick allocates nothing for it); the cancel moved its generation on,
    // so what its earlier start scheduled does nothing.
    std::lock_guard lock(state_->mutex);
    state_->queue = std::move(queue);
    state_->interval = delay > Duration::zero() ? delay : std::chrono::milliseconds(1);
    earlier = std::exchange(state_->tick, std::move(task));
  }
  std::lock_guard lock(state_->mutex);
  state_->leeway = std::max(leeway, Duration::zero());
  state_->running = true;
  state_->scheduleFirst(clock().now() + std::max(delay, Duration::zero()));
}

void OneShotTimer::cancel() {
  if (state_) state_->stop();
}

bool OneShotTimer::isRunning() const {
  if (!state_) return false;
  std::lock_guard lock(state_->mutex);
  return state_->running;
}

}  // namespace platform
