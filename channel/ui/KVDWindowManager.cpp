#include "channel/ui/KVDWindowManager.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/log/Log.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Window.h"

namespace channel {

std::shared_ptr<platform::Window> KVDWindowManager::topWindow() {
  PLATFORM_ASSERT_MAIN_THREAD();
  auto key = platform::Application::shared().keyWindow();
  const auto screen = platform::Screen::main().bounds();
  if (key && key->bounds() == screen && !key->isHidden() && key->isOpaque()) {
    const auto frame = key->frame();
    platform::log::info("keyWindow = <Window {}; frame = ({} {}; {} {})>",
                        static_cast<const void*>(key.get()), frame.x(), frame.y(), frame.width(),
                        frame.height());
    return key;
  }
  // When the key window does not qualify, the frontmost window that does
  // is the top window.
  return platform::Toast::topWindow();
}

}  // namespace channel
