#include "gamesdk/core/ZRJHDeviceInfoUUID.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>

#include "platform/crypto/Md5.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/DeviceInfo.h"
#include "platform/ui/Screen.h"

namespace gamesdk {
namespace {

// Where the system keeps its core services; the dates of this folder change
// with a system update. Written without a leading slash, as it always has
// been, so it is looked up from the working directory.
constexpr const char* kSystemFolder = "System/Library/CoreServices";

// "%f": six fraction digits.
std::string sixDigits(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%f", value);
  return buffer;
}

// A file date in UTC: "2024-01-02 03:04:05 +0000".
std::string dateDescription(std::time_t seconds) {
  std::tm utc{};
  if (gmtime_r(&seconds, &utc) == nullptr) return "(null)";
  char buffer[64];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S +0000", &utc);
  return buffer;
}

struct FolderDates {
  std::string created = "(null)";
  std::string modified = "(null)";
};

FolderDates systemFolderDates() {
  FolderDates dates;
  struct statx info {};
  if (statx(AT_FDCWD, kSystemFolder, 0, STATX_BTIME | STATX_MTIME, &info) != 0) return dates;
  if (info.stx_mask & STATX_BTIME) dates.created = dateDescription(info.stx_btime.tv_sec);
  if (info.stx_mask & STATX_MTIME) dates.modified = dateDescription(info.stx_mtime.tv_sec);
  return dates;
}

// The screen's size for the fingerprint. The screen belongs to the main
// queue, but the fingerprint is also asked for off it (the device header of
// a request sent from another queue), so the size is read only on the main
// queue and kept; another queue uses the size last read there. The size of
// a device does not change, and the fingerprint uses it without its
// orientation (shorter and longer side), so the kept size is exact.
struct NotedScreenSize {
  std::mutex mutex;
  std::optional<platform::Size> size;
};

platform::Size screenSizeForFingerprint() {
  auto& noted = platform::ApplicationContext::current().service<NotedScreenSize>();
  std::lock_guard lock(noted.mutex);
  if (platform::isMainThread() || !noted.size) {
    // Off the main queue before any read on it (nothing asks that early in
    // practice) the screen is read directly, as the only source there is.
    noted.size = platform::Screen::main().bounds().size;
  }
  return *noted.size;
}

// The eight digest bytes at positions 4 to 11 of the text's MD5.
std::string keptBytes(const std::string& text) {
  return platform::md5Digest(text).substr(4, 8);
}

}  // namespace

ZRJHDeviceInfoUUID::Facts ZRJHDeviceInfoUUID::currentFacts() {
  const auto& device = platform::DeviceInfo::current();
  Facts facts;
  const platform::Size screen = screenSizeForFingerprint();
  facts.screenWidth = screen.width;
  facts.screenHeight = screen.height;
  facts.systemVersion = device.systemVersion();
  if (const std::int64_t boot = device.bootTime(); boot > 0) facts.bootTime = boot;
  facts.deviceName = device.name();
  facts.hardwareModel = device.model();
  facts.hardwareMachine = device.machine();
  // The figure is read into a 32-bit integer, which holds at most 2 GiB.
  facts.physicalMemory = static_cast<std::int32_t>(
      std::min<std::uint64_t>(device.physicalMemory(), std::numeric_limits<std::int32_t>::max()));
  const FolderDates dates = systemFolderDates();
  facts.systemCreationDate = dates.created;
  facts.systemModificationDate = dates.modified;
  facts.diskSize = device.diskSize();
  return facts;
}

std::string ZRJHDeviceInfoUUID::textA(const Facts& facts) {
  const std::string bootFigure =
      facts.bootTime ? std::to_string(*facts.bootTime / 10000) : std::string();
  return sixDigits(std::min(facts.screenWidth, facts.screenHeight)) + "," + facts.systemVersion +
         "," + bootFigure + "," + facts.deviceName;
}

std::string ZRJHDeviceInfoUUID::textB(const Facts& facts) {
  const std::string hardware = facts.hardwareModel + "," + facts.hardwareMachine + "," +
                               std::to_string(facts.physicalMemory);
  const std::string dates = facts.systemCreationDate + "," + facts.systemModificationDate;
  return sixDigits(std::max(facts.screenWidth, facts.screenHeight)) + "," + hardware + "," + dates +
         "," + std::to_string(facts.diskSize);
}

std::string ZRJHDeviceInfoUUID::fingerprintOf(const Facts& facts) {
  const std::string bytes = keptBytes(textB(facts)) + keptBytes(textA(facts));
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    const auto byte = static_cast<unsigned char>(bytes[i]);
    text += kHex[byte >> 4];
    text += kHex[byte & 0x0F];
  }
  return text;
}

std::string ZRJHDeviceInfoUUID::createDeviceInfoUUID() {
  return fingerprintOf(currentFacts());
}

}  // namespace gamesdk
