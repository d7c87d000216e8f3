#ifndef GAMESDK_CORE_CORELOGINREFUSALALERT_H_
#define GAMESDK_CORE_CORELOGINREFUSALALERT_H_
// The alert the core shows when the SDK server refuses a login: no title,
// the server's message, and two actions: "复制设备码" puts the device
// identifier on the general pasteboard (so the player can quote it to
// support), "取消" does nothing. Presented on the root controller of the
// application delegate's window, or of the key window when the delegate has
// none; without either nothing is shown. Main queue only.
#include <string>

namespace gamesdk {

class CoreLoginRefusalAlert {
 public:
  static constexpr const char* kCopyDeviceIdTitle = "复制设备码";
  static constexpr const char* kCancelTitle = "取消";

  // Answers whether it was presented.
  static bool present(const std::string& message);
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_CORELOGINREFUSALALERT_H_
