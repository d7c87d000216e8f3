#ifndef SHELL_LIB_LAUNCHTRACE_H_
#define SHELL_LIB_LAUNCHTRACE_H_
// The steps of gamehost's start in the log, at Debug (gamehost --log-level
// debug), each with the time since the process started, so a slow start
// shows where its time went:
//
//   launch: +412 ms GTK ready
#include <string_view>

namespace shell {

// Logs `step` with the milliseconds since the process started.
void traceLaunch(std::string_view step);

// Milliseconds since the process started (the kernel's start time, to its
// tick of 10 ms); -1 when it cannot be read.
double millisecondsSinceProcessStart();

}  // namespace shell

#endif  // SHELL_LIB_LAUNCHTRACE_H_
