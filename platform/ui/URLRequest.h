#ifndef PLATFORM_UI_URLREQUEST_H_
#define PLATFORM_UI_URLREQUEST_H_
// A request a web view loads: the address, header fields, time-out and
// cache policy, as the platform's URL request holds them. A small value.
#include "platform/net/HttpFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The platform's cache policies for a load (named apart from the HTTP
// client's own CachePolicy).
enum class URLRequestCachePolicy {
  UseProtocolCachePolicy,
  ReloadIgnoringLocalCacheData,
  ReturnCacheDataElseLoad,
  ReturnCacheDataDontLoad,
};

struct URLRequest {
  static constexpr double kDefaultTimeoutInterval = 60;

  std::string url;
  std::string httpMethod = "GET";
  HttpFields headers;
  std::string httpBody;
  double timeoutInterval = kDefaultTimeoutInterval;
  URLRequestCachePolicy cachePolicy = URLRequestCachePolicy::UseProtocolCachePolicy;

  URLRequest() = default;
  explicit URLRequest(std::string url_,
                      URLRequestCachePolicy policy = URLRequestCachePolicy::UseProtocolCachePolicy,
                      double timeout = kDefaultTimeoutInterval)
      : url(std::move(url_)), timeoutInterval(timeout), cachePolicy(policy) {}

  // Header names compare without case.
  std::optional<std::string> valueForHTTPHeaderField(std::string_view name) const;
  // Replaces the field (every field of that name); an empty value removes it.
  void setValueForHTTPHeaderField(std::string_view name, std::string value);

  // Parts of `url`; empty (port: nothing) when the text is not an absolute URL.
  std::string scheme() const;
  std::string host() const;
  std::optional<std::uint16_t> port() const;

  friend bool operator==(const URLRequest&, const URLRequest&) = default;
};

}  // namespace platform

#endif  // PLATFORM_UI_URLREQUEST_H_
