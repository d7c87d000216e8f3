#ifndef APP_APPLAUNCH_H_
#define APP_APPLAUNCH_H_
// What the program entry does besides running the main queue, for the
// desktop shell (shell/), in this order:
//
//   // the shell has set the main bundle (--bundle) and the data folder
//   if (auto ready = app::prepareApplication(); !ready.has_value()) {
//     std::cerr << ready.error().message << "\n";   // names the missing key
//     return 1;
//   }
//   ... the shell installs its web engine and window ...
//   app::startApplication();   // AppDelegate as the delegate, then launch
//   ... the shell runs the main queue until the process ends ...
#include "platform/log/Log.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/values/Expected.h"

namespace app {

// The lowest log level the shipped app writes; prepareApplication() sets it.
// The page's bridge traffic is logged below it, at Debug, so a message costs
// no log line (gamehost --log-level debug shows it).
inline constexpr platform::log::Level kShippedLogLevel = platform::log::Level::Info;

// Sets the log level to kShippedLogLevel. Reads Settings.plist from the
// main bundle and installs it process-wide; fails when the file is missing or unreadable or a
// required key (platform/foundation/SettingsKeys.h) is absent or empty. Then installs the SDK's HUD
// presenter (the progress HUD) and the core's views (consent, notices, age badge, cashier,
// menu-image updater). Main thread.
platform::Expected<void> prepareApplication();

// Makes a new AppDelegate the application's delegate and launches the
// application (didFinishLaunching, then active). Main thread. Answers what
// the launch answered.
bool startApplication(const platform::LaunchOptions& options = {});

}  // namespace app

#endif  // APP_APPLAUNCH_H_
