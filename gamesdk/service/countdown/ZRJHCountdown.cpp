#include "gamesdk/service/countdown/ZRJHCountdown.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "platform/dispatch/Clock.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Queue.h"
#include "platform/dispatch/Timer.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ApplicationContext.h"

namespace gamesdk {

namespace {

using namespace std::chrono_literals;

constexpr platform::Duration kTick = 1s;
// The steps the shared tick wakes on: a key's ticks come on the step nearest
// its own seconds, at most half a step early or late, and the tick wakes at
// most 1 s / kStep times a second.
constexpr platform::Duration kStep = 20ms;
// The longest a countdown that shows nothing sleeps at once (about three
// years), so that no value overflows the clock; a longer one sleeps again.
constexpr double kLongestSleepTicks = 1e8;

// How many ticks a countdown with `remaining` seconds and nothing to show
// sleeps before its next firing: until the one that finishes it.
std::int64_t silentSleepTicks(double remaining) {
  return static_cast<std::int64_t>(std::min(std::ceil(remaining), kLongestSleepTicks));
}

// The step of the shared tick nearest `t` (the later one of two as near).
platform::TimePoint onStep(platform::TimePoint t) {
  const platform::TimePoint shifted = t + kStep / 2;
  return shifted - shifted.time_since_epoch() % kStep;
}

// Hands out blocks that start on a cache line.
template <typename T>
struct LineAligned {
  using value_type = T;
  static constexpr std::align_val_t kLine{64};
  LineAligned() = default;
  template <typename U>
  explicit LineAligned(const LineAligned<U>& /*other*/) {}
  T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), kLine)); }
  void deallocate(T* p, std::size_t /*n*/) { ::operator delete(p, kLine); }
  template <typename U>
  bool operator==(const LineAligned<U>& /*other*/) const {
    return true;
  }
};

}  // namespace

// One key's countdown. Everything but `key` is changed under the state's
// `tickMutex`; `generation` is read without it. What a tick reads comes
// first: made by makeEntry, it shares one cache line with the counts of its
// shared pointer, which a tick's call copies.
struct ZRJHCountdown::Entry {
  explicit Entry(std::string k) : key(std::move(k)) {}
  // The callbacks hold the caller's views, which end on the main queue: an
  // entry the registry's queue lets go of (a cancel) hands them there.
  ~Entry() {
    if ((progress || finish) && !platform::isMainThread())
      platform::mainQueue()->async(
          [p = std::shared_ptr<const Progress>(std::move(progress)), f = std::move(finish)] {});
  }
  Entry(const Entry&) = delete;
  Entry& operator=(const Entry&) = delete;

  // Grows at every start and at the end (cancel, finish, registry ended):
  // a call handed to the main queue runs only while it still matches.
  std::atomic<std::uint64_t> generation{0};
  double remaining = 0;
  // A replaced one is retired (State::retired), not destroyed, until the
  // main queue is out of its turn: a turn calls it without the lock.
  std::unique_ptr<const Progress> progress;
  // Waiting on the tick at `due`, in the slot numbered `slot`.
  platform::TimePoint due{};
  std::uint64_t slot = 0;
  bool scheduled = false;

  const std::string key;
  Finish finish;
};

// A progress or finish call on its way to the main queue.
struct ZRJHCountdown::Call {
  std::shared_ptr<Entry> entry;
  std::uint64_t generation = 0;
  double remaining = 0;
  const Progress* progress = nullptr;  // none: the finish
};

// What the registry's tasks, its tick and main-queue calls share; it
// outlives the registry for as long as any of them holds it.
struct ZRJHCountdown::State : std::enable_shared_from_this<State> {
  std::shared_ptr<platform::ConcurrentQueue> queue =
      platform::ConcurrentQueue::create("com.ZRJHCountdown.queue");
  // Only touched by tasks of `queue`: exclusive ones change it.
  std::map<std::string, std::shared_ptr<Entry>> timers;
  bool ended = false;

  std::atomic<std::uint64_t> firings{0};
  std::atomic<std::uint64_t> wakeups{0};

