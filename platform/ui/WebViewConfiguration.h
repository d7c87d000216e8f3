#ifndef PLATFORM_UI_WEBVIEWCONFIGURATION_H_
#define PLATFORM_UI_WEBVIEWCONFIGURATION_H_
// How a web view is made: its user content controller (shared by every web
// view made with the configuration), page preferences and content mode.
// A web view keeps a copy of the configuration it was made with.
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class UserContentController;

struct WebPreferences {
  bool javaScriptEnabled = true;
  bool javaScriptCanOpenWindowsAutomatically = false;
  double minimumFontSize = 0;
};

// The content mode pages are asked for (the platform's default webpage
// preferences).
enum class WebContentMode { Recommended, Mobile, Desktop };

class WebViewConfiguration {
 public:
  // With a fresh user content controller.
  WebViewConfiguration();

  const std::shared_ptr<UserContentController>& userContentController() const {
    return userContentController_;
  }
  void setUserContentController(std::shared_ptr<UserContentController> controller);

  WebPreferences& preferences() { return preferences_; }
  const WebPreferences& preferences() const { return preferences_; }

  WebContentMode defaultContentMode() const { return contentMode_; }
  void setDefaultContentMode(WebContentMode mode) { contentMode_ = mode; }
  bool allowsInlineMediaPlayback() const { return inlineMediaPlayback_; }
  void setAllowsInlineMediaPlayback(bool on) { inlineMediaPlayback_ = on; }
  const std::string& applicationNameForUserAgent() const { return applicationName_; }
  void setApplicationNameForUserAgent(std::string name) { applicationName_ = std::move(name); }

  // Settings made by key, as the platform's key-value coding sets private
  // ones ("_allowUniversalAccessFromFileURLs"); engines apply those they know.
  void setValue(const std::string& key, bool value) { values_[key] = value; }
  std::optional<bool> valueForKey(const std::string& key) const;
  const std::map<std::string, bool>& values() const { return values_; }

 private:
  std::shared_ptr<UserContentController> userContentController_;
  WebPreferences preferences_;
  WebContentMode contentMode_ = WebContentMode::Recommended;
  bool inlineMediaPlayback_ = false;
  std::string applicationName_;
  std::map<std::string, bool> values_;
};

}  // namespace platform

#endif  // PLATFORM_UI_WEBVIEWCONFIGURATION_H_
