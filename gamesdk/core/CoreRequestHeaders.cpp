/*
 * Gathers the common header values for one request by asking each source at the time of the call,
 * so a platform id source installed later shows in the next request. That source is a replaceable
 * function kept in a ContextSlot; with none installed the platform id stays unset.
 */
#include "gamesdk/core/CoreRequestHeaders.h"

#include <nlohmann/json.hpp>

#include "gamesdk/common/RequestConventions.h"
#include "gamesdk/core/ZRJHDaxDataFormat.h"
#include "gamesdk/core/ZRJHUUID.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ContextSlot.h"

namespace gamesdk {
namespace {

struct PlatformIdSourceTag;
using PlatformIdSource =
    platform::ContextSlot<std::function<std::optional<std::string>()>, PlatformIdSourceTag>;

std::optional<std::string> platformId() {
  // The slot is read once, so the function tested is also the one called.
  const auto source = PlatformIdSource::get();
  return source ? source() : std::nullopt;
}

// The main bundle's identifier; nothing when its Info.plist has none.
std::optional<std::string> bundleIdentifier() {
  const platform::Json value =
      platform::Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleIdentifier");
  // A missing or non-text entry leaves the package name unset rather than empty.
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

}  // namespace

CommonHeaderValues CoreRequestHeaders::current() {
  CommonHeaderValues values;
  values.gameId = ZRJHDaxDataFormat::ZRJHGetGameID();
  values.platformId = platformId();
  values.packageName = bundleIdentifier();
  values.osType = std::string(kOsType);
  values.deviceName = ZRJHDaxDataFormat::getCurrentDeviceModel();
  values.sdkVersion = std::string(kSdkVersion);
  values.devicesInfo = ZRJHUUID::uuidForDevice();
  return values;
}

void CoreRequestHeaders::setPlatformIdSource(std::function<std::optional<std::string>()> source) {
  PlatformIdSource::set(std::move(source));
}

}  // namespace gamesdk
