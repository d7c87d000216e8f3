/*
 * Produces the SDK's identifiers, which differ in how long they last and where they are kept. The
 * device identifier is worked out again at each call from a chain of sources, and the keychain
 * item follows the result. The install and keychain identifiers are read from their store and made
 * once if absent, while the app-open one lives in the shared instance under its mutex.
 */
#include "gamesdk/core/ZRJHUUID.h"

#include <optional>

#include "gamesdk/core/ZRJHDeviceInfoUUID.h"
#include "gamesdk/core/ZRJHKeyChain.h"
#include "platform/crypto/Uuid.h"
#include "platform/foundation/ContextSlot.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/UserDefaults.h"

namespace gamesdk {
namespace {

struct FingerprintSourceTag;
using FingerprintSource = platform::ContextSlot<std::function<std::string()>, FingerprintSourceTag>;

// The installed source is asked at each call, so replacing it takes effect on the next device
// identifier.
std::string fingerprint() {
  const auto source = FingerprintSource::get();
  return source ? source() : ZRJHDeviceInfoUUID::createDeviceInfoUUID();
}

bool isUsable(const std::string& value) {
  return !value.empty();
}

// The one-time value under a keychain or defaults key: read it, else make
// and keep a fresh UUID.
std::string keptOrFresh(const std::optional<std::string>& kept,
                        const std::function<void(const std::string&)>& keep) {
  // An empty stored text counts as absent and is replaced by a fresh UUID.
  if (kept && !kept->empty()) return *kept;
  std::string fresh = ZRJHUUID::uuid();
  keep(fresh);
  return fresh;
}

}  // namespace

std::string ZRJHUUID::uuidForDevice() {
  const std::string key(kDeviceKeychainKey);

  // The fingerprint comes before the kept value, so a changed fingerprint changes the identifier
  // and overwrites the item. The result of the write is not looked at: the caller gets the value
  // even when the keychain refuses it.
  if (std::string value = fingerprint(); isUsable(value)) {
    ZRJHKeyChain::setData(value, key);
    return value;
  }
  // Reached only when the fingerprint is empty. A kept all-zero identifier is passed over, since
  // devices without a usable advertising identifier would all share it.
  if (auto kept = ZRJHKeyChain::getDataWithServiceDomain(key);
      kept && isUsable(*kept) && *kept != kZeroIdentifier) {
    return *kept;
  }
  // Without authorisation uuidForIDFA answers the all-zero text, which is not empty and would pass
  // isUsable, hence the second test.
  if (std::string advertising = uuidForIDFA();
      isUsable(advertising) && advertising != kZeroIdentifier) {
    ZRJHKeyChain::setData(advertising, key);
    return advertising;
  }
  if (std::string fresh = uuid(); isUsable(fresh)) {
    ZRJHKeyChain::setData(fresh, key);
    return fresh;
  }
  return {};
}

std::string ZRJHUUID::uuidForDeviceInfo() {
  return ZRJHDeviceInfoUUID::createDeviceInfoUUID();
}

std::string ZRJHUUID::uuidForIDFA() {
  // This host counts as a current system, on which the tracking
  // authorisation decides whether the advertising identifier may be used.
  const auto& device = platform::DeviceInfo::current();
  if (device.trackingAuthorizationStatus() != platform::TrackingAuthorizationStatus::authorized) {
    return std::string(kZeroIdentifier);
  }
  return device.advertisingIdentifier();
}

std::string ZRJHUUID::uuid() {
  return platform::makeUuidV4(platform::LetterCase::Upper);
}

std::string ZRJHUUID::uuidForIDFV() {
  return platform::DeviceInfo::current().identifierForVendor();
}

std::string ZRJHUUID::uuidForInstall() {
  auto& defaults = platform::UserDefaults::standardUserDefaults();
  const std::string key(kInstallDefaultsKey);
  return keptOrFresh(defaults.stringForKey(key),
                     [&](const std::string& fresh) { defaults.setString(fresh, key); });
}

std::string ZRJHUUID::uuidForAppOpen() {
  ZRJHUUID& shared = shareManager();
  std::lock_guard lock(shared.mutex_);
  // Made on first use under the lock, so threads asking together get the same value. Setting an
  // empty text through setAppOpenUUID makes the next call here create a new one.
  if (shared.appOpenUUID_.empty()) shared.appOpenUUID_ = uuid();
  return shared.appOpenUUID_;
}

std::string ZRJHUUID::uuidForKeychain() {
  const std::string key(kServiceDomainKeychainKey);
  return keptOrFresh(ZRJHKeyChain::getDataWithServiceDomain(key),
                     [&](const std::string& fresh) { ZRJHKeyChain::setData(fresh, key); });
}

ZRJHUUID& ZRJHUUID::shareManager() {
  // The constructor is private, so the instance is built by a lambda inside a member function,
  // which may reach it; std::make_shared could not.
  return platform::ApplicationContext::current().service<ZRJHUUID>(
      [] { return std::shared_ptr<ZRJHUUID>(new ZRJHUUID()); });
}

std::string ZRJHUUID::appOpenUUID() const {
  std::lock_guard lock(mutex_);
  return appOpenUUID_;
}

void ZRJHUUID::setAppOpenUUID(std::string value) {
  std::lock_guard lock(mutex_);
  appOpenUUID_ = std::move(value);
}

void ZRJHUUID::setFingerprintSourceForTesting(std::function<std::string()> source) {
  FingerprintSource::set(std::move(source));
}

}  // namespace gamesdk
