#include "shell/lib/LaunchTrace.h"

#include "platform/log/Log.h"

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace shell {
namespace {

// The process's start in seconds after boot: field 22 of /proc/self/stat,
// read after the command name (which may hold spaces and parentheses).
double processStartSeconds() {
  std::ifstream file("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return -1;
  std::istringstream fields(stat.substr(nameEnd + 2));
  std::string field;
  // Fields 3 to 21, then the start time.
  for (int i = 3; i <= 21 && fields >> field; ++i) {
  }
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) return -1;
  const long perSecond = ::sysconf(_SC_CLK_TCK);
  return perSecond > 0 ? double(ticks) / double(perSecond) : -1;
}

}  // namespace

double millisecondsSinceProcessStart() {
  const double start = processStartSeconds();
  timespec now{};
  if (start < 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  return (double(now.tv_sec) + double(now.tv_nsec) / 1e9 - start) * 1000;
}

void traceLaunch(std::string_view step) {
  if (!platform::log::isEnabled(platform::log::Level::Debug)) return;
  platform::log::debug("launch: +{:.0f} ms {}", millisecondsSinceProcessStart(), step);
}

}  // namespace shell
