#ifndef PLATFORM_UI_WEBERROR_H_
#define PLATFORM_UI_WEBERROR_H_
// The error a web view reports for a failed load or script: a domain and a
// code as the platform gives them, with a text for people and logs.
#include <string>

namespace platform {

inline constexpr const char* kURLErrorDomain = "NSURLErrorDomain";
inline constexpr const char* kWebKitErrorDomain = "WebKitErrorDomain";
inline constexpr const char* kWKErrorDomain = "WKErrorDomain";

// Codes of kURLErrorDomain.
enum URLErrorCode : int {
  kURLErrorCancelled = -999,
  kURLErrorBadURL = -1000,
  kURLErrorTimedOut = -1001,
  kURLErrorUnsupportedURL = -1002,
  kURLErrorCannotFindHost = -1003,
  kURLErrorCannotConnectToHost = -1004,
  kURLErrorNetworkConnectionLost = -1005,
  kURLErrorNotConnectedToInternet = -1009,
};

// Codes of kWebKitErrorDomain and kWKErrorDomain.
enum WebKitErrorCode : int {
  kWebKitErrorCannotShowURL = 101,
  kWebKitErrorFrameLoadInterruptedByPolicyChange = 102,
  kWKErrorJavaScriptExceptionOccurred = 4,
  kWKErrorJavaScriptResultTypeIsUnsupported = 5,
};

struct WebError {
  std::string domain;
  int code = 0;
  std::string localizedDescription;
  // The address whose load failed, when a load failed.
  std::string failingURL;

  static WebError notConnectedToInternet(std::string url);
  static WebError timedOut(std::string url);
  static WebError cannotConnectToHost(std::string url);
  static WebError cancelled(std::string url);
  static WebError frameLoadInterrupted(std::string url);
  static WebError javaScriptException(std::string message);

  friend bool operator==(const WebError&, const WebError&) = default;
};

}  // namespace platform

#endif  // PLATFORM_UI_WEBERROR_H_
