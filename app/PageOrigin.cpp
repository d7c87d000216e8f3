/*
 * Compares two origins by scheme, host and effective port, ignoring letter case in the first two.
 */
#include "app/PageOrigin.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace app {
namespace {

std::string lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Port 0 counts as unset: https with 0 becomes 443 and so equals https with 443. An unlisted
// scheme keeps 0.
int effectivePort(const std::string& scheme, int port) {
  if (port != 0) return port;
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  return 0;
}

}  // namespace

bool isSameOrigin(const platform::SecurityOrigin& a, const platform::SecurityOrigin& b) {
  const std::string schemeA = lowercase(a.protocol), schemeB = lowercase(b.protocol);
  // Testing one side is enough: an empty scheme or host in b then differs from the non-empty one
  // in a.
  if (schemeA.empty() || a.host.empty()) return false;  // an opaque origin matches nothing
  return schemeA == schemeB && lowercase(a.host) == lowercase(b.host) &&
         effectivePort(schemeA, a.port) == effectivePort(schemeB, b.port);
}

}  // namespace app
