#ifndef GAMESDK_CORE_ZRJHUUID_H_
#define GAMESDK_CORE_ZRJHUUID_H_
// The device identifier sent as the "devicesInfo" header and handed to the
// operations service: the device fingerprint, else the value kept in the
// keychain, else the advertising identifier when tracking is authorised,
// else a random UUID. The value found is kept in the keychain item
// "ZRJHUUID-KeyChain-Device-Idfa" (rewritten only when it changed).
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace gamesdk {

class ZRJHUUID {
 public:
  static constexpr std::string_view kDeviceKeychainKey = "ZRJHUUID-KeyChain-Device-Idfa";
  static constexpr std::string_view kServiceDomainKeychainKey = "ZRJHUUID-KeyChain-ServiceDomain";
  static constexpr std::string_view kInstallDefaultsKey = "ZRJHUUID-Install";
  // The advertising identifier when it may not be used.
  static constexpr std::string_view kZeroIdentifier = "00000000-0000-0000-0000-000000000000";

  // The device identifier (the chain above); empty only when every step failed.
  static std::string uuidForDevice();
  // The device fingerprint (ZRJHDeviceInfoUUID).
  static std::string uuidForDeviceInfo();
  // The advertising identifier, or the all-zero identifier unless tracking
  // is authorised. The authorisation is only read, never requested.
  static std::string uuidForIDFA();
  // A fresh random UUID, upper case.
  static std::string uuid();
  static std::string uuidForIDFV();
  // The text under the user-defaults key "ZRJHUUID-Install", made once.
  static std::string uuidForInstall();
  // One value per run of the process.
  static std::string uuidForAppOpen();
  // The keychain text under "ZRJHUUID-KeyChain-ServiceDomain", made once.
  static std::string uuidForKeychain();

  static ZRJHUUID& shareManager();

  std::string appOpenUUID() const;
  void setAppOpenUUID(std::string value);

  // Replaces the fingerprint with `source` (nullptr: the real one again), so
  // a test can walk the fallbacks.
  static void setFingerprintSourceForTesting(std::function<std::string()> source);

 private:
  ZRJHUUID() = default;

  mutable std::mutex mutex_;
  std::string appOpenUUID_;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_ZRJHUUID_H_