  // The shared tick: the keys due at each step, in the order they were
  // scheduled. A slot whose entry has moved on since (restart, cancel) is
  // skipped; a step with no live slot left is dropped, so the tick never
  // wakes for nothing.
  struct Slot {
    std::shared_ptr<Entry> entry;
    std::uint64_t number = 0;
  };
  struct Step {
    std::vector<Slot> slots;
    std::size_t live = 0;
  };
  std::mutex tickMutex;
  // In due order, one per instant. A deque, not a tree: a tick's keys move
  // on to the latest step of all (a second on), which is found and made at
  // the back without walking the nodes of the second between.
  using DueStep = std::pair<platform::TimePoint, Step>;
  std::deque<DueStep> steps;
  std::uint64_t slotsMade = 0;

  // Under tickMutex. The step at `at`, or the place where it belongs.
  std::deque<DueStep>::iterator stepAtOrAfter(platform::TimePoint at) {
    if (steps.empty() || steps.back().first < at) return steps.end();
    return std::lower_bound(
        steps.begin(), steps.end(), at,
        [](const DueStep& step, platform::TimePoint t) { return step.first < t; });
  }

  // Under tickMutex. The step at `at`, made empty if there was none.
  Step& stepAt(platform::TimePoint at) {
    const auto found = stepAtOrAfter(at);
    if (found != steps.end() && found->first == at) return found->second;
    return steps.emplace(found, at, Step{})->second;
  }
  // One timer on the main queue, armed once for the earliest step and
  // again when it has fired; `arming` tells its firing from that of an
  // arming it replaced.
  platform::OneShotTimer timer;
  bool armed = false;
  platform::TimePoint armedFor{};
  std::uint64_t arming = 0;

  // Replaced progress callbacks, destroyed on the main queue once no turn
  // runs (guarded by tickMutex); the depth of nested turns (main queue).
  std::vector<std::unique_ptr<const Progress>> retired;
  int turnDepth = 0;

  // Calls wait here, in firing order, for one main-queue turn that runs all
  // that have come by then: the keys of one tick cost the main queue one
  // task, not one each.
  std::mutex callsMutex;
  std::vector<Call> calls;
  bool turnRequested = false;
  std::function<void(platform::Task)> handOff;  // guarded by callsMutex

  // Under tickMutex.
  void unschedule(Entry& entry) {
    if (!entry.scheduled) return;
    entry.scheduled = false;
    const auto found = stepAtOrAfter(entry.due);
    if (found != steps.end() && found->first == entry.due && --found->second.live == 0)
      steps.erase(found);
  }

  // Under tickMutex.
  void schedule(const std::shared_ptr<Entry>& entry, platform::TimePoint due) {
    unschedule(*entry);
    Step& step = stepAt(due);
    entry->scheduled = true;
    entry->due = due;
    entry->slot = ++slotsMade;
    step.slots.push_back({entry, entry->slot});
    ++step.live;
  }

  // Under tickMutex. Points the timer at the earliest step, or stops it.
  void rearm() {
    if (steps.empty()) {
      if (armed) timer.cancel();
      armed = false;
      return;
    }
    const platform::TimePoint next = steps.front().first;
    if (armed && armedFor == next) return;
    armed = true;
    armedFor = next;
    const std::uint64_t number = ++arming;
    // No leeway: the step is the latest a key may tick.
    timer.start(platform::mainQueue(), std::max(next - platform::now(), platform::Duration::zero()),
                platform::Duration::zero(),
                platform::bindWeak(this, [number](State& self) { self.onTick(number); }));
  }

  // Under tickMutex. One firing of `entry`, whose tick was due at `due`:
  // the zero test, the value to show, and the next tick.
  void fire(const std::shared_ptr<Entry>& entry, platform::TimePoint due, std::vector<Call>& out) {
    firings.fetch_add(1, std::memory_order_relaxed);
    if (entry->remaining <= 0) {
      // Nothing more to fire for this start; a restart schedules it again.
      out.push_back({entry, entry->generation, 0, nullptr});
      return;
    }
    if (!entry->progress) {
      // A silent countdown longer than one sleep: it sleeps again.
      const std::int64_t ticks = silentSleepTicks(entry->remaining);
      entry->remaining -= static_cast<double>(ticks);
      schedule(entry, due + ticks * kTick);
      return;
    }
    out.push_back({entry, entry->generation, entry->remaining, entry->progress.get()});
    entry->remaining -= 1;
    schedule(entry, due + kTick);
  }

