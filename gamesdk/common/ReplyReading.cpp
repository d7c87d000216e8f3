/*
 * Parses a reply body and picks out its message when the code is 400.
 */
#include "gamesdk/common/ReplyReading.h"

#include <nlohmann/json.hpp>

#include "platform/values/JsonText.h"
#include "platform/values/TextOf.h"

namespace gamesdk {

platform::Json parseReplyBody(std::string_view body) {
  auto parsed = platform::parseJson(body);
  // nullptr becomes a JSON null, so callers always get a value they can inspect.
  if (!parsed.has_value()) return nullptr;
  return std::move(parsed).value();
}

std::optional<std::string> badRequestMessage(const platform::Json& reply) {
  if (platform::textOfKey(reply, "code") != "400") return std::nullopt;
  return platform::textOfKey(reply, "msg");
}

}  // namespace gamesdk
