/*
 * Looks a key up once and reads what was found as an integer, a raw value or a text, with a
 * default in place of a missing key.
 */
#include "channel/api/ReplyReading.h"

#include <nlohmann/json.hpp>

#include "platform/values/JsonAccess.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace channel::reply {

std::int64_t status(const platform::Json& reply, std::string_view key) {
  const platform::Json* found = platform::jsonMember(reply, key);
  return found ? platform::integerValue(*found) : 0;
}

platform::Json value(const platform::Json& reply, std::string_view key) {
  const platform::Json* found = platform::jsonMember(reply, key);
  // A missing key and a stored JSON null look the same to the caller.
  return found ? *found : platform::Json();
}

std::optional<std::string> text(const platform::Json& reply, std::string_view key) {
  const platform::Json* found = platform::jsonMember(reply, key);
  // JSON null is tested apart so that it counts as absent and is not turned into a text.
  if (!found || found->is_null()) return std::nullopt;
  return platform::textOf(*found);
}

}  // namespace channel::reply
