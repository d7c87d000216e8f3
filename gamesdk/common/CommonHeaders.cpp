/*
 * Pairs each header name with a pointer to its optional value, then walks the pairs in array order
 * and copies out the ones that are set.
 */
#include "gamesdk/common/CommonHeaders.h"

namespace gamesdk {

HeaderFields commonHeaderFields(const CommonHeaderValues& values) {
  const std::pair<const char*, const std::optional<std::string>*> order[] = {
      {"gameId", &values.gameId},           {"platformId", &values.platformId},
      {"packageName", &values.packageName}, {"osType", &values.osType},
      {"deviceName", &values.deviceName},   {"sdkVersion", &values.sdkVersion},
      {"devicesInfo", &values.devicesInfo},
  };
  HeaderFields fields;
  for (const auto& [name, value] : order) {
    // Tests presence, not content, so an empty string still becomes a header.
    if (value->has_value()) fields.emplace_back(name, **value);
  }
  return fields;
}

}  // namespace gamesdk
