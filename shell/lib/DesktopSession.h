#ifndef SHELL_LIB_DESKTOPSESSION_H_
#define SHELL_LIB_DESKTOPSESSION_H_
// The desktop window the app runs in: a GTK window of the simulated
// screen's size holding a web layer (every web view's WebKitGTK page, at its
// frame) under a transparent native layer (the view tree drawn by the UI
// kit's renderer). A click goes to the native view that hit-testing finds,
// else to the page below: the native layer takes input only where native
// views would take a touch. Keys go to the native first responder while the
// keyboard is up, else to the focused page.
//
// One session per process. It owns the GTK side; the platform's main queue
// runs inside GLib's loop while it lives.
//
//   auto session = DesktopSession::start({.screenSize = {667, 375}});
//   ... build windows and web views ...
//   (*session)->runUntil([&] { return loaded; }, 10);
//   auto picture = (*session)->snapshot();
#include "platform/render/RenderedImage.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Screen.h"
#include "platform/values/Expected.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace shell {

struct SessionOptions {
  // Points, in the orientation below (the long side follows it).
  platform::Size screenSize{667, 375};
  platform::InterfaceOrientation orientation = platform::InterfaceOrientation::LandscapeRight;
  // Pixels per point: 1 or 2.
  int scale = 2;
  // Where pages keep cookies and storage; empty: nothing is kept.
  std::filesystem::path webDataDirectory;
  std::string title = "gamehost";
};

class DesktopSession {
 public:
  // Opens the display (starting Xvfb when there is none), initialises GTK,
  // configures the main screen, puts the main queue into GLib's loop, shows
  // the window and installs the WebKitGTK engine for web views made from
  // now on.
  static platform::Expected<std::unique_ptr<DesktopSession>> start(const SessionOptions& options);
  // Drops the engine factory and closes the window (web views still alive
  // let their pages go with it).
  ~DesktopSession();
  DesktopSession(const DesktopSession&) = delete;
  DesktopSession& operator=(const DesktopSession&) = delete;

  static DesktopSession* current();

  // Gives the main screen the options' size, scale and orientation (start()
  // does it too), for an application launched before its window opens.
  static void configureMainScreen(const SessionOptions& options);

  // Starts what the web engine needs for a page about to be loaded from
  // `url` (a web process for the first web view, the network process with
  // the address's host resolved), so that the
  // load, when it comes, does not wait for them.
  void prepareForPage(const std::string& url);

  // ---- Running ------------------------------------------------------------
  // Runs GLib's loop (main-queue tasks, GTK, WebKit) until `done` or the
  // limit of real time; answers whether `done` came true.
  bool runUntil(const std::function<bool()>& done, double limitSeconds);
  void runFor(double seconds);
  // Runs until requestQuit; answers its exit code.
  int run();
  void requestQuit(int exitCode);
  bool quitRequested() const;

  // Lays out, places the pages, updates the input area and redraws now
  // (otherwise this happens on the next frame after a change).
  void refresh();

  // ---- Pictures -----------------------------------------------------------
  // The whole window as shown: every visible page (WebKit's own snapshot)
  // with the native layer drawn over it, at the screen's scale.
  void snapshot(std::function<void(platform::Expected<platform::RenderedImage>)> done);
  // The same, waiting for it (running the loop) up to `limitSeconds`.
  platform::Expected<platform::RenderedImage> snapshotNow(double limitSeconds = 15);
  // The native layer alone (pages cut out), as drawn into the window.
  platform::RenderedImage renderNativeLayer() const;

  // ---- Real input (end-to-end tests) -----------------------------------
  // A left click at a screen point through the X server, so the window's
  // input area decides who gets it.
  platform::Expected<void> clickAt(platform::Point screenPoint);
  // Whether the native layer takes input at a screen point.
  bool nativeLayerTakesInputAt(platform::Point screenPoint) const;

  struct Impl;

 private:
  DesktopSession();
  std::unique_ptr<Impl> impl_;
};

}  // namespace shell

#endif  // SHELL_LIB_DESKTOPSESSION_H_
