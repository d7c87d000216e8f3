#ifndef PLATFORM_UI_APPLICATIONDELEGATE_H_
#define PLATFORM_UI_APPLICATIONDELEGATE_H_
// The application's listener: launch, the life-cycle turns and URLs handed to
// the application. The application holds its delegate; the delegate holds the
// main window.
#include <memory>
#include <string>

namespace platform {

class Application;
class Window;

struct LaunchOptions {
  // A URL the application was launched to open, with the opening app's id.
  std::string url;
  std::string sourceApplication;
};

struct OpenURLOptions {
  // The id of the app that handed the URL over, empty when unknown.
  std::string sourceApplication;
};

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;

  std::shared_ptr<Window> window() const { return window_; }
  void setWindow(std::shared_ptr<Window> window) { window_ = std::move(window); }

  virtual bool didFinishLaunching(Application&, const LaunchOptions&) { return true; }
  virtual void applicationDidBecomeActive(Application&) {}
  virtual void applicationWillResignActive(Application&) {}
  virtual void applicationDidEnterBackground(Application&) {}
  virtual void applicationWillEnterForeground(Application&) {}
  virtual void applicationWillTerminate(Application&) {}

  // A URL handed to the application (application:openURL:options:). The
  // default asks the older entry with the source application.
  virtual bool openURL(Application& app, const std::string& url, const OpenURLOptions& options) {
    return openURL(app, url, options.sourceApplication);
  }
  // application:openURL:sourceApplication:annotation: (no annotation here)
  virtual bool openURL(Application&, const std::string& /*url*/,
                       const std::string& /*sourceApplication*/) {
    return false;
  }

 private:
  std::shared_ptr<Window> window_;
};

}  // namespace platform

#endif  // PLATFORM_UI_APPLICATIONDELEGATE_H_
