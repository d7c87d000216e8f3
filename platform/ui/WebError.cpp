/*
 * Builds the errors by kind, so that each code is always paired with the domain it belongs to; a
 * code means nothing without its domain. The load errors carry the address that failed.
 */
#include "platform/ui/WebError.h"

namespace platform {

WebError WebError::notConnectedToInternet(std::string url) {
  return {kURLErrorDomain, kURLErrorNotConnectedToInternet,
          "The Internet connection appears to be offline.", std::move(url)};
}

WebError WebError::timedOut(std::string url) {
  return {kURLErrorDomain, kURLErrorTimedOut, "The request timed out.", std::move(url)};
}

WebError WebError::cannotConnectToHost(std::string url) {
  return {kURLErrorDomain, kURLErrorCannotConnectToHost, "Could not connect to the server.",
          std::move(url)};
}

WebError WebError::cancelled(std::string url) {
  return {kURLErrorDomain, kURLErrorCancelled, "cancelled", std::move(url)};
}

// Its domain differs from that of cancelled(), so a check for kURLErrorCancelled does not match
// it.
WebError WebError::frameLoadInterrupted(std::string url) {
  return {kWebKitErrorDomain, kWebKitErrorFrameLoadInterruptedByPolicyChange,
          "Frame load interrupted", std::move(url)};
}

// The script's own message becomes the description, and failingURL stays empty because no load
// failed.
WebError WebError::javaScriptException(std::string message) {
  return {kWKErrorDomain, kWKErrorJavaScriptExceptionOccurred, std::move(message), {}};
}

}  // namespace platform
