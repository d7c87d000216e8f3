#ifndef GAMESDK_COMMON_HOSTWINDOW_H_
#define GAMESDK_COMMON_HOSTWINDOW_H_
// The window the SDK's own views go on: the application delegate's window,
// else the key window. Main queue only.
#include <memory>

#include "platform/ui/Window.h"

namespace gamesdk {

std::shared_ptr<platform::Window> hostWindow();

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_HOSTWINDOW_H_
