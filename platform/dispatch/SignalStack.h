#ifndef PLATFORM_DISPATCH_SIGNALSTACK_H_
#define PLATFORM_DISPATCH_SIGNALSTACK_H_
// An alternate signal stack for the calling thread, so that a fault
// handler asking for one (SA_ONSTACK) still runs when the thread's own
// stack is used up: without it a stack overflow dies before its handler
// runs and leaves no crash record.
//
// The stack is mapped with a guard page below it, kept for the life of the
// thread and unmapped when the thread ends (after it is switched off). A
// thread that already has one (a sanitizer's runtime gives each thread its
// own) keeps it. Every thread the project starts gets one (Thread.h); the
// thread that arms the fault recorder gets one then.
#include <cstddef>

namespace platform {

// Room for the fault recorder's handler (an unwinder walking the stack,
// the record's writes) and the handler it hands the signal on to.
inline constexpr std::size_t kSignalStackBytes = 64 * 1024;

// Idempotent; false when the stack could not be made (no memory), in which
// case the thread runs on without one.
bool ensureSignalStack();

}  // namespace platform

#endif  // PLATFORM_DISPATCH_SIGNALSTACK_H_
