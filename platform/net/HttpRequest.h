#ifndef PLATFORM_NET_HTTPREQUEST_H_
#define PLATFORM_NET_HTTPREQUEST_H_
// One HTTP request as the caller describes it.
#include <string>

#include "platform/net/HttpFields.h"

namespace platform {

enum class HttpMethod { Get, Post };

// The client keeps no response cache of its own, so there is nothing local
// to bypass: ReloadIgnoringCache only asks caches on the way to revalidate,
// by sending "Cache-Control: no-cache" (unless the caller set Cache-Control).
enum class CachePolicy { UseProtocolCachePolicy, ReloadIgnoringCache };

struct HttpRequest {
  static constexpr double kDefaultTimeoutSeconds = 60;

  HttpMethod method = HttpMethod::Get;
  // The address as given; `query` is appended to it.
  std::string url;
  // Appended in order, each key and value percent-encoded (unreserved set).
  HttpFields query;
  // Sent in this order after the transport's own (Host, Accept,
  // Accept-Encoding, ...); one with the caller's name replaces the
  // transport's. An empty value is sent as "Name:". A CR, LF or NUL in a
  // value is sent as a space; a header whose name is not a token is dropped.
  HttpFields headers;
  // Raw body bytes, sent with POST.
  std::string body;
  // Sent as Content-Type unless `headers` has one.
  std::string contentType;
  // The whole request's deadline, from send to the last byte of the answer
  // (redirects included): past it the request fails with "timed out", even
  // while bytes still trickle in. Zero or less: the default.
  double timeoutSeconds = kDefaultTimeoutSeconds;
  CachePolicy cachePolicy = CachePolicy::UseProtocolCachePolicy;
  // Sent as Referer when not empty.
  std::string referer;

  static HttpRequest get(std::string url, HttpFields query = {});
  // Body formEncode(form), content type application/x-www-form-urlencoded.
  static HttpRequest postForm(std::string url, const HttpFields& form);
  static HttpRequest postBody(std::string url, std::string body, std::string contentType);

  HttpRequest& addHeader(std::string name, std::string value);
  HttpRequest& setTimeout(double seconds);

  // `url` with the encoded query appended ("?" or "&", before any "#").
  std::string fullUrl() const;
};

}  // namespace platform

#endif  // PLATFORM_NET_HTTPREQUEST_H_
