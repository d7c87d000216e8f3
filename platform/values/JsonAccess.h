#ifndef PLATFORM_VALUES_JSONACCESS_H_
#define PLATFORM_VALUES_JSONACCESS_H_
// Safe reading of one member of a JSON object.
#include <string_view>

#include "platform/values/Json.h"

namespace platform {

// The value under `key`, or nullptr when `object` is not an object or has no
// such key. A JSON null member is returned (as a pointer to null).
const Json* jsonMember(const Json& object, std::string_view key);

}  // namespace platform

#endif  // PLATFORM_VALUES_JSONACCESS_H_
