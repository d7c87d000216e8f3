#include "gamesdk/service/countdown/ZRJHCountdown.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Queue.h"
#include "platform/dispatch/Timer.h"
#include "platform/foundation/ApplicationContext.h"

namespace gamesdk {

namespace {

using namespace std::chrono_literals;

constexpr platform::Duration kTick = 1s;
// A scheduled firing earlier than this before the first firing a re-arming
// expects comes from the arming before it, already under way when the key
// was restarted.
constexpr platform::Duration kStaleFiringMargin = kTick / 2;
// The longest a countdown that shows nothing sleeps at once (about three
// years), so that no value overflows the clock; a longer one sleeps again.
constexpr double kLongestSleepTicks = 1e8;

// How many ticks a countdown with `remaining` seconds and nothing to show
// sleeps before its next firing: until the one that finishes it.
std::int64_t silentSleepTicks(double remaining) {
  return static_cast<std::int64_t>(std::min(std::ceil(remaining), kLongestSleepTicks));
}

}  // namespace

// One key's countdown. Everything but `key` is guarded by `mutex`.
struct ZRJHCountdown::Entry {
  explicit Entry(std::string k) : key(std::move(k)) {}

  const std::string key;
  std::mutex mutex;
  // Grows at every start and at the end (cancel, finish, registry ended):
  // a call handed to the main queue runs only while it still matches.
  std::uint64_t generation = 0;
  double remaining = 0;
  // The finish has been handed over: later firings do nothing.
  bool finishing = false;
  Progress progress;
  Finish finish;
  // When the timer's first scheduled firing of this start is due; earlier
  // ones are looked for until it has come.
  platform::TimePoint firstScheduledFiring{};
  bool awaitingFirstScheduledFiring = false;
  platform::RepeatingTimer timer;

  // Under `mutex`. Arms the timer for the next firing, `ticks` seconds from
  // now, and one a second after it.
  void arm(std::int64_t ticks, const std::weak_ptr<Entry>& self,
           const std::weak_ptr<State>& weakState) {
    firstScheduledFiring = platform::now() + ticks * kTick;
    awaitingFirstScheduledFiring = true;
    timer = platform::RepeatingTimer::start(platform::globalQueue(platform::QueuePriority::Default),
                                            kTick, ticks * kTick, platform::Duration::zero(),
                                            [self, weakState] {
                                              if (const auto alive = weakState.lock())
                                                fire(self, alive, nullptr);
                                            });
  }
};

// A progress or finish call on its way to the main queue.
struct ZRJHCountdown::Call {
  std::shared_ptr<Entry> entry;
  std::uint64_t generation = 0;
  double remaining = 0;
  bool finish = false;
};

// What the registry's tasks, timers and main-queue calls share; it outlives
// the registry for as long as any of them holds it.
struct ZRJHCountdown::State : std::enable_shared_from_this<State> {
  std::shared_ptr<platform::ConcurrentQueue> queue =
      platform::ConcurrentQueue::create("com.ZRJHCountdown.queue");
  // Only touched by tasks of `queue`: exclusive ones change it.
  std::map<std::string, std::shared_ptr<Entry>> timers;
  bool ended = false;

  std::atomic<std::uint64_t> firings{0};

  // Calls wait here, in firing order, for one main-queue turn that runs all
  // that have come by then: countdowns that tick together cost the main
  // queue one task, not one each.
  std::mutex callsMutex;
  std::vector<Call> calls;
  bool turnRequested = false;
  std::function<void(platform::Task)> handOff;  // guarded by callsMutex

  void hand(Call call) {
    std::function<void(platform::Task)> custom;
    {
      std::lock_guard lock(callsMutex);
      calls.push_back(std::move(call));
      if (turnRequested) return;
      turnRequested = true;
      custom = handOff;
    }
    platform::Task turn = [self = shared_from_this()] { self->runCalls(); };
    if (custom) {
      custom(std::move(turn));
      return;
    }
    platform::mainQueue()->async(std::move(turn));
  }

