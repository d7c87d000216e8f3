/*
 * Pulls fields out of a server reply as text, going through replyData for the nested values, and
 * gives empty text for absent or null ones; the reply's code alone keeps the form textOf gives it.
 */
#include "gamesdk/core/CoreReplyReading.h"

#include <nlohmann/json.hpp>

#include "platform/values/JsonAccess.h"
#include "platform/values/TextOf.h"

namespace gamesdk {

std::string replyCode(const platform::Json& reply) {
  return platform::textOfKey(reply, "code");
}

bool replySucceeded(const platform::Json& reply) {
  return replyCode(reply) == "200";
}

std::string presentText(const platform::Json& object, std::string_view key) {
  const platform::Json* value = platform::jsonMember(object, key);
  // The null test must come before textOf, which would turn a JSON null into "(null)".
  if (value == nullptr || value->is_null()) return {};
  return platform::textOf(*value);
}

const platform::Json* replyData(const platform::Json& reply) {
  return platform::jsonMember(reply, "data");
}

std::string dataText(const platform::Json& reply, std::string_view key) {
  const platform::Json* data = replyData(reply);
  return data ? presentText(*data, key) : std::string();
}

}  // namespace gamesdk
