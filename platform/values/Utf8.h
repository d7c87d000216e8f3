#ifndef PLATFORM_VALUES_UTF8_H_
#define PLATFORM_VALUES_UTF8_H_
// Writing a code point as UTF-8 (one to four bytes).
#include <string>

namespace platform {

void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace platform

#endif  // PLATFORM_VALUES_UTF8_H_
