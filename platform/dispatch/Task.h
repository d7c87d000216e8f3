#ifndef PLATFORM_DISPATCH_TASK_H_
#define PLATFORM_DISPATCH_TASK_H_
#include <functional>

namespace platform {
using Task = std::function<void()>;
}

#endif  // PLATFORM_DISPATCH_TASK_H_
