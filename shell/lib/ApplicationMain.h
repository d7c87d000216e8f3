#ifndef SHELL_LIB_APPLICATIONMAIN_H_
#define SHELL_LIB_APPLICATIONMAIN_H_
// gamehost's whole run: reads the command line, opens the desktop window
// (starting Xvfb when there is no display), installs the bundle, the data
// folder and the deployment settings (with --game-page's address as their
// GamePageURL), launches the application with the
// delegate `makeDelegate` makes, and runs until the window closes, the
// script ends, --exit-after passes or SIGINT/SIGTERM comes.
#include "platform/ui/ApplicationDelegate.h"
#include "platform/values/Expected.h"

#include <functional>
#include <memory>

namespace shell {

using DelegateMaker = std::function<std::shared_ptr<platform::ApplicationDelegate>()>;
// Runs once the bundle and the data folder are set, before the window opens
// (the app reads and checks its settings); a failure ends the run (exit 1).
using Preparation = std::function<platform::Expected<void>()>;

// Answers the process exit code: 0, 1 when a script step failed or the
// preparation failed, 2 for a bad command line or a window that could not
// open. Without a preparation the bundle's Settings.plist is installed when
// it is there.
int applicationMain(int argc, char** argv, DelegateMaker makeDelegate, Preparation prepare = {});

}  // namespace shell

#endif  // SHELL_LIB_APPLICATIONMAIN_H_
