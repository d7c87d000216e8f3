#ifndef PLATFORM_FOUNDATION_DEVICEINFO_H_
#define PLATFORM_FOUNDATION_DEVICEINFO_H_
// Facts about the device, read from the Linux host, each of which a test or
// the shell's command line can override with its setter:
//   machine       "x86_64" (uname -m)      model          "Linux"
//   name          the host name            systemName     "Linux"
//   systemVersion kernel release (uname -r) locale        "zh_CN" from LC_ALL/LANG
//   physicalMemory, diskSize (bytes; disk of the data folder)
//   bootTime      seconds since 1970 (/proc/stat btime)
//   cpuType, cpuSubtype  Mach-O numbers of the host's architecture
//   identifierForVendor  upper-case UUID kept in the data folder
//   advertisingIdentifier all zeros unless tracking is authorised
//   trackingAuthorizationStatus notDetermined until requested; a request
//                 answers denied unless another answer is set
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

enum class TrackingAuthorizationStatus {
  notDetermined = 0,
  restricted = 1,
  denied = 2,
  authorized = 3
};

class DeviceInfo {
 public:
  static constexpr const char* kZeroIdentifier = "00000000-0000-0000-0000-000000000000";

  // Keeps the vendor identifier in the current data folder.
  DeviceInfo();
  // Keeps the vendor identifier in `dataFolder`.
  explicit DeviceInfo(std::filesystem::path dataFolder);
  ~DeviceInfo();
  DeviceInfo(const DeviceInfo&) = delete;
  DeviceInfo& operator=(const DeviceInfo&) = delete;

  static DeviceInfo& current();

  std::string machine() const;
  std::string model() const;
  std::string name() const;
  std::string systemName() const;
  std::string systemVersion() const;
  std::string locale() const;
  std::uint64_t physicalMemory() const;
  std::uint64_t diskSize() const;
  std::int64_t bootTime() const;
  std::int32_t cpuType() const;
  std::int32_t cpuSubtype() const;
  std::string identifierForVendor() const;
  std::string advertisingIdentifier() const;
  TrackingAuthorizationStatus trackingAuthorizationStatus() const;
  // Settles a status not yet determined to the configured answer and calls
  // `completion` with the status, before returning.
  void requestTrackingAuthorization(
      const std::function<void(TrackingAuthorizationStatus)>& completion);

  void setMachine(std::string value);
  void setModel(std::string value);
  void setName(std::string value);
  void setSystemName(std::string value);
  void setSystemVersion(std::string value);
  void setLocale(std::string value);
  void setPhysicalMemory(std::uint64_t value);
  void setDiskSize(std::uint64_t value);
  void setBootTime(std::int64_t value);
  void setCpuType(std::int32_t type, std::int32_t subtype);
  void setIdentifierForVendor(std::string value);
  // Answered only while tracking is authorised.
  void setAdvertisingIdentifier(std::string value);
  void setTrackingAuthorizationStatus(TrackingAuthorizationStatus status);
  void setTrackingRequestAnswer(TrackingAuthorizationStatus answer);
  // Back to the host's facts and the default tracking state.
  void resetOverrides();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_DEVICEINFO_H_
