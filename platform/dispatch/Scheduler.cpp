/*
 * Keeps delayed tasks until they are due and hands them over without running them itself. Tasks
 * for the main queue on the real clock go to mainEntries, which takeMainDueBy empties for the main
 * loop; the rest go to entries, posted by the timer thread on the real clock and by fireOneDueBy
 * when it is called. One mutex guards both maps and the id index, and tasks are posted to their
 * queues after it is released. The second half counts background tasks and open requests under a
 * lock of its own, and records per thread which queue is running.
 */
#include "platform/dispatch/internal/Scheduler.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/Thread.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::detail {

namespace {
struct Entry {
  QueueRef queue;
  Task task;
};
// Ordered by due time, then by the order of scheduling.
using Key = std::pair<TimePoint, uint64_t>;
}  // namespace

struct Scheduler::State {
  mutable std::mutex mutex;
  std::condition_variable changed;
  // What the timer thread posts (everything under a manual clock).
  std::map<Key, Entry> entries;
  // The main queue's entries on the real clock: the main loop takes them.
  std::map<Key, Task> mainEntries;
  // Lets cancel rebuild a task's key from its id alone; an id leaves here when its task is handed
  // over, cancelled or cleared.
  std::map<uint64_t, TimePoint> dueById;
  uint64_t nextId = 1;

  std::optional<std::pair<Key, Entry>> popDueBy(TimePoint t) {
    if (entries.empty() || entries.begin()->first.first > t) return std::nullopt;
    auto node = entries.extract(entries.begin());
    dueById.erase(node.key().second);
    return std::make_pair(node.key(), std::move(node.mapped()));
  }

  // Real clock only: post each entry to its queue when it falls due.
  void run() {
    std::unique_lock lock(mutex);
    for (;;) {
      if (clock().isManual() || entries.empty()) {
        // No deadline to wait for: a new earliest entry, a clear or a change of clock notifies.
        changed.wait(lock);
        continue;
      }
      TimePoint due = entries.begin()->first.first;
      if (due > clock().now()) {
        // Cancelling the earliest entry sends no notice: the thread wakes at the old time and
        // waits again for the new front.
        changed.wait_until(lock, due);
        continue;
      }
      auto fired = popDueBy(clock().now());
      lock.unlock();
      if (fired) fired->second.queue->async(std::move(fired->second.task));
      fired.reset();
      lock.lock();
    }
  }
};

Scheduler& Scheduler::instance() {
  static Scheduler* scheduler = new Scheduler();
  return *scheduler;
}

Scheduler::Scheduler() : state_(new State) {
  startThread("timers", [state = state_] { state->run(); }).detach();
}

uint64_t Scheduler::schedule(TimePoint due, QueueRef queue, Task task) {
  const auto main = mainQueue();
  uint64_t id = 0;
  bool earliestOfMain = false;
  {
    std::lock_guard lock(state_->mutex);
    id = state_->nextId++;
    state_->dueById.emplace(id, due);
    if (queue == main && !clock().isManual()) {
      earliestOfMain =
          state_->mainEntries.empty() || Key{due, id} < state_->mainEntries.begin()->first;
      state_->mainEntries.emplace(Key{due, id}, std::move(task));
    } else {
      // A tie is no new earliest: with (50, 3) in front, a task due at 50 with id 8 sorts behind
      // it and needs no wake.
      bool earliest = state_->entries.empty() || Key{due, id} < state_->entries.begin()->first;
      state_->entries.emplace(Key{due, id}, Entry{std::move(queue), std::move(task)});
      if (earliest) state_->changed.notify_all();
    }
  }
  // Outside the lock: the main queue asks the scheduler under its own.
  if (earliestOfMain) main->delayedTasksChanged();
  return id;
}

void Scheduler::cancel(uint64_t id) {
  std::optional<Entry> dropped;
  Task droppedMain;
  bool earliestOfMain = false;
  {
    std::lock_guard lock(state_->mutex);
    auto it = state_->dueById.find(id);
    // Already handed over, cancelled or cleared: nothing to take back.
    if (it == state_->dueById.end()) return;
    const Key key{it->second, id};
    state_->dueById.erase(it);
    if (auto node = state_->entries.extract(key)) {
      dropped = std::move(node.mapped());
    } else {
      auto& main = state_->mainEntries;
      // Must be read before the extract, which changes what begin() is.
      earliestOfMain = !main.empty() && main.begin()->first == key;
      if (auto mainNode = main.extract(key)) droppedMain = std::move(mainNode.mapped());
    }
  }
  // The main loop need not wake for it.
  if (earliestOfMain) mainQueue()->delayedTasksChanged();
  // The task's captures are destroyed here, outside the lock.
}

