#ifndef SHELL_LIB_GLIBMAINQUEUE_H_
#define SHELL_LIB_GLIBMAINQUEUE_H_
// The platform's main queue inside GLib's main loop: queued tasks run in the
// loop's next turn, found before the loop sleeps or woken by the queue's wake
// descriptor when another thread queues them (delayed tasks and timers reach
// the queue that way too, posted by the dispatch clock), so queues, timers,
// GTK and the web engine share the main thread.
#include <functional>

namespace shell {

// Makes the calling thread the main thread and adds the queue to GLib's
// default context. Idempotent.
void attachMainQueueToGLib();
// Removes it again (tasks stay queued).
void detachMainQueueFromGLib();

// While held, the queue's tasks wait (a nested wait must not run them).
class MainQueueHold {
 public:
  MainQueueHold();
  ~MainQueueHold();
  MainQueueHold(const MainQueueHold&) = delete;
  MainQueueHold& operator=(const MainQueueHold&) = delete;
};
bool isMainQueueHeld();

// Iterates GLib's default context until `done` answers true or
// `limitSeconds` of real time pass; answers whether `done` came true.
bool runGLibUntil(const std::function<bool()>& done, double limitSeconds);

}  // namespace shell

#endif  // SHELL_LIB_GLIBMAINQUEUE_H_
