/*
 * Turns a ws or wss address into what a connection needs: whether it is secure, host, port and
 * request target. WebSocketClient::open parses before it creates a session, so a bad address is
 * reported to the listener without one. Unlike Url::parse, this one refuses user information, an
 * empty port and port 0, keeps the host's case, and leaves path and query encoded as written.
 */
#include "platform/net/internal/WebSocketAddress.h"

#include "platform/net/WebSocketError.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

Unexpected<Error> badUrl(std::string_view url, std::string_view why) {
  return unexpected(
      webSocketError(WebSocketErrorCode::BadURL,
                     "Bad WebSocket address \"" + std::string(url) + "\": " + std::string(why)));
}

// Covers the space, the control characters below it and DEL; bytes above 0x7F pass.
bool hasForbiddenCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

}  // namespace

// The port is left out when it is the scheme's default: a secure "example.com" on 443 stays bare,
// on 8443 it is "example.com:8443". An IPv6 host gets its brackets back, as in "[::1]:9999".
std::string WebSocketAddress::hostHeader() const {
  std::string name = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  uint16_t defaultPort = secure ? 443 : 80;
  return port == defaultPort ? name : name + ":" + std::to_string(port);
}

Expected<WebSocketAddress> WebSocketAddress::parse(std::string_view url) {
  if (url.empty()) return badUrl(url, "empty");
  if (hasForbiddenCharacter(url)) return badUrl(url, "contains spaces or control characters");

  auto schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return badUrl(url, "no scheme");
  WebSocketAddress address;
  std::string scheme = lowered(url.substr(0, schemeEnd));
  if (scheme == "wss")
    address.secure = true;
  else if (scheme != "ws")
    return unexpected(webSocketError(WebSocketErrorCode::UnsupportedURL,
                                     "Unsupported WebSocket scheme \"" + scheme + "\""));

  std::string_view rest = url.substr(schemeEnd + 3);
  auto authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view tail =
      authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
  // Only the authority is searched, so an "@" in the path or query is allowed.
  if (authority.find('@') != std::string_view::npos)
    return badUrl(url, "user information is not supported");

  std::string_view portText;
  if (!authority.empty() && authority.front() == '[') {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return badUrl(url, "unclosed IPv6 literal");
    address.host = std::string(authority.substr(1, close - 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return badUrl(url, "junk after IPv6 literal");
      portText = after.substr(1);
      // Checked here because further down an empty `portText` means that no port was given.
      if (portText.empty()) return badUrl(url, "empty port");
    }
  } else {
    auto colon = authority.rfind(':');
    address.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      portText = authority.substr(colon + 1);
      if (portText.empty()) return badUrl(url, "empty port");
    }
  }
  if (address.host.empty()) return badUrl(url, "no host");

  // The scheme's default stands unless an explicit port replaces it below.
  address.port = address.secure ? 443 : 80;
  if (!portText.empty()) {
    // The digit check rules out signs, and the length limit keeps the value within stoul's range.
    if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(),
                                            [](unsigned char c) { return std::isdigit(c) != 0; }))
      return badUrl(url, "bad port");
    unsigned long port = std::stoul(std::string(portText));
    if (port == 0 || port > 65535) return badUrl(url, "port out of range");
    address.port = static_cast<uint16_t>(port);
  }

  // The fragment never goes to the server.
  tail = tail.substr(0, tail.find('#'));
  // The target has to start with "/": an empty tail becomes "/", "?a=1" becomes "/?a=1", and
  // "/chat?x=1" stays as it is.
  address.target =
      tail.empty() || tail.front() != '/' ? "/" + std::string(tail) : std::string(tail);
  return address;
}

}  // namespace platform
