#ifndef PLATFORM_NET_HTTPRESPONSE_H_
#define PLATFORM_NET_HTTPRESPONSE_H_
// What a request ends with: a response (any HTTP status, body possibly
// empty) or a transport failure.
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/HttpError.h"
#include "platform/net/HttpFields.h"
#include "platform/values/Expected.h"

namespace platform {

struct HttpResponse {
  int status = 0;
  // The final response's headers, in the order received.
  HttpFields headers;
  // Decoded when the server used a content coding (gzip, deflate, ...).
  std::string body;
  // The address that answered, after redirects.
  std::string url;

  std::optional<std::string> header(std::string_view name) const {
    return headerValue(headers, name);
  }
};

using HttpResult = Expected<HttpResponse, HttpError>;

inline HttpResult httpFailure(HttpError error) {
  return Unexpected<HttpError>(std::move(error));
}
inline HttpResult httpFailure(int code, const std::string& detail = {}) {
  return httpFailure(makeHttpError(code, detail));
}

}  // namespace platform

#endif  // PLATFORM_NET_HTTPRESPONSE_H_
