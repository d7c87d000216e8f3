#ifndef PLATFORM_NET_URL_H_
#define PLATFORM_NET_URL_H_
// An absolute URL as components. Building encodes each component for its
// place (path segments and query values can never add structure); parsing
// splits a text and decodes each component.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpFields.h"
#include "platform/values/Expected.h"

namespace platform {

// Error code of Url::parse.
enum UrlErrorCode : int { kUrlMalformed = 1 };

struct Url {
  std::string scheme;    // lower case: "http", "https", "ws"
  std::string userInfo;  // as written, still encoded; usually empty
  std::string host;      // lower case; an IPv6 address without its brackets
  std::optional<uint16_t> port;
  // Decoded segments: "/a/b" is {"a", "b"}; a trailing slash adds an empty
  // last segment ("/a/" is {"a", ""}, "/" is {""}); no path is {}.
  std::vector<std::string> pathSegments;
  // Decoded pairs in order. As in the platform's URL components, "+" stays a
  // "+" here (only form text reads it as a space).
  HttpFields query;
  std::optional<std::string> fragment;  // decoded

  // Accepts "scheme://[userinfo@]host[:port][/path][?query][#fragment]";
  // spaces, control characters, an empty host or a bad port are errors.
  static Expected<Url> parse(std::string_view text);

  std::string toString() const;
  // The encoded path ("/v1/channel/index/748/101996/"), "" without segments.
  std::string path() const;
  // The encoded query without "?", "" without pairs.
  std::string queryText() const;
  // The port, else the scheme's default (80, 443; 0 when unknown).
  uint16_t effectivePort() const;

  // Adds one segment (a "/" inside it is encoded, not a separator); a
  // trailing empty segment is replaced rather than kept before it.
  Url& appendPath(std::string segment);
  Url& addQuery(std::string key, std::string value);
};

}  // namespace platform

#endif  // PLATFORM_NET_URL_H_
