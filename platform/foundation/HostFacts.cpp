/*
 * Answers facts about the machine by asking the kernel, the C library and the environment anew on
 * each call, keeping no state. Failures are not reported as errors; callers get a fallback such as
 * "localhost", zero or an empty string.
 */
#include "platform/foundation/internal/HostFacts.h"

#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>

namespace platform::host_facts {
namespace {

utsname unameFacts() {
  // Zeroed, so a failed uname yields empty strings.
  utsname names{};
  ::uname(&names);
  return names;
}

}  // namespace

std::string machine() {
  return unameFacts().machine;
}

std::string hostName() {
  // The last byte is withheld from gethostname and stays zero, so the name is always terminated.
  char name[HOST_NAME_MAX + 1] = {};
  if (::gethostname(name, sizeof name - 1) != 0) return "localhost";
  return name;
}

std::string kernelRelease() {
  return unameFacts().release;
}

std::string locale() {
  std::string value;
  for (const char* variable : {"LC_ALL", "LANG"}) {
    const char* set = std::getenv(variable);
    if (set != nullptr && set[0] != '\0') {
      value = set;
      break;
    }
  }
  // Drops encoding and modifier: "de_DE.UTF-8" becomes "de_DE", and "C.UTF-8" becomes "C", which
  // then answers "en_US".
  value = value.substr(0, value.find_first_of(".@"));
  if (value.empty() || value == "C" || value == "POSIX") return "en_US";
  return value;
}

std::uint64_t physicalMemory() {
  long pages = ::sysconf(_SC_PHYS_PAGES);
  long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

std::uint64_t diskSize(const std::filesystem::path& path) {
  std::filesystem::path probe = path;
  std::error_code ec;
  // Climbs to the nearest existing ancestor, so a folder not yet created still reports its disk. A
  // relative path with no existing part ends up empty and answers 0.
  while (!probe.empty() && !std::filesystem::exists(probe, ec) && probe != probe.root_path()) {
    probe = probe.parent_path();
  }
  struct statvfs stats {};
  if (probe.empty() || ::statvfs(probe.c_str(), &stats) != 0) return 0;
  return static_cast<std::uint64_t>(stats.f_blocks) * stats.f_frsize;
}

std::int64_t bootTime() {
  std::ifstream stat("/proc/stat");
  std::string line;
  while (std::getline(stat, line)) {
    if (line.rfind("btime ", 0) == 0) return std::atoll(line.c_str() + 6);
  }
  struct sysinfo info {};
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  // Without a btime line, boot is now minus uptime.
  return ::sysinfo(&info) == 0 ? now - info.uptime : now;
}

CpuType cpuType(const std::string& machine) {
  // Mach-O numbers: CPU_ARCH_ABI64 | CPU_TYPE_X86 and CPU_TYPE_ARM.
  constexpr std::int32_t kAbi64 = 0x01000000;
  if (machine == "x86_64") return {kAbi64 | 7, 3};
  // Must precede the "arm" prefix test below, which "arm64" would also match.
  if (machine == "aarch64" || machine == "arm64") return {kAbi64 | 12, 0};
  if (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86") return {7, 3};
  if (machine.rfind("arm", 0) == 0) return {12, 9};
  return {};
}

}  // namespace platform::host_facts
