#ifndef PLATFORM_UI_SCRIPTMESSAGE_H_
#define PLATFORM_UI_SCRIPTMESSAGE_H_
// A message a page posted with window.webkit.messageHandlers.NAME.postMessage(body):
// the handler name, the body (a text, or another JSON value when the page
// posted an object or a number) and the frame that sent it.
#include "platform/ui/WebNavigation.h"
#include "platform/values/Json.h"

#include <memory>
#include <string>

namespace platform {

class WebView;

class ScriptMessage {
 public:
  ScriptMessage(std::string name, Json body, FrameInfo frameInfo,
                std::weak_ptr<WebView> webView = {});
  // A body posted as a text.
  static ScriptMessage withText(std::string name, std::string text, FrameInfo frameInfo,
                                std::weak_ptr<WebView> webView = {});

  const std::string& name() const { return name_; }
  const Json& body() const { return *body_; }
  // Whether the page posted a text (the bridge's messages are texts).
  bool isTextBody() const;
  // The text posted; empty when the body is no text.
  std::string bodyText() const;
  const FrameInfo& frameInfo() const { return frameInfo_; }
  // The web view it came from, if it still exists.
  std::shared_ptr<WebView> webView() const { return webView_.lock(); }
  // The same message, naming `webView` as its sender.
  ScriptMessage sentBy(std::weak_ptr<WebView> webView) const;

 private:
  std::string name_;
  std::shared_ptr<const Json> body_;
  FrameInfo frameInfo_;
  std::weak_ptr<WebView> webView_;
};

}  // namespace platform

#endif  // PLATFORM_UI_SCRIPTMESSAGE_H_
