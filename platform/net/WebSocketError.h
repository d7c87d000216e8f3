#ifndef PLATFORM_NET_WEBSOCKETERROR_H_
#define PLATFORM_NET_WEBSOCKETERROR_H_
// Why a WebSocket failed. Transport failures carry the platform's URL-loading
// error numbers (negative, the HTTP client's own), so a caller treats them
// like any other network failure; a frame that broke the protocol carries
// the close status the protocol gives it (1002, 1007, 1009).
#include "platform/net/HttpError.h"
#include "platform/values/Error.h"

#include <string>
#include <utility>

namespace platform {

enum class WebSocketErrorCode : int {
  BadURL = kHttpErrorBadURL,
  TimedOut = kHttpErrorTimedOut,
  UnsupportedURL = kHttpErrorUnsupportedURL,
  CannotFindHost = kHttpErrorCannotFindHost,
  CannotConnectToHost = kHttpErrorCannotConnectToHost,
  NetworkConnectionLost = kHttpErrorNetworkConnectionLost,
  BadServerResponse = kHttpErrorBadServerResponse,  // the server declined the upgrade
  SecureConnectionFailed = kHttpErrorSecureConnectionFailed,
  ServerCertificateUntrusted = kHttpErrorServerCertificateUntrusted,
  ProtocolError = 1002,
  InvalidPayload = 1007,  // a text message that is not UTF-8
  MessageTooBig = 1009,
};

inline Error webSocketError(WebSocketErrorCode code, std::string description) {
  return Error{static_cast<int>(code), std::move(description)};
}

inline bool isWebSocketError(const Error& error, WebSocketErrorCode code) {
  return error.code == static_cast<int>(code);
}

}  // namespace platform

#endif  // PLATFORM_NET_WEBSOCKETERROR_H_
