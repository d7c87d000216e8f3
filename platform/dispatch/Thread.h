#ifndef PLATFORM_DISPATCH_THREAD_H_
#define PLATFORM_DISPATCH_THREAD_H_
// How the project starts a thread: named (ThreadName.h) and with an
// alternate signal stack (SignalStack.h) before `body` runs, so a stack
// overflow on it still leaves a crash record. The caller joins or detaches
// the thread as a std::thread.
//
//   worker_ = startThread("http", [core] { core->run(); });
#include <functional>
#include <string>
#include <thread>

namespace platform {

std::thread startThread(std::string name, std::function<void()> body);

}  // namespace platform

#endif  // PLATFORM_DISPATCH_THREAD_H_
