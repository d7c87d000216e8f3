#ifndef APP_LAUNCHHOLD_H_
#define APP_LAUNCHHOLD_H_
// How launch holds the main thread after the core's launch (AppDelegate).
// By default the thread sleeps. A host with start-up work of its own for the
// main thread (the desktop opens its window and starts its web engine)
// installs a hold that does that work within the time and waits out the
// rest, running none of the app's main-queue tasks, timers or input
// meanwhile: to the app the thread is blocked either way.
//
//   app::setLaunchHold([](double seconds) { openWindow(); waitOut(seconds); });
#include <functional>

namespace app {

// Takes the main thread for `seconds` of real time.
using LaunchHold = std::function<void(double seconds)>;

// Installs the host's hold for this application context; empty: sleep.
void setLaunchHold(LaunchHold hold);

// Holds the main thread `seconds` with the installed hold, else sleeps
// (platform::sleepOnMainThread, which the manual clock counts in tests).
void holdMainThreadForLaunch(double seconds);

}  // namespace app

#endif  // APP_LAUNCHHOLD_H_
