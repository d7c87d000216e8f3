#ifndef CHANNEL_UPDATE_VLSDKINITUTIL_H_
#define CHANNEL_UPDATE_VLSDKINITUTIL_H_
// The channel's launch work: installs the shared URL cache, asks the
// channel server for its service data ("Service/getkefu") and, when that
// data carries an update address, shows the update prompt. While an update
// address is known the facade opens no login window. A process-wide
// singleton of the application context, used on the main queue.
#include <cstdint>
#include <optional>
#include <string>

namespace channel {

class VLSdkInitUtil {
 public:
  static constexpr std::uint64_t kURLCacheMemoryCapacity = 4194304;
  static constexpr std::uint64_t kURLCacheDiskCapacity = 33554432;
  static constexpr const char* kURLCacheDiskPath = "nsurlcache";

  static VLSdkInitUtil& sharedInstance();

  // The URL cache, then the service data (no launch options are read).
  void initDidFinishLaunchingWithOptions();

  // The service data's "url", whatever it held (nothing until the reply,
  // and when the reply had none).
  const std::optional<std::string>& updateUrl() const { return updateUrl_; }
  void setUpdateUrl(std::optional<std::string> url) { updateUrl_ = std::move(url); }
  // True when updateUrl is a scheme followed by "://" (URLEncode::isURL).
  bool needsUpdate() const;

  // Adds one more update prompt, centred on the screen, to the key window;
  // nothing without a key window.
  void showAlterView();

 private:
  std::optional<std::string> updateUrl_;
};

}  // namespace channel

#endif  // CHANNEL_UPDATE_VLSDKINITUTIL_H_
