/*
 * Carries one posted message. The body sits behind a shared pointer to const, so copying a
 * message, as sentBy does, shares the JSON instead of duplicating it.
 */
#include "platform/ui/ScriptMessage.h"

#include <nlohmann/json.hpp>

namespace platform {

ScriptMessage::ScriptMessage(std::string name, Json body, FrameInfo frameInfo,
                             std::weak_ptr<WebView> webView)
    : name_(std::move(name)),
      body_(std::make_shared<const Json>(std::move(body))),
      frameInfo_(std::move(frameInfo)),
      webView_(std::move(webView)) {}

ScriptMessage ScriptMessage::withText(std::string name, std::string text, FrameInfo frameInfo,
                                      std::weak_ptr<WebView> webView) {
  return ScriptMessage(std::move(name), Json(std::move(text)), std::move(frameInfo),
                       std::move(webView));
}

ScriptMessage ScriptMessage::sentBy(std::weak_ptr<WebView> webView) const {
  // Only the sender changes in the copy; this message keeps its own.
  ScriptMessage copy = *this;
  copy.webView_ = std::move(webView);
  return copy;
}

bool ScriptMessage::isTextBody() const {
  return body_->is_string();
}

std::string ScriptMessage::bodyText() const {
  // The type is tested first because get<std::string>() throws on a JSON value of another type.
  return body_->is_string() ? body_->get<std::string>() : std::string();
}

}  // namespace platform
