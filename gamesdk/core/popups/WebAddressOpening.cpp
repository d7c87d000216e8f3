/*
 * Lets an address through to the system's opener when its scheme is http or https; a false answer
 * means either that it was refused here or that openURL() returned false.
 */
#include "gamesdk/core/popups/WebAddressOpening.h"

#include "platform/foundation/URLOpener.h"
#include "platform/log/Log.h"
#include "platform/log/LogFields.h"

namespace gamesdk {

bool isWebAddress(const std::string& url) {
  const std::string scheme = platform::URLOpener::schemeOf(url);
  return scheme == "http" || scheme == "https";
}

bool openWebAddress(const std::string& url, std::string_view origin) {
  if (!isWebAddress(url)) {
    platform::log::warn("{}: not a web address, not opened: {}", origin,
                        platform::log::sizeOf(url));
    return false;
  }
  return platform::URLOpener::shared().openURL(url);
}

}  // namespace gamesdk
