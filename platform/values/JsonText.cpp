/*
 * Refuses text by size and shape before building a tree from it. Size is checked first, so shapeOf
 * only sees a bounded length. The sizes it collects then go to the builder, which fills root
 * during one SAX pass.
 */
#include "platform/values/JsonText.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/values/internal/JsonBuilder.h"
#include "platform/values/internal/JsonShape.h"

namespace platform {

Expected<Json> parseJson(std::string_view text) {
  // The limits are inclusive: a text of exactly 67108864 bytes passes.
  if (text.size() > kMaxJsonTextBytes)
    return unexpected(kJsonTooLarge,
                      "JSON text of " + std::to_string(text.size()) + " bytes is too large");
  const detail::TextShape shape = detail::shapeOf(text);
  if (shape.deepest > kMaxJsonDepth)
    return unexpected(kJsonTooDeep, "JSON text nests deeper than " + std::to_string(kMaxJsonDepth));
  if (shape.mostMembers > kMaxJsonObjectMembers)
    return unexpected(kJsonTooManyMembers, "JSON object has more than " +
                                               std::to_string(kMaxJsonObjectMembers) + " members");
  // The parser takes a NUL for the end of the text and would drop what follows.
  if (shape.hasNul) return unexpected(kJsonSyntaxError, "JSON text holds a NUL byte");
  try {
    Json root;
    detail::JsonBuilder builder(root, shape.sizes);
    if (!Json::sax_parse(text.begin(), text.end(), &builder))
      return unexpected(kJsonSyntaxError, builder.error());
    return root;
  } catch (const std::exception& failure) {
    // Anything thrown while building, std::bad_alloc included, is reported under the syntax error
    // code.
    return unexpected(kJsonSyntaxError, failure.what());
  }
}

}  // namespace platform
