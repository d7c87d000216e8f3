/*
 * Builds transport failures from a numeric code and an optional detail. makeHttpError takes its
 * wording from httpErrorText, so the same code reads the same wherever the failure was made.
 */
#include "platform/net/HttpError.h"

namespace platform {

// Takes a plain int, so values outside HttpErrorCode are accepted and get the default text.
std::string httpErrorText(int code) {
  switch (code) {
    case kHttpErrorCancelled: return "cancelled";
    case kHttpErrorBadURL: return "bad URL";
    case kHttpErrorTimedOut: return "The request timed out.";
    case kHttpErrorUnsupportedURL: return "unsupported URL";
    case kHttpErrorCannotFindHost:
      return "A server with the specified hostname could not be found.";
    case kHttpErrorCannotConnectToHost: return "Could not connect to the server.";
    case kHttpErrorNetworkConnectionLost: return "The network connection was lost.";
    case kHttpErrorDNSLookupFailed: return "DNS lookup failed.";
    case kHttpErrorHTTPTooManyRedirects: return "too many HTTP redirects";
    case kHttpErrorResourceUnavailable: return "resource unavailable";
    case kHttpErrorNotConnectedToInternet: return "The Internet connection appears to be offline.";
    case kHttpErrorBadServerResponse: return "bad server response";
    case kHttpErrorUserCancelledAuthentication: return "user cancelled authentication";
    case kHttpErrorUserAuthenticationRequired: return "user authentication required";
    case kHttpErrorZeroByteResource: return "zero byte resource";
    case kHttpErrorCannotDecodeRawData: return "cannot decode raw data";
    case kHttpErrorCannotDecodeContentData: return "cannot decode content data";
    case kHttpErrorCannotParseResponse: return "cannot parse response";
    case kHttpErrorDataLengthExceedsMaximum: return "resource exceeds maximum size";
    case kHttpErrorSecureConnectionFailed:
      return "An SSL error has occurred and a secure connection to the server cannot be made.";
    case kHttpErrorServerCertificateUntrusted: return "The certificate for this server is invalid.";
    // kHttpErrorUnknown has no case of its own and ends up here too.
    default: return "unknown error";
  }
}

// Code -1001 with "no answer in time" gives "The request timed out. (no answer in time)"; an empty
// detail adds no brackets. HttpError's == compares the description as well, so two failures with
// one code but different details are not equal.
HttpError makeHttpError(int code, const std::string& detail) {
  std::string description = httpErrorText(code);
  if (!detail.empty()) description += " (" + detail + ")";
  return HttpError{code, std::move(description)};
}

}  // namespace platform