  // On the main queue: fires every key due by now.
  void onTick(std::uint64_t number) {
    std::vector<Call> out;
    {
      std::lock_guard lock(tickMutex);
      if (!armed || number != arming) return;
      wakeups.fetch_add(1, std::memory_order_relaxed);
      armed = false;  // it has fired
      // The due steps are taken first, so a key fired here waits for its
      // next second even when the tick came late.
      const platform::TimePoint now = platform::now();
      std::vector<DueStep> due;
      while (!steps.empty() && steps.front().first <= now) {
        due.push_back(std::move(steps.front()));
        steps.pop_front();
      }
      for (auto& [at, step] : due) fireStep(at, std::move(step), out);
      rearm();
    }
    hand(std::move(out));
  }

  // Under tickMutex. Fires the live slots of a step due at `at`. The keys
  // that show their seconds move on together to the step a second later,
  // in the same slots (no look-up or allocation per key).
  void fireStep(platform::TimePoint at, Step step, std::vector<Call>& out) {
    out.reserve(out.size() + step.live);
    std::size_t kept = 0;
    std::uint64_t fired = 0;
    const platform::TimePoint next = at + kTick;
    // The entries lie apart and a second has passed since the last look at
    // each: their lines are asked for a few keys ahead.
    constexpr std::size_t kAhead = 8;
    const std::size_t count = step.slots.size();
    for (std::size_t i = 0; i < std::min(kAhead, count); ++i)
      __builtin_prefetch(step.slots[i].entry.get(), 1);
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kAhead < count) __builtin_prefetch(step.slots[i + kAhead].entry.get(), 1);
      Slot& slot = step.slots[i];
      Entry& entry = *slot.entry;
      if (!entry.scheduled || entry.slot != slot.number) continue;
      entry.scheduled = false;
      if (entry.remaining <= 0 || !entry.progress) {
        fire(slot.entry, at, out);
        continue;
      }
      ++fired;
      out.push_back({slot.entry, entry.generation, entry.remaining, entry.progress.get()});
      entry.remaining -= 1;
      entry.scheduled = true;
      entry.due = next;
      entry.slot = slot.number = ++slotsMade;
      step.slots[kept++] = std::move(slot);
    }
    firings.fetch_add(fired, std::memory_order_relaxed);
    if (kept == 0) return;
    step.slots.resize(kept);
    step.live = kept;
    Step& joined = stepAt(next);
    if (joined.slots.empty()) {
      joined = std::move(step);
      return;
    }
    // Keys started in this step's second joined it already.
    joined.slots.insert(joined.slots.end(), std::make_move_iterator(step.slots.begin()),
                        std::make_move_iterator(step.slots.end()));
    joined.live += kept;
  }

  // Hands calls to a main-queue turn: the tick's own turn when it runs
  // there, else one queued.
  void hand(std::vector<Call> made) {
    if (made.empty()) return;
    std::function<void(platform::Task)> custom;
    bool here = false;
    {
      std::lock_guard lock(callsMutex);
      if (calls.empty())
        calls.swap(made);
      else
        calls.insert(calls.end(), std::make_move_iterator(made.begin()),
                     std::make_move_iterator(made.end()));
      if (turnRequested) return;
      custom = handOff;
      here = !custom && platform::isMainThread();
      turnRequested = !here;
    }
    if (here) {
      runCalls();
      return;
    }
    platform::Task turn = [self = shared_from_this()] { self->runCalls(); };
    if (custom) {
      custom(std::move(turn));
      return;
    }
    platform::mainQueue()->async(std::move(turn));
  }

  void runCalls() {
    PLATFORM_ASSERT_MAIN_THREAD();
    std::vector<Call> due;
    {
      std::lock_guard lock(callsMutex);
      due.swap(calls);
      turnRequested = false;
    }
    ++turnDepth;
    // The callbacks lie apart, untouched for a second: asked for ahead.
    constexpr std::size_t kAhead = 4;
    for (std::size_t i = 0; i < std::min(kAhead, due.size()); ++i)
      __builtin_prefetch(due[i].progress);
    for (std::size_t i = 0; i < due.size(); ++i) {
      if (i + kAhead < due.size()) __builtin_prefetch(due[i + kAhead].progress);
      const Call& call = due[i];
      if (!call.progress) {
        finishOnMain(call.entry, call.generation);
      } else if (call.entry->generation.load(std::memory_order_acquire) == call.generation) {
        // Replaced after this look at most: retired, still there.
        (*call.progress)(call.remaining);
      }
    }
    if (--turnDepth > 0) return;
    std::vector<std::unique_ptr<const Progress>> ended;
    {
      std::lock_guard lock(tickMutex);
      ended.swap(retired);
    }
  }

  // Under tickMutex. Drops the progress of `entry`, which a turn may be
  // calling.
  void retireProgress(Entry& entry) {
    if (entry.progress) retired.push_back(std::move(entry.progress));
  }

  void finishOnMain(const std::shared_ptr<Entry>& entry, std::uint64_t generation) {
    PLATFORM_ASSERT_MAIN_THREAD();
    // The key leaves the table before finish runs, so finish sees it gone
    // (and may start it again).
    Finish finish;
    bool removed = false;
    queue->syncBarrier([&] {
      const auto found = timers.find(entry->key);
      if (found == timers.end() || found->second != entry) return;
      std::lock_guard lock(tickMutex);
      if (entry->generation != generation) return;
      ++entry->generation;
      finish = std::move(entry->finish);
      retireProgress(*entry);
      unschedule(*entry);
      rearm();
      timers.erase(found);
      removed = true;
    });
    if (removed && finish) finish(entry->key);
  }
};

