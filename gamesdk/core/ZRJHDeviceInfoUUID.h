#ifndef GAMESDK_CORE_ZRJHDEVICEINFOUUID_H_
#define GAMESDK_CORE_ZRJHDEVICEINFOUUID_H_
// The device fingerprint: a 36-character upper-case identifier in the form
// 8-4-4-4-12, computed afresh at every call from facts about the device.
//
// Two texts are digested with MD5 and eight bytes (positions 4 to 11) of
// each are kept: the first 16 hex digits come from text B (longer screen
// side, hardware, system dates, disk size), the last 16 from text A (shorter
// screen side, system version, boot time in 10000-second windows, device
// name). So renaming the device changes the last 16 digits only, and a
// reboot into another window, a system update or another disk changes it too.
#include <cstdint>
#include <optional>
#include <string>

namespace gamesdk {

class ZRJHDeviceInfoUUID {
 public:
  struct Facts {
    double screenWidth = 0;  // points
    double screenHeight = 0;
    std::string systemVersion;
    std::optional<std::int64_t> bootTime;  // seconds since 1970; nothing when unknown
    std::string deviceName;                // the user-visible name
    std::string hardwareModel;             // "hw.model"
    std::string hardwareMachine;           // "hw.machine"
    std::int32_t physicalMemory = 0;       // as a 32-bit figure
    std::string systemCreationDate;        // "(null)" when unknown
    std::string systemModificationDate;    // "(null)" when unknown
    std::uint64_t diskSize = 0;            // bytes
  };

  // The fingerprint of this device now. Never empty.
  static std::string createDeviceInfoUUID();

  // What the fingerprint is made of, read from the platform.
  static Facts currentFacts();
  // The two texts and the fingerprint of `facts`.
  static std::string textA(const Facts& facts);
  static std::string textB(const Facts& facts);
  static std::string fingerprintOf(const Facts& facts);
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_ZRJHDEVICEINFOUUID_H_
