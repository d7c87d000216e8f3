#ifndef GAMESDK_SERVICE_COUNTDOWN_ZRJHCOUNTDOWN_H_
#define GAMESDK_SERVICE_COUNTDOWN_ZRJHCOUNTDOWN_H_
// The operations service's named one-second countdowns: the pop-up timers
// and online-report loop of the boot index, the auto-close of pop-ups and
// the countdowns that activity cells show.
//
//   ZRJHCountdown::shareInstance().time(
//       5, [weak](double left) { ... "%d秒后关闭" ... },
//       [weak](const std::string& key) { ... close ... }, "LimitTimePopClose");
//
// A start with N seconds calls progress(N) at once, progress(N - 1) a second
// later and so on while the value is above 0, then finish(key) once it has
// reached 0 or less: 3 gives 3, 2, 1 at 0, 1 and 2 s and finish at 3 s; 0 or
// less gives finish at once. Both callbacks run on the main queue, one after
// the other in firing order. Starting a key that runs restarts it from the
// new value at once and drops the earlier callbacks uncalled; the key keeps
// its one entry.
//
// The countdowns share one tick: one one-shot timer on the main queue, armed
// for the earliest 20 ms step where some key is due. There it fires every key
// due and runs their calls in that same turn, then arms itself for the next
// such step; the main loop waits for it itself, so a tick wakes one thread
// once and no other. A start's later ticks and its finish come at the step
// nearest each whole second from the start (at most 10 ms early or late),
// so countdowns started within the same 20 ms tick together, and any number
// of countdowns wake the process at most fifty times a second, only at steps
// where some key is due. The value is tested and decremented where the
// tick fires, so a late main queue never repeats a value. A countdown without
// a progress callback shows nothing in between: it waits on the tick until
// its finish is due.
// Changes of the key table are barrier tasks of the registry's concurrent queue
// "com.ZRJHCountdown.queue"; lookups are shared tasks on it.
//
// A call handed to the main queue belongs to the start that made it: when
// the key has been cancelled or restarted by the time the main queue runs
// it, it is dropped. So a cancelled countdown never finishes, and the finish
// of a replaced one never removes or stops its successor.
//
// Every operation may be called from any thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dispatch/Task.h"

namespace gamesdk {

class ZRJHCountdown {
 public:
  using Progress = std::function<void(double remaining)>;
  using Finish = std::function<void(const std::string& key)>;
  using Existence = std::function<void(bool exists)>;

  // The application context's registry, made at first use.
  static ZRJHCountdown& shareInstance();

  ZRJHCountdown();
  // Stops every countdown; calls already handed to the main queue are dropped.
  ~ZRJHCountdown();
  ZRJHCountdown(const ZRJHCountdown&) = delete;
  ZRJHCountdown& operator=(const ZRJHCountdown&) = delete;

  // Starts or restarts the countdown of `timeKey` from `seconds` (a value
  // that is not a number counts as 0). An empty callback is skipped.
  void time(double seconds, Progress timeDown, Finish finish, const std::string& timeKey);
  // The same operation under its second name.
  void countdown(double seconds, Progress progress, Finish finish, const std::string& timeKey);

  // Stops the countdown of `key` if it runs; its finish is not called.
  void cancelTimer(const std::string& key);

  // Answers whether `key` runs. The completion runs on the registry's queue,
  // not the main queue; it must not wait for the main queue.
  void checkExistTimer(const std::string& key, Existence completion) const;

  // The keys of the running countdowns, sorted: a snapshot for callers that
  // cancel a selection of them. Do not call from a completion of
  // checkExistTimer.
  std::vector<std::string> timerDictionary() const;

  // "hh:mm:ss" of the whole seconds (hours in full once above 99);
  // "00:00:00" for a negative value.
  static std::string createTimeStingWithTime(double seconds);
  // "mm:ss", the minutes not capped at 59; "00:00" for a negative value.
  static std::string createMMSS(double seconds);

  // How many times a key has fired (a start's firing at once included):
  // benchmarks check that nothing fires between ticks.
  std::uint64_t firings() const;
  // How many times the shared tick has woken.
  std::uint64_t tickWakeups() const;

  // Where the main-queue turns that run the progress and finish calls are
  // handed; one turn runs every call made before it starts. By default the
  // tick runs its calls in its own turn, and a start's first call is queued
  // on the main queue. It is called on the thread that fired and may
  // start or cancel countdowns. Tests hold turns with it to act between a firing
  // and its turn; an empty function restores the default.
  void setMainHandOffForTesting(std::function<void(platform::Task)> handOff);

 private:
  struct Entry;
  struct Call;
  struct State;

  std::shared_ptr<State> state_;
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_COUNTDOWN_ZRJHCOUNTDOWN_H_
