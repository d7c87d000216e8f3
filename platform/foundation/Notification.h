#pragma once
// What a notification observer receives. Reading userInfo needs the full
// JSON type, so this header is included only where a notification is read.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/values/Json.h"

namespace platform {

struct Notification {
  std::string name;
  // A JSON object, or null when the poster gave none.
  Json userInfo;
  // The sender given to post, or nullptr; compared, never dereferenced here.
  const void* object = nullptr;
};

}  // namespace platform
