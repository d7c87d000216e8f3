#ifndef PLATFORM_FOUNDATION_INTERNAL_BINARYPLISTSCAN_H_
#define PLATFORM_FOUNDATION_INTERNAL_BINARYPLISTSCAN_H_
// Private to platform/foundation. A look at a binary property list's object
// table before libplist reads it: libplist asserts (aborting the process)
// when a dictionary key holds a NUL, so such a list is refused up front.
#include <string_view>

namespace platform::binary_plist {

// True when `bytes` is a binary property list ("bplist00") one of whose
// string objects holds a NUL character. Malformed tables answer false and
// are left to libplist, which refuses them.
bool hasStringWithNul(std::string_view bytes);

}  // namespace platform::binary_plist

#endif  // PLATFORM_FOUNDATION_INTERNAL_BINARYPLISTSCAN_H_
