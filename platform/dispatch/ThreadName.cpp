#include "platform/dispatch/ThreadName.h"

#include <pthread.h>

#include <algorithm>
#include <string>

namespace platform {

void nameCurrentThread(std::string_view name) {
  constexpr size_t kLongestName = 15;  // the kernel's limit, without the NUL
  const std::string kept(name.substr(0, std::min(name.size(), kLongestName)));
  // A failure leaves the inherited name: only profiles read it.
  ::pthread_setname_np(::pthread_self(), kept.c_str());
}

}  // namespace platform
