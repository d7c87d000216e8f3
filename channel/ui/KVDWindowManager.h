#ifndef CHANNEL_UI_KVDWINDOWMANAGER_H_
#define CHANNEL_UI_KVDWINDOWMANAGER_H_
// The window the channel puts its overlays on.
#include <memory>

#include "platform/ui/Forward.h"

namespace channel {

class KVDWindowManager {
 public:
  KVDWindowManager() = delete;
  // The key window when it has exactly the screen's bounds, is visible and
  // opaque (logged); else the last such window of the application; else the
  // key window, which may be none.
  static std::shared_ptr<platform::Window> topWindow();
};

}  // namespace channel

#endif  // CHANNEL_UI_KVDWINDOWMANAGER_H_
