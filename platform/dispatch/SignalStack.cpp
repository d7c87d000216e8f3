#include "platform/dispatch/SignalStack.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {
namespace {

std::size_t pageSize() {
  const long page = ::sysconf(_SC_PAGESIZE);
  return page > 0 ? static_cast<std::size_t>(page) : 4096;
}

// The calling thread's stack: made once, switched off and unmapped when
// the thread's thread-locals end.
class ThreadSignalStack {
 public:
  bool ensure() {
    if (mapping_ != nullptr) return true;
    // One made by someone else (a sanitizer's runtime, which also frees it
    // when the thread ends) stays: replacing it could have it free ours.
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return true;
    const std::size_t guard = pageSize();
    const std::size_t bytes = guard + kSignalStackBytes;
    void* mapping = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED) return false;
    // A handler that overruns its stack meets the guard page, not a neighbour.
    ::mprotect(mapping, guard, PROT_NONE);
    stack_t stack{};
    stack.ss_sp = static_cast<char*>(mapping) + guard;
    stack.ss_size = kSignalStackBytes;
    if (::sigaltstack(&stack, nullptr) != 0) {
      ::munmap(mapping, bytes);
      return false;
    }
    mapping_ = mapping;
    bytes_ = bytes;
    return true;
  }

  ~ThreadSignalStack() {
    if (mapping_ == nullptr) return;
    stack_t current{};
    const bool ours = ::sigaltstack(nullptr, &current) == 0 &&
                      current.ss_sp == static_cast<char*>(mapping_) + (bytes_ - kSignalStackBytes);
    if (ours) {
      stack_t off{};
      off.ss_flags = SS_DISABLE;
      if (::sigaltstack(&off, nullptr) != 0) return;  // in use: never unmapped under a handler
    }
    ::munmap(mapping_, bytes_);
  }

 private:
  void* mapping_ = nullptr;
  std::size_t bytes_ = 0;
};

}  // namespace

bool ensureSignalStack() {
  thread_local ThreadSignalStack stack;
  return stack.ensure();
}

}  // namespace platform