void Scheduler::clear() {
  std::map<Key, Entry> dropped;
  std::map<Key, Task> droppedMain;
  {
    std::lock_guard lock(state_->mutex);
    dropped.swap(state_->entries);
    droppedMain.swap(state_->mainEntries);
    // nextId goes on from where it was, so an id from before the clear cannot cancel a later task.
    state_->dueById.clear();
    state_->changed.notify_all();
  }
}

void setProcessClock(Clock* clock);  // Clock.cpp

void Scheduler::installClock(Clock* clock) {
  // The timer thread reads the clock under this mutex, so it sees the change between two looks,
  // and the notice makes it choose its wait anew.
  std::lock_guard lock(state_->mutex);
  setProcessClock(clock);
  state_->changed.notify_all();
}

std::optional<TimePoint> Scheduler::nextDue() const {
  std::lock_guard lock(state_->mutex);
  if (state_->entries.empty()) return std::nullopt;
  return state_->entries.begin()->first.first;
}

// Posts at most one task, the earliest, so the caller can let it take effect before asking for the
// next.
bool Scheduler::fireOneDueBy(TimePoint t) {
  std::unique_lock lock(state_->mutex);
  auto fired = state_->popDueBy(t);
  lock.unlock();
  if (!fired) return false;
  fired->second.queue->async(std::move(fired->second.task));
  return true;
}

std::optional<TimePoint> Scheduler::nextMainDue() const {
  std::lock_guard lock(state_->mutex);
  if (state_->mainEntries.empty()) return std::nullopt;
  return state_->mainEntries.begin()->first.first;
}

void Scheduler::takeMainDueBy(TimePoint t, std::deque<Task>& into) {
  std::lock_guard lock(state_->mutex);
  auto& entries = state_->mainEntries;
  while (!entries.empty() && entries.begin()->first.first <= t) {
    auto node = entries.extract(entries.begin());
    // From here on cancel no longer finds the task, even if it has not run yet.
    state_->dueById.erase(node.key().second);
    into.push_back(std::move(node.mapped()));
  }
}

// --- background work accounting -------------------------------------------

namespace {
// Never destroyed: pool threads may still finish tasks while the process exits.
struct BackgroundCount {
  std::mutex mutex;
  std::condition_variable idle;
  int64_t tasks = 0;
  int64_t requests = 0;
};

BackgroundCount& background() {
  static auto* count = new BackgroundCount();
  return *count;
}

thread_local const Queue* tCurrentQueue = nullptr;
}  // namespace

void backgroundTaskQueued() {
  auto& b = background();
  std::lock_guard lock(b.mutex);
  ++b.tasks;
}

void backgroundTaskFinished() {
  auto& b = background();
  std::lock_guard lock(b.mutex);
  if (--b.tasks == 0) b.idle.notify_all();
}

void waitForBackgroundIdle() {
  auto& b = background();
  std::unique_lock lock(b.mutex);
  b.idle.wait(lock, [&] { return b.tasks == 0; });
}

bool backgroundIdle() {
  auto& b = background();
  std::lock_guard lock(b.mutex);
  return b.tasks == 0;
}

void requestSent() {
  auto& b = background();
  std::lock_guard lock(b.mutex);
  ++b.requests;
}

void requestAnswered() {
  auto& b = background();
  std::lock_guard lock(b.mutex);
  --b.requests;
}

bool nothingInFlight() {
  auto& b = background();
  std::lock_guard lock(b.mutex);
  // Read under one lock: a task that sends a request before it finishes leaves no moment at which
  // both are zero.
  return b.tasks == 0 && b.requests == 0;
}

const Queue* currentQueue() {
  return tCurrentQueue;
}

CurrentQueueScope::CurrentQueueScope(const Queue* queue) : previous_(tCurrentQueue) {
  tCurrentQueue = queue;
}

CurrentQueueScope::~CurrentQueueScope() {
  // Scopes nest, so the end of an inner one puts back the outer queue, not null.
  tCurrentQueue = previous_;
}

}  // namespace platform::detail
