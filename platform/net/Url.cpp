/*
 * Splits an absolute URL into decoded components and builds the text again from them. Parsing cuts
 * at the separators first and decodes each piece afterwards, so an encoded separator stays data;
 * building encodes path segments, query pairs and the fragment again. The result need not equal
 * the input: scheme and host become lower case, empty query parts vanish, and a key without "="
 * gains one. Parsing stops at the first problem and returns it as an error with the reason.
 */
#include "platform/net/Url.h"

#include <algorithm>
#include <cctype>

#include "platform/net/PercentEncoding.h"

namespace platform {

namespace {

Unexpected<Error> malformed(std::string why) {
  return unexpected(kUrlMalformed, "malformed URL: " + std::move(why));
}

std::string lower(std::string_view text) {
  std::string out(text);
  // The lambda takes unsigned char because tolower is undefined for negative char values, which
  // bytes above 0x7F can be.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Takes a letter followed by letters, digits, "+", "-" or "."; an empty scheme is refused before
// its first character is read.
bool validScheme(std::string_view scheme) {
  if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
  return std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
}

}  // namespace

Expected<Url> Url::parse(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) return malformed("space or control character");
  }
  const size_t schemeEnd = text.find("://");
  if (schemeEnd == std::string_view::npos) return malformed("no scheme");
  Url url;
  if (!validScheme(text.substr(0, schemeEnd))) return malformed("bad scheme");
  url.scheme = lower(text.substr(0, schemeEnd));

  std::string_view rest = text.substr(schemeEnd + 3);
  const size_t authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  rest = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);

  // Splits at the last "@", so "a@b@host" has the user information "a@b" and the host "host".
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
    url.userInfo = std::string(authority.substr(0, at));
    authority = authority.substr(at + 1);
  }
  std::string_view portText;
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return malformed("unclosed IPv6 address");
    url.host = lower(authority.substr(1, close - 1));
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return malformed("text after IPv6 address");
      portText = after.substr(1);
    }
  } else {
    // The last colon starts the port. Without one, substr(0, npos) takes the whole authority as
    // the host.
    const size_t colon = authority.rfind(':');
    url.host = lower(authority.substr(0, colon));
    if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
  }
  if (url.host.empty()) return malformed("no host");
  if (url.host.find_first_of("[]") != std::string::npos) return malformed("bad host");
  if (!portText.empty()) {
    // Five digits at most keep stoi from overflowing; 99999 still gets through here and fails the
    // range check below.
    if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), [](char c) {
          return std::isdigit(static_cast<unsigned char>(c));
        })) {
      return malformed("bad port");
    }
    const int port = std::stoi(std::string(portText));
    if (port > 65535) return malformed("port out of range");
    url.port = static_cast<uint16_t>(port);
  }

  // The fragment is cut off before the query is looked for, because a "?" after "#" belongs to the
  // fragment: "/a#b?c" has no query. A bare "#" gives an empty fragment, which differs from none.
  if (const size_t hash = rest.find('#'); hash != std::string_view::npos) {
    url.fragment = percentDecode(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  std::string_view queryText;
  if (const size_t question = rest.find('?'); question != std::string_view::npos) {
    queryText = rest.substr(question + 1);
    rest = rest.substr(0, question);
  }
  if (!rest.empty()) {
    // rest starts with "/": each "/" opens one segment.
    size_t start = 1;
    for (;;) {
      const size_t slash = rest.find('/', start);
      // Decoded after the split, so "/a%2Fb" is the single segment "a/b". "/a//b/" gives {"a", "",
      // "b", ""}. For the last segment the count is larger than what is left, and substr stops at
      // the end.
      url.pathSegments.push_back(percentDecode(rest.substr(start, slash - start)));
      if (slash == std::string_view::npos) break;
      start = slash + 1;
    }
  }
  size_t start = 0;
  // "a=1&&b" gives ("a", "1") and ("b", ""). At the last part `end` is the size, so `start` passes
  // it and the loop ends.
  while (start <= queryText.size() && !queryText.empty()) {
    size_t end = queryText.find('&', start);
    if (end == std::string_view::npos) end = queryText.size();
    const std::string_view part = queryText.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    // Only the first "=" separates: "k=a=b" is the key "k" with the value "a=b".
    const size_t eq = part.find('=');
    if (eq == std::string_view::npos) {
      url.query.emplace_back(percentDecode(part), std::string());
    } else {
      url.query.emplace_back(percentDecode(part.substr(0, eq)), percentDecode(part.substr(eq + 1)));
    }
  }
  return url;
}

std::string Url::path() const {
  std::string text;
  for (const auto& segment : pathSegments) {
    text.push_back('/');
    text += encodePathSegment(segment);
  }
  return text;
}

std::string Url::queryText() const {
  std::string text;
  for (const auto& [key, value] : query) {
    // The text is non-empty after the first pair even if its key is empty, since "=" is always
    // written.
    if (!text.empty()) text.push_back('&');
    text += encodeQueryValue(key);
    text.push_back('=');
    text += encodeQueryValue(value);
  }
  return text;
}

std::string Url::toString() const {
  std::string text = scheme + "://";
  // Appended piece by piece ("x" + string trips a false -Wrestrict in GCC 12).
  if (!userInfo.empty()) text.append(userInfo).append("@");
  // A colon in the host marks an IPv6 address, whose brackets parse took off; without them its
  // colons would run into the port.
  if (host.find(':') != std::string::npos) {
    text.append("[").append(host).append("]");
  } else {
    text.append(host);
  }
  if (port) text.append(":").append(std::to_string(*port));
  text.append(path());
  if (!query.empty()) text.append("?").append(queryText());
  if (fragment) text.append("#").append(percentEncode(*fragment, UrlCharacters::UrlQueryAllowed));
  return text;
}

uint16_t Url::effectivePort() const {
  if (port) return *port;
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  return 0;
}

// Appending "b" to "/a/" gives "/a/b", not "/a//b". Appending an empty segment to "/a" gives
// "/a/".
Url& Url::appendPath(std::string segment) {
  if (!pathSegments.empty() && pathSegments.back().empty()) pathSegments.pop_back();
  pathSegments.push_back(std::move(segment));
  return *this;
}

Url& Url::addQuery(std::string key, std::string value) {
  query.emplace_back(std::move(key), std::move(value));
  return *this;
}

}  // namespace platform
