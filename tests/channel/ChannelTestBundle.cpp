/*
 * Creates a uniquely named bundle folder on disk, makes it the main bundle and fills it with demo
 * values that later calls can overwrite. The data folder is either a second temporary one or the
 * directory already in force, and a flag records which, so that destruction deletes only what was
 * created here.
 */
#include "tests/channel/ChannelTestBundle.h"

#include <atomic>
#include <fstream>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DataFolder.h"
#include "platform/foundation/Settings.h"

namespace channel::testing {
namespace {

// The process id separates parallel runs and the counter separates calls within one: in process
// 4321 the first two calls give "channel-bundle-4321-0" and "channel-data-4321-1".
std::filesystem::path freshFolder(const char* kind) {
  static std::atomic<int> counter{0};
  auto folder = std::filesystem::temp_directory_path() /
                ("channel-" + std::string(kind) + "-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter++));
  // A process id can come round again, so leftovers under the same name are cleared first.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

platform::Json demoVLPlist() {
  return {{"VORLIN_APPKEY", "demo8c1f2a"},
          {"VORLIN_GAMEID", "101996"},
          {"VORLIN_APPID", "2001"},
          {"VORLIN_AGENT", "1001"}};
}

ChannelTestBundle::ChannelTestBundle(DataFolder dataFolder)
    : bundle_(freshFolder("bundle")), ownsData_(dataFolder == DataFolder::Temporary) {
  platform::Bundle::setMainBundle(bundle_);
  writeVLPlist(demoVLPlist());
  if (ownsData_) {
    data_ = freshFolder("data");
    platform::setDataDirectory(data_);
  } else {
    data_ = platform::dataDirectory();
  }
}

ChannelTestBundle::~ChannelTestBundle() {
  // With an error_code, a failed removal is reported there instead of thrown, which would end the
  // program from a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(bundle_, ignored);
  if (ownsData_) std::filesystem::remove_all(data_, ignored);
}

void ChannelTestBundle::writeVLPlist(const platform::Json& values) const {
  if (values.is_null()) {
    std::filesystem::remove(bundle_ / "VL.plist");
    return;
  }
  (void)platform::Settings::writePlist(bundle_ / "VL.plist", values);
}

void ChannelTestBundle::writeInfoPlist(const platform::Json& values) const {
  (void)platform::Settings::writePlist(bundle_ / "Info.plist", values);
  platform::Bundle::setMainBundle(bundle_);  // the bundle reads Info.plist once
}

void ChannelTestBundle::addChannelEntry(const std::string& name) const {
  const auto folder = bundle_ / "VLAppInfo" / "Channel";
  std::filesystem::create_directories(folder);
  if (!name.empty()) std::ofstream(folder / name) << "";
}

}  // namespace channel::testing
