/*
 * Looks a member up with one find and returns a pointer into the caller's object, not a copy.
 */
#include "platform/values/JsonAccess.h"

#include <nlohmann/json.hpp>

namespace platform {

const Json* jsonMember(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

}  // namespace platform
