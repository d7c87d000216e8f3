#ifndef PLATFORM_NET_INTERNAL_WEBSOCKETADDRESS_H_
#define PLATFORM_NET_INTERNAL_WEBSOCKETADDRESS_H_
// Private to the net module: a ws:// or wss:// address taken apart for the
// connection and the upgrade request.
#include "platform/values/Expected.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct WebSocketAddress {
  bool secure = false;
  std::string host;  // without the brackets of an IPv6 literal
  uint16_t port = 0;
  std::string target;  // path and query, at least "/"

  // The Host header: the host, and the port when it is not the default.
  std::string hostHeader() const;

  // Fails with WebSocketErrorCode::BadURL or UnsupportedURL.
  static Expected<WebSocketAddress> parse(std::string_view url);
};

}  // namespace platform

#endif  // PLATFORM_NET_INTERNAL_WEBSOCKETADDRESS_H_
