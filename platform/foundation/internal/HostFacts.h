#ifndef PLATFORM_FOUNDATION_INTERNAL_HOSTFACTS_H_
#define PLATFORM_FOUNDATION_INTERNAL_HOSTFACTS_H_
// Private to DeviceInfo: what the Linux host says about itself.
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::host_facts {

std::string machine();
std::string hostName();
std::string kernelRelease();
// "zh_CN" from LC_ALL or LANG ("zh_CN.UTF-8"); "en_US" for C, POSIX or none.
std::string locale();
std::uint64_t physicalMemory();
// Total size of the file system holding `path` (or its nearest existing parent).
std::uint64_t diskSize(const std::filesystem::path& path);
std::int64_t bootTime();
struct CpuType {
  std::int32_t type = 0;
  std::int32_t subtype = 0;
};
CpuType cpuType(const std::string& machine);

}  // namespace platform::host_facts

#endif  // PLATFORM_FOUNDATION_INTERNAL_HOSTFACTS_H_
