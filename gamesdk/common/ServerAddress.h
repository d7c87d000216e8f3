#ifndef GAMESDK_COMMON_SERVERADDRESS_H_
#define GAMESDK_COMMON_SERVERADDRESS_H_
// Addresses of the maker's servers: the deployment's base address (from
// Settings.plist) followed by a request's path. Path values that come from
// data (a game id, a type) are encoded by the caller as path segments
// (platform::encodePathSegment) before they are put in the path.
#include <string>
#include <string_view>

namespace gamesdk {

// SDKServerBaseURL + path ("/init"); the path alone when the setting is missing.
std::string sdkServerUrl(std::string_view path);
// OperationsServerBaseURL + path ("/notice/index").
std::string operationsServerUrl(std::string_view path);

// `base` and `path` joined by exactly one "/".
std::string joinUrl(std::string_view base, std::string_view path);

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_SERVERADDRESS_H_