  void runCalls() {
    std::vector<Call> due;
    {
      std::lock_guard lock(callsMutex);
      due.swap(calls);
      turnRequested = false;
    }
    for (const Call& call : due) {
      if (call.finish)
        finishOnMain(shared_from_this(), call.entry, call.generation);
      else
        progressOnMain(call.entry, call.generation, call.remaining);
    }
    // The list keeps its room for the next tick.
    due.clear();
    std::lock_guard lock(callsMutex);
    if (calls.empty()) calls.swap(due);
  }
};

ZRJHCountdown& ZRJHCountdown::shareInstance() {
  return platform::ApplicationContext::current().service<ZRJHCountdown>();
}

ZRJHCountdown::ZRJHCountdown() : state_(std::make_shared<State>()) {}

ZRJHCountdown::~ZRJHCountdown() {
  state_->queue->syncBarrier([state = state_] {
    state->ended = true;
    for (auto& [key, entry] : state->timers) {
      std::lock_guard lock(entry->mutex);
      ++entry->generation;
      entry->timer.cancel();
    }
    state->timers.clear();
  });
}

void ZRJHCountdown::time(double seconds, Progress timeDown, Finish finish,
                         const std::string& timeKey) {
  if (std::isnan(seconds)) seconds = 0;
  state_->queue->asyncBarrier([state = state_, seconds, progress = std::move(timeDown),
                               finish = std::move(finish), key = timeKey]() mutable {
    if (state->ended) return;
    auto& slot = state->timers[key];
    const bool fresh = !slot;
    if (fresh) slot = std::make_shared<Entry>(key);
    const std::shared_ptr<Entry> entry = slot;

    // Without a progress callback nothing shows the seconds in between:
    // the timer sleeps until the firing that finishes.
    const bool silent = !progress && seconds > 0;
    std::uint64_t generation = 0;
    {
      std::lock_guard lock(entry->mutex);
      generation = ++entry->generation;
      entry->remaining = seconds;
      entry->finishing = false;
      entry->progress = std::move(progress);
      entry->finish = std::move(finish);
      // The timer belongs to the entry, which the state holds: it holds
      // both weakly. Re-arming replaces the earlier arming.
      if (silent) {
        const std::int64_t ticks = silentSleepTicks(seconds);
        entry->remaining = seconds - static_cast<double>(ticks);
        entry->arm(ticks, entry, state);
      } else {
        entry->arm(1, entry, state);
      }
    }
    // The first firing of every start is at once; the timer takes the rest.
    // A silent start's would show nothing.
    if (silent) return;
    platform::globalQueue(platform::QueuePriority::Default)
        ->async([weak = std::weak_ptr<Entry>(entry), state, generation] {
          fire(weak, state, &generation);
        });
  });
}

void ZRJHCountdown::countdown(double seconds, Progress progress, Finish finish,
                              const std::string& timeKey) {
  time(seconds, std::move(progress), std::move(finish), timeKey);
}

void ZRJHCountdown::cancelTimer(const std::string& key) {
  state_->queue->asyncBarrier([state = state_, key] {
    const auto found = state->timers.find(key);
    if (found == state->timers.end()) return;
    {
      std::lock_guard lock(found->second->mutex);
      ++found->second->generation;
      found->second->timer.cancel();
    }
    state->timers.erase(found);
  });
}

void ZRJHCountdown::checkExistTimer(const std::string& key, Existence completion) const {
  if (!completion) return;
  state_->queue->async([state = state_, key, completion = std::move(completion)] {
    completion(state->timers.contains(key));
  });
}

std::vector<std::string> ZRJHCountdown::timerDictionary() const {
  std::vector<std::string> keys;
  state_->queue->sync([&] {
    keys.reserve(state_->timers.size());
    for (const auto& entry : state_->timers) keys.push_back(entry.first);
  });
  return keys;
}

std::uint64_t ZRJHCountdown::firings() const {
  return state_->firings.load(std::memory_order_relaxed);
}

void ZRJHCountdown::setMainHandOffForTesting(std::function<void(platform::Task)> handOff) {
  std::lock_guard lock(state_->callsMutex);
  state_->handOff = std::move(handOff);
}

// On the global queue. `startGeneration` is given for the firing a start
// makes at once (it belongs to that start only), null for the timer's.
void ZRJHCountdown::fire(const std::weak_ptr<Entry>& weakEntry, const std::shared_ptr<State>& state,
                         const std::uint64_t* startGeneration) {
  state->firings.fetch_add(1, std::memory_order_relaxed);
  const auto entry = weakEntry.lock();
  if (!entry) return;

  std::unique_lock lock(entry->mutex);
  if (startGeneration && *startGeneration != entry->generation) return;
  if (!startGeneration && entry->awaitingFirstScheduledFiring) {
    if (platform::now() < entry->firstScheduledFiring - kStaleFiringMargin) return;
    entry->awaitingFirstScheduledFiring = false;
  }
  if (entry->finishing) return;
  const std::uint64_t generation = entry->generation;

  if (entry->remaining <= 0) {
    // Nothing more to fire for this start; a restart re-arms the timer.
    entry->finishing = true;
    entry->timer.cancel();
    lock.unlock();
    state->hand({entry, generation, 0, true});
    return;
  }
  if (!entry->progress) {
    // A silent countdown longer than one sleep: it sleeps again.
    const std::int64_t ticks = silentSleepTicks(entry->remaining);
    entry->remaining -= static_cast<double>(ticks);
    entry->arm(ticks, entry, state);
    return;
  }
  const double value = entry->remaining;
  entry->remaining -= 1;
  lock.unlock();
  state->hand({entry, generation, value, false});
}

void ZRJHCountdown::progressOnMain(const std::shared_ptr<Entry>& entry, std::uint64_t generation,
                                   double remaining) {
  PLATFORM_ASSERT_MAIN_THREAD();
  Progress progress;
  {
    std::lock_guard lock(entry->mutex);
    if (entry->generation != generation) return;
    progress = entry->progress;
  }
  if (progress) progress(remaining);
}

void ZRJHCountdown::finishOnMain(const std::shared_ptr<State>& state,
                                 const std::shared_ptr<Entry>& entry, std::uint64_t generation) {
  PLATFORM_ASSERT_MAIN_THREAD();
  // The key leaves the table before finish runs, so finish sees it gone
  // (and may start it again).
  Finish finish;
  bool removed = false;
  state->queue->syncBarrier([&] {
    const auto found = state->timers.find(entry->key);
    if (found == state->timers.end() || found->second != entry) return;
    std::lock_guard lock(entry->mutex);
    if (entry->generation != generation) return;
    ++entry->generation;
    entry->timer.cancel();
    finish = std::move(entry->finish);
    entry->progress = nullptr;
    state->timers.erase(found);
    removed = true;
  });
  if (removed && finish) finish(entry->key);
}

}  // namespace gamesdk
