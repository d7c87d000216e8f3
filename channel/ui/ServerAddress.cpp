/*
 * Passes a server-sent address to the platform's opener only when its scheme is on a short allowed
 * list. A missing address is tested first, so the optional is never dereferenced empty.
 */
#include "channel/ui/ServerAddress.h"

#include "platform/foundation/URLOpener.h"
#include "platform/log/Log.h"

namespace channel {

namespace {

bool isHttpAddress(const std::string& url) {
  const auto scheme = platform::URLOpener::schemeOf(url);
  return scheme == "http" || scheme == "https";
}

}  // namespace

void openServerAddress(const std::optional<std::string>& url, const char* what) {
  if (!url || !isHttpAddress(*url)) {
    platform::log::warn("login: {} address without an http(s) scheme dropped", what);
    return;
  }
  platform::URLOpener::shared().openURL(*url);
}

}  // namespace channel
