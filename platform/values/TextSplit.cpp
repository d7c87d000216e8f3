/*
 * Cuts a text into owned copies of the parts between separators.
 */
#include "platform/values/TextSplit.h"

namespace platform {

std::vector<std::string> splitText(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t found = text.find(separator, start);
    parts.emplace_back(text.substr(
        start, found == std::string_view::npos ? std::string_view::npos : found - start));
    if (found == std::string_view::npos) return parts;
    // May equal text.size() after a trailing separator; find then fails and substr yields the
    // final empty part.
    start = found + 1;
  }
}

}  // namespace platform
