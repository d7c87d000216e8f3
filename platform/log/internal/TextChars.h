/*
 * Sorts single bytes by plain ASCII ranges, whatever the locale, so a byte of a multi-byte UTF-8
 * character belongs to no class, and a number written right against one still counts as standing
 * alone in SecretNumbers.cpp.
 */
#ifndef PLATFORM_LOG_INTERNAL_TEXTCHARS_H_
#define PLATFORM_LOG_INTERNAL_TEXTCHARS_H_
// Private to platform/log: the character classes the redaction reads by.
#include <cstddef>
#include <string_view>

namespace platform::log::detail {

inline bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
inline bool isUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
inline bool isLower(char c) {
  return c >= 'a' && c <= 'z';
}
inline bool isAlnum(char c) {
  return isDigit(c) || isUpper(c) || isLower(c);
}
inline bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
inline char toLower(char c) {
  return isUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace platform::log::detail

#endif  // PLATFORM_LOG_INTERNAL_TEXTCHARS_H_
