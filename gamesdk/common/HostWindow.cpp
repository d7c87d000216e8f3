/*
 * Looks the window up at every call; a delegate without a window falls through to the key window.
 */
#include "gamesdk/common/HostWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"

namespace gamesdk {

std::shared_ptr<platform::Window> hostWindow() {
  auto& application = platform::Application::shared();
  if (auto delegate = application.delegate())
    if (auto window = delegate->window()) return window;
  return application.keyWindow();
}

}  // namespace gamesdk
