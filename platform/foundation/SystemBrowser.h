#ifndef PLATFORM_FOUNDATION_SYSTEMBROWSER_H_
#define PLATFORM_FOUNDATION_SYSTEMBROWSER_H_
// Hands an http(s) address to the desktop's browser with `xdg-open`, started
// directly with an argument list (no shell, so nothing in the address is
// interpreted). The shell installs this as the URL opener's hand-off:
//   URLOpener::shared().setHandOff(SystemBrowser::open);
#include <string>

#include "platform/values/Expected.h"

namespace platform {

class SystemBrowser {
 public:
  // Refuses anything but an http(s) address without control characters;
  // fails when the program cannot be started. Does not wait for it.
  static Expected<void> open(const std::string& url);

  // The same, naming the program to start (tests use a harmless one).
  static Expected<void> openWith(const std::string& program, const std::string& url);

  // Whether `url` is an address this class hands off.
  static bool acceptable(const std::string& url);
};

}  // namespace platform

#endif  // PLATFORM_FOUNDATION_SYSTEMBROWSER_H_
