/*
 * Compares two origins by scheme, host and effective port, so https without a port matches HTTPS
 * with 443.
 */
#include "platform/ui/PageOrigin.h"

#include <algorithm>
#include <string_view>

namespace platform {
namespace {

// Origins are ASCII (an international host arrives punycoded).
char asciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return asciiLower(x) == asciiLower(y);
         });
}

// Port 0 stands for one left out. For a scheme not listed it stays 0, and so differs from any
// explicit port.
int effectivePort(std::string_view scheme, int port) {
  if (port != 0) return port;
  if (equalIgnoringCase(scheme, "http") || equalIgnoringCase(scheme, "ws")) return 80;
  if (equalIgnoringCase(scheme, "https") || equalIgnoringCase(scheme, "wss")) return 443;
  return 0;
}

}  // namespace

bool isSameOrigin(const SecurityOrigin& a, const SecurityOrigin& b) {
  // Testing a alone is enough: if only b has an empty part, the comparison below fails.
  if (a.protocol.empty() || a.host.empty()) return false;  // an opaque origin matches nothing
  return equalIgnoringCase(a.protocol, b.protocol) && equalIgnoringCase(a.host, b.host) &&
         effectivePort(a.protocol, a.port) == effectivePort(b.protocol, b.port);
}

}  // namespace platform