ZRJHCountdown& ZRJHCountdown::shareInstance() {
  return platform::ApplicationContext::current().service<ZRJHCountdown>();
}

ZRJHCountdown::ZRJHCountdown() : state_(std::make_shared<State>()) {}

ZRJHCountdown::~ZRJHCountdown() {
  // The keys end here, on the caller's (main) queue, where their callbacks'
  // views end; the registry's queue only takes them out of its table.
  std::map<std::string, std::shared_ptr<Entry>> ending;
  decltype(state_->steps) endingSteps;
  state_->queue->syncBarrier([state = state_, &ending, &endingSteps] {
    state->ended = true;
    std::lock_guard lock(state->tickMutex);
    for (auto& [key, entry] : state->timers) {
      ++entry->generation;
      entry->scheduled = false;
    }
    endingSteps.swap(state->steps);
    state->rearm();
    ending.swap(state->timers);
  });
}

void ZRJHCountdown::time(double seconds, Progress timeDown, Finish finish,
                         const std::string& timeKey) {
  if (std::isnan(seconds)) seconds = 0;
  state_->queue->asyncBarrier([state = state_, seconds, progress = std::move(timeDown),
                               finish = std::move(finish), key = timeKey]() mutable {
    if (state->ended) return;
    auto& slot = state->timers[key];
    if (!slot) slot = std::allocate_shared<Entry>(LineAligned<Entry>(), key);
    const std::shared_ptr<Entry> entry = slot;

    std::vector<Call> out;
    {
      std::lock_guard lock(state->tickMutex);
      ++entry->generation;
      entry->remaining = seconds;
      state->retireProgress(*entry);
      if (progress) entry->progress = std::make_unique<const Progress>(std::move(progress));
      // The finish it replaces ends on the main queue, as its views do.
      if (entry->finish) platform::mainQueue()->async([replaced = std::move(entry->finish)] {});
      entry->finish = std::move(finish);
      state->unschedule(*entry);
      // This start's ticks come on the step nearest each whole second from
      // now.
      const platform::TimePoint step = onStep(platform::now());
      if (!entry->progress && seconds > 0) {
        // Nothing shows the seconds in between: it sleeps until the finish.
        const std::int64_t ticks = silentSleepTicks(seconds);
        entry->remaining = seconds - static_cast<double>(ticks);
        state->schedule(entry, step + ticks * kTick);
      } else {
        // The first firing of every start is at once.
        state->fire(entry, step, out);
      }
      state->rearm();
    }
    state->hand(std::move(out));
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
      std::lock_guard lock(state->tickMutex);
      ++found->second->generation;
      state->unschedule(*found->second);
      state->rearm();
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

std::uint64_t ZRJHCountdown::tickWakeups() const {
  return state_->wakeups.load(std::memory_order_relaxed);
}

void ZRJHCountdown::setMainHandOffForTesting(std::function<void(platform::Task)> handOff) {
  std::lock_guard lock(state_->callsMutex);
  state_->handOff = std::move(handOff);
}

}  // namespace gamesdk
