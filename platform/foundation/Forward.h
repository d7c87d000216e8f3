#ifndef PLATFORM_FOUNDATION_FORWARD_H_
#define PLATFORM_FOUNDATION_FORWARD_H_
// Forward declarations of the foundation library's classes, for headers that only
// name them (pointers, references, shared_ptr members). Add a class here
// when a header needs it rather than declaring it again in place.

namespace platform {

class Bundle;
struct FatalFaultRecord;
struct Notification;
class Settings;

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_FORWARD_H_
