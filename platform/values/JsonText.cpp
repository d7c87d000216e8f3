#include "platform/values/JsonText.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

// The deepest nesting of arrays and objects in `text`, stopping early once
// past `limit`. Brackets inside texts do not count.
int nestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inText = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inText) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inText = false;
      }
    } else if (c == '"') {
      inText = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) break;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

Expected<Json> parseJson(std::string_view text) {
  if (text.size() > kMaxJsonTextBytes)
    return unexpected(kJsonTooLarge,
                      "JSON text of " + std::to_string(text.size()) + " bytes is too large");
  if (nestingDepth(text, kMaxJsonDepth) > kMaxJsonDepth)
    return unexpected(kJsonTooDeep, "JSON text nests deeper than " + std::to_string(kMaxJsonDepth));
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const std::exception& failure) {
    return unexpected(kJsonSyntaxError, failure.what());
  }
}

std::string dumpJson(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform
