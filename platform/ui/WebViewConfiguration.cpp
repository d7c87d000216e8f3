/*
 * Gives a configuration its user content controller and looks up its keyed settings.
 */
#include "platform/ui/WebViewConfiguration.h"

#include "platform/ui/UserContentController.h"

namespace platform {

WebViewConfiguration::WebViewConfiguration()
    : userContentController_(std::make_shared<UserContentController>()) {}

void WebViewConfiguration::setUserContentController(
    std::shared_ptr<UserContentController> controller) {
  // A null argument installs a fresh controller rather than clearing it.
  userContentController_ =
      controller ? std::move(controller) : std::make_shared<UserContentController>();
}

std::optional<bool> WebViewConfiguration::valueForKey(const std::string& key) const {
  const auto it = values_.find(key);
  // Empty means not set, which differs from a stored false.
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

}  // namespace platform
