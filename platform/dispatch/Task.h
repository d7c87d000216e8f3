#pragma once
#include <functional>

namespace platform {
using Task = std::function<void()>;
}
