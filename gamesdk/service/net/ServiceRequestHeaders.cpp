/*
 * Gathers the common header values for a service request from the operations facade, the shared
 * data helpers, the main bundle and two constants.
 */
#include "gamesdk/service/net/ServiceRequestHeaders.h"

#include <nlohmann/json.hpp>

#include "gamesdk/common/DataFormatHelpers.h"
#include "gamesdk/common/RequestConventions.h"
#include "gamesdk/common/ZRPropsSDK.h"
#include "platform/foundation/Bundle.h"

namespace gamesdk {
namespace {

// The main bundle's identifier; nothing when its Info.plist has none.
std::optional<std::string> bundleIdentifier() {
  const platform::Json value =
      platform::Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleIdentifier");
  // A missing or non-text entry yields nothing rather than an empty identifier.
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

}  // namespace

// Nothing is cached here, so a value that the facade receives later shows up in the next call's
// result.
CommonHeaderValues ServiceRequestHeaders::current() {
  const ZRPropsSDK& facade = ZRPropsSDK::sharedInstance();
  CommonHeaderValues values;
  values.gameId = DataFormatHelpers::ZRJHGetGameID();
  values.platformId = facade.platformId();
  values.packageName = bundleIdentifier();
  values.osType = std::string(kOsType);
  values.deviceName = DataFormatHelpers::getCurrentDeviceModel();
  values.sdkVersion = std::string(kSdkVersion);
  values.devicesInfo = facade.devicesInfo();
  return values;
}

}  // namespace gamesdk
