#ifndef PLATFORM_VALUES_ERROR_H_
#define PLATFORM_VALUES_ERROR_H_
// The failure a platform edge (JSON, files, HTTP, crypto) answers instead of
// throwing: a code for programs and a message for people and logs.
#include <string>

namespace platform {

struct Error {
  int code = 0;
  std::string message;

  friend bool operator==(const Error&, const Error&) = default;
};

}  // namespace platform

#endif  // PLATFORM_VALUES_ERROR_H_
