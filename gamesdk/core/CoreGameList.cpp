/*
 * Reads one setting as text; a list that cannot be loaded gives the text of null, the same answer
 * as a missing key.
 */
#include "gamesdk/core/CoreGameList.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Bundle.h"
#include "platform/values/JsonAccess.h"
#include "platform/values/TextOf.h"

namespace gamesdk {

std::string CoreGameList::text(std::string_view key) {
  const auto list = platform::Bundle::mainBundle().propertyListResource("ZRJHPLIST");
  if (!list.has_value()) return platform::textOf(nullptr);
  return platform::textOf(platform::jsonMember(*list, key));
}

}  // namespace gamesdk
