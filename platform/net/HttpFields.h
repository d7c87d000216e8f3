#ifndef PLATFORM_NET_HTTPFIELDS_H_
#define PLATFORM_NET_HTTPFIELDS_H_
// Ordered name/value pairs: headers, query parameters and form fields keep the
// order the caller gave them, and a name may repeat.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

using HttpFields = std::vector<std::pair<std::string, std::string>>;

// The first value of `name`; header names compare without case.
std::optional<std::string> fieldValue(const HttpFields& fields, std::string_view name);
std::optional<std::string> headerValue(const HttpFields& headers, std::string_view name);

}  // namespace platform

#endif  // PLATFORM_NET_HTTPFIELDS_H_
