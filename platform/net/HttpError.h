#ifndef PLATFORM_NET_HTTPERROR_H_
#define PLATFORM_NET_HTTPERROR_H_
// Transport failures of the HTTP client, numbered as the platform's URL
// loading system numbers them, so callers map them to texts by code. An HTTP
// error status (404, 500) is not a transport failure: it is a response.
#include <string>

namespace platform {

enum HttpErrorCode : int {
  kHttpErrorUnknown = -1,
  kHttpErrorCancelled = -999,
  kHttpErrorBadURL = -1000,
  kHttpErrorTimedOut = -1001,
  kHttpErrorUnsupportedURL = -1002,
  kHttpErrorCannotFindHost = -1003,
  kHttpErrorCannotConnectToHost = -1004,
  kHttpErrorNetworkConnectionLost = -1005,
  kHttpErrorDNSLookupFailed = -1006,
  kHttpErrorHTTPTooManyRedirects = -1007,
  kHttpErrorResourceUnavailable = -1008,
  kHttpErrorNotConnectedToInternet = -1009,
  kHttpErrorBadServerResponse = -1011,
  kHttpErrorUserCancelledAuthentication = -1012,
  kHttpErrorUserAuthenticationRequired = -1013,
  kHttpErrorZeroByteResource = -1014,
  kHttpErrorCannotDecodeRawData = -1015,
  kHttpErrorCannotDecodeContentData = -1016,
  kHttpErrorCannotParseResponse = -1017,
  kHttpErrorDataLengthExceedsMaximum = -1103,
  kHttpErrorSecureConnectionFailed = -1200,
  kHttpErrorServerCertificateUntrusted = -1202,
};

struct HttpError {
  int code = kHttpErrorUnknown;
  // For people and logs; never holds a request's query or body.
  std::string description;

  friend bool operator==(const HttpError&, const HttpError&) = default;
};

// The platform's wording for a code ("The request timed out.").
std::string httpErrorText(int code);
// A failure with that wording, and `detail` (what the transport said) after it.
HttpError makeHttpError(int code, const std::string& detail = {});

}  // namespace platform

#endif  // PLATFORM_NET_HTTPERROR_H_
