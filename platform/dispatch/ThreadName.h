#ifndef PLATFORM_DISPATCH_THREADNAME_H_
#define PLATFORM_DISPATCH_THREADNAME_H_
// Names the calling thread as the system shows it (top, /proc, a debugger),
// so that a profile of the process tells its threads apart. The kernel keeps
// 15 bytes of a name; a longer one is cut there.
#include <string_view>

namespace platform {

void nameCurrentThread(std::string_view name);

}  // namespace platform

#endif  // PLATFORM_DISPATCH_THREADNAME_H_
