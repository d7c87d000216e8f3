#ifndef PLATFORM_LOG_INTERNAL_SECRETNUMBERS_H_
#define PLATFORM_LOG_INTERNAL_SECRETNUMBERS_H_
// Private to platform/log: the numbers that are hidden wherever they stand
// in a logged text (see RedactSecrets.h), each replaced by "***".
#include <string>

namespace platform::log::detail {

std::string maskSecretNumbers(std::string text);

}  // namespace platform::log::detail

#endif  // PLATFORM_LOG_INTERNAL_SECRETNUMBERS_H_
