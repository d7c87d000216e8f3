#ifndef PLATFORM_NET_FORWARD_H_
#define PLATFORM_NET_FORWARD_H_
// Forward declarations of the network library's classes, for headers that only
// name them (pointers, references, shared_ptr members). Add a class here
// when a header needs it rather than declaring it again in place.

namespace platform {

class HttpClient;

}  // namespace platform

#endif  // PLATFORM_NET_FORWARD_H_
