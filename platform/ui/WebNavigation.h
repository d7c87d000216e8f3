#ifndef PLATFORM_UI_WEBNAVIGATION_H_
#define PLATFORM_UI_WEBNAVIGATION_H_
// What a web view's listeners are told about a navigation: the frame that
// asks or is loaded, the action (request and kind), the response, and the
// decisions a listener answers with.
#include "platform/ui/URLRequest.h"
#include "platform/ui/WebError.h"
#include "platform/values/Expected.h"
#include "platform/values/Json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Names one navigation across its events; 0 is none (a load that could not
// start, such as goBack without history).
using NavigationId = std::uint64_t;

enum class NavigationType {
  LinkActivated,
  FormSubmitted,
  BackForward,
  Reload,
  FormResubmitted,
  Other
};

enum class NavigationActionPolicy { Cancel, Allow };
enum class NavigationResponsePolicy { Cancel, Allow };

// Where a frame's content comes from: scheme ("https"), host and port (0
// when the scheme's default applies).
struct SecurityOrigin {
  std::string protocol;
  std::string host;
  int port = 0;

  // The origin of an address; empty parts when it has none.
  static SecurityOrigin of(const std::string& url);

  friend bool operator==(const SecurityOrigin&, const SecurityOrigin&) = default;
};

struct FrameInfo {
  bool isMainFrame = true;
  // The frame's current request (its address).
  URLRequest request;
  SecurityOrigin securityOrigin;

  static FrameInfo mainFrame(const std::string& url);
  static FrameInfo subFrame(const std::string& url);

  friend bool operator==(const FrameInfo&, const FrameInfo&) = default;
};

struct NavigationAction {
  URLRequest request;
  NavigationType navigationType = NavigationType::Other;
  // The frame that started it (the main frame for loads the app asked for).
  FrameInfo sourceFrame;
  // The frame to be loaded; nothing for a new window (target="_blank").
  std::optional<FrameInfo> targetFrame;

  bool targetsMainFrame() const { return targetFrame && targetFrame->isMainFrame; }
};

struct NavigationResponse {
  std::string url;
  int statusCode = 200;
  std::string mimeType = "text/html";
  HttpFields headers;
  bool isForMainFrame = true;
  bool canShowMIMEType = true;
};

// What a script evaluation gives: its value as JSON (null for undefined),
// or the error (a script exception, an unsupported result type).
using JavaScriptResult = Expected<Json, WebError>;

}  // namespace platform

#endif  // PLATFORM_UI_WEBNAVIGATION_H_
