#ifndef PLATFORM_DISPATCH_FORWARD_H_
#define PLATFORM_DISPATCH_FORWARD_H_
// Forward declarations of the dispatch library's classes, for headers that only
// name them (pointers, references, shared_ptr members). Add a class here
// when a header needs it rather than declaring it again in place.

namespace platform {

class RepeatingTimer;
class SerialQueue;

}  // namespace platform

#endif  // PLATFORM_DISPATCH_FORWARD_H_
