#ifndef GAMESDK_COMMON_COMMONHEADERS_H_
#define GAMESDK_COMMON_COMMONHEADERS_H_
// The seven headers on every GET and form POST of the game SDK's two HTTP
// clients (encrypted posts carry none of them). Each client fills the values
// from its own sources; a value that is absent leaves its header out, an
// empty one is sent empty.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gamesdk {

struct CommonHeaderValues {
  std::optional<std::string> gameId;
  std::optional<std::string> platformId;
  std::optional<std::string> packageName;
  std::optional<std::string> osType;
  std::optional<std::string> deviceName;
  std::optional<std::string> sdkVersion;
  std::optional<std::string> devicesInfo;
};

using HeaderFields = std::vector<std::pair<std::string, std::string>>;

// The headers in their fixed order: gameId, platformId, packageName, osType,
// deviceName, sdkVersion, devicesInfo.
HeaderFields commonHeaderFields(const CommonHeaderValues& values);

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_COMMONHEADERS_H_
