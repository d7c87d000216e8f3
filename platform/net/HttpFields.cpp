/*
 * Looks up the first matching name by a linear scan, exactly in fieldValue and without ASCII case
 * in headerValue.
 */
#include "platform/net/HttpFields.h"

#include <algorithm>
#include <cctype>

namespace platform {

std::optional<std::string> fieldValue(const HttpFields& fields, std::string_view name) {
  for (const auto& [key, value] : fields) {
    if (key == name) return value;
  }
  return std::nullopt;
}

std::optional<std::string> headerValue(const HttpFields& headers, std::string_view name) {
  for (const auto& [key, value] : headers) {
    // The sizes are compared first because this form of std::equal would otherwise read past a
    // shorter `name`.
    if (key.size() == name.size() &&
        std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
          // std::tolower is undefined for negative char values, hence the casts.
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        })) {
      return value;
    }
  }
  return std::nullopt;
}

}  // namespace platform
