#include "platform/dispatch/Timer.h"

#include "platform/dispatch/internal/Scheduler.h"

#include <mutex>

namespace platform {

// Shared by a timer and the ticks it has scheduled; a tick whose generation is
// stale (cancelled or restarted since) does nothing.
struct TimerState : std::enable_shared_from_this<TimerState> {
  std::mutex mutex;
  QueueRef queue;
  Duration interval{};
  Task tick;
  bool repeating = false;
  bool running = false;
  uint64_t generation = 0;
  uint64_t scheduledId = 0;
  TimePoint nextDue{};

  // Under the lock.
  void schedule(TimePoint due) {
    nextDue = due;
    scheduledId = detail::Scheduler::instance().schedule(
        due, queue, [weak = weak_from_this(), gen = generation] {
          if (auto self = weak.lock()) self->fire(gen);
        });
  }

  void fire(uint64_t gen) {
    Task callback;
    {
      std::lock_guard lock(mutex);
      if (!running || gen != generation) return;
      callback = tick;
      if (repeating)
        schedule(nextDue + interval);
      else
        running = false;
    }
    callback();
  }

  void stop() {
    uint64_t id;
    {
      std::lock_guard lock(mutex);
      if (!running) return;
      running = false;
      ++generation;
      id = scheduledId;
    }
    detail::Scheduler::instance().cancel(id);
  }
};

namespace {
std::shared_ptr<TimerState> makeState(QueueRef queue, Duration interval, Task tick,
                                      bool repeating) {
  auto state = std::make_shared<TimerState>();
  state->queue = std::move(queue);
  state->interval = interval > Duration::zero() ? interval : std::chrono::milliseconds(1);
  state->tick = std::move(tick);
  state->repeating = repeating;
  return state;
}
}  // namespace

RepeatingTimer::RepeatingTimer(QueueRef queue, Duration interval, Task tick)
    : state_(makeState(std::move(queue), interval, std::move(tick), true)) {
  std::lock_guard lock(state_->mutex);
  state_->running = true;
  state_->schedule(clock().now() + state_->interval);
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

// The leeway is accepted for the platform's sake; this clock fires every tick
// at its due point.
RepeatingTimer RepeatingTimer::start(QueueRef queue, Duration interval, Duration firstFireAfter,
                                     Duration /*leeway*/, Task tick) {
  RepeatingTimer timer;
  timer.state_ = makeState(std::move(queue), interval, std::move(tick), true);
  std::lock_guard lock(timer.state_->mutex);
  timer.state_->running = true;
  timer.state_->schedule(clock().now() + std::max(firstFireAfter, Duration::zero()));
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
  state_->schedule(clock().now() + state_->interval);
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
  cancel();
  state_ = makeState(std::move(queue), delay, std::move(task), false);
  std::lock_guard lock(state_->mutex);
  state_->running = true;
  state_->schedule(clock().now() + std::max(delay, Duration::zero()));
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
