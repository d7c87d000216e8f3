/*
 * Scans a JSON text once, before parsing, to measure its nesting, its largest object and the size
 * of each container. A stack of open containers holds the running counts, which move into the
 * result as each one closes. JsonBuilder takes the sizes in opening order, so a slot is reserved
 * at the opening bracket.
 */
#include "platform/values/internal/JsonShape.h"

#include <algorithm>

#include "platform/values/JsonText.h"

namespace platform::detail {
namespace {

bool isJsonSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

TextShape shapeOf(std::string_view text) {
  TextShape shape;
  struct Open {
    std::size_t slot = 0;  // in shape.sizes
    std::uint32_t count = 0;
    bool isArray = false;
    bool awaitingValue = false;  // an array after its bracket or a comma
  };
  std::vector<Open> open;
  // A value begins here: an array waiting for one counts it.
  const auto valueBegins = [&] {
    if (!open.empty() && open.back().awaitingValue) {
      ++open.back().count;
      // Cleared so that the later characters of the same value do not count again: "[12,3]" counts
      // 2.
      open.back().awaitingValue = false;
    }
  };
  bool inText = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inText) {
      if (c == '\\') {
        // Skips the escaped character, so \" does not end the text.
        ++i;
      } else if (c == '"') {
        inText = false;
      }
    } else if (c == '"') {
      valueBegins();
      inText = true;
    } else if (c == '[' || c == '{') {
      valueBegins();
      // The slot is remembered because inner containers close first: "[[1],2]" gives sizes 2, 1.
      open.push_back({shape.sizes.size(), 0, c == '[', c == '['});
      shape.sizes.push_back(0);
      shape.deepest = std::max(shape.deepest, static_cast<int>(open.size()));
      if (shape.deepest > kMaxJsonDepth) break;
    } else if (c == ']' || c == '}') {
      if (!open.empty()) {
        // Containers still open when the scan stops keep size 0.
        shape.sizes[open.back().slot] = open.back().count;
        open.pop_back();
      }
    } else if (c == ':') {
      if (!open.empty() && !open.back().isArray) {
        // Objects are counted by their colons, so repeated keys count each time.
        shape.mostMembers = std::max<std::size_t>(shape.mostMembers, ++open.back().count);
        if (shape.mostMembers > kMaxJsonObjectMembers) break;
      }
    } else if (c == ',') {
      if (!open.empty() && open.back().isArray) open.back().awaitingValue = true;
    } else if (c == '\0') {
      shape.hasNul = true;
      break;
    } else if (!isJsonSpace(c)) {
      valueBegins();
    }
  }
  return shape;
}

}  // namespace platform::detail
