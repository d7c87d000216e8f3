#ifndef DEVSERVER_LIB_TEXTMATCH_H_
#define DEVSERVER_LIB_TEXTMATCH_H_

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace devserver {

// Header names and content types compare without regard to ASCII case.
inline bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

// A route's path matches exactly, or by prefix when it ends in "*".
inline bool pathMatches(std::string_view pattern, std::string_view path) {
  if (!pattern.empty() && pattern.back() == '*') {
    pattern.remove_suffix(1);
    return path.starts_with(pattern);
  }
  return pattern == path;
}

}  // namespace devserver

#endif  // DEVSERVER_LIB_TEXTMATCH_H_
