#ifndef TESTS_CHANNEL_CHANNELTESTBUNDLE_H_
#define TESTS_CHANNEL_CHANNELTESTBUNDLE_H_
// A temporary main bundle for channel tests (VL.plist, Info.plist, the
// channel folder) and, when asked, a temporary data folder for the user
// defaults and the keychain, set in the application context in force: make
// it inside the test's fresh context, whose end forgets them.
#include <filesystem>

#include "platform/values/Json.h"

namespace channel::testing {

enum class DataFolder { Keep, Temporary };

class ChannelTestBundle {
 public:
  explicit ChannelTestBundle(DataFolder dataFolder = DataFolder::Temporary);
  ~ChannelTestBundle();
  ChannelTestBundle(const ChannelTestBundle&) = delete;
  ChannelTestBundle& operator=(const ChannelTestBundle&) = delete;

  // VL.plist with `values` (null removes the file).
  void writeVLPlist(const platform::Json& values) const;
  void writeInfoPlist(const platform::Json& values) const;
  // An entry (a file) under "VLAppInfo/Channel"; empty makes the folder only.
  void addChannelEntry(const std::string& name) const;

  const std::filesystem::path& bundleFolder() const { return bundle_; }
  const std::filesystem::path& dataFolder() const { return data_; }

 private:
  std::filesystem::path bundle_;
  bool ownsData_;
  std::filesystem::path data_;
};

// The demo VL.plist of resources/.
platform::Json demoVLPlist();

}  // namespace channel::testing

#endif  // TESTS_CHANNEL_CHANNELTESTBUNDLE_H_
