#ifndef SHELL_LIB_WEBKITENGINE_H_
#define SHELL_LIB_WEBKITENGINE_H_
// The desktop's web engine: every platform web view (WebView, LegacyWebView)
// runs on a WebKitGTK view that lives in the desktop window's web layer, at
// the view's place on the screen. It keeps the platform's contract (see
// platform/ui/WebViewBackend.h) on WebKitGTK's terms:
//
//  - script messages: a page posts with
//    window.webkit.messageHandlers.NAME.postMessage(body). The names are
//    shown to pages by a script of our own in every frame; each message is
//    carried to the host through an isolated script world, which reads the
//    sending frame's origin itself (the page cannot forge it) and tells
//    whether it is the main frame. The engine only takes each message's
//    text; the gate (WebKitEngineBridge.h) bounds what waits, parses it off
//    the main queue and hands it to the host on a later turn.
//  - navigation and response policy through WebKit's decide-policy, load
//    events and failures through load-changed and load-failed, the page's
//    state (address, title, progress, history) through its properties.
//    WebKitGTK asks the action policy for frames' loads too and does not
//    say which frame is to be loaded: every action but a new window's
//    names the main frame as its target (the response policy does tell).
//    WebKitGTK loads with GET only: a request's method and body are not sent.
//    A load the host asked for that WebKitGTK starts and then drops without
//    commit, failure or finish (seen when a fresh page is asked for twice a
//    few milliseconds apart) is asked for again, a few times, then told as
//    a failed provisional navigation.
//  - alert, confirm and prompt through script-dialog, answered later.
//  - a web process that ended (crashed, killed for memory) through
//    web-process-terminated, as webContentProcessDidTerminate.
//  - evaluation through webkit_web_view_evaluate_javascript, the result
//    read back as JSON.
#include "platform/ui/Forward.h"
#include "platform/ui/WebViewBackend.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkFixed GtkFixed;
typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitUserContentManager WebKitUserContentManager;
typedef struct _cairo_surface cairo_surface_t;

namespace shell {

// What the engines share with the desktop window. Engines hold it weakly:
// once the window is gone an engine lets its widget go with it.
struct WebLayer {
  GtkFixed* container = nullptr;
  WebKitWebContext* context = nullptr;
  // Asked when a web view's place or visibility may have changed.
  std::function<void()> placementChanged;
  // A click reached a page (native text inputs stop editing).
  std::function<void()> pageClicked;
  // A page made ahead with its web process started (prepareSparePage); the
  // next engine takes it instead of making its own.
  WebKitWebView* spareView = nullptr;
  WebKitUserContentManager* spareContent = nullptr;
};

// Makes the layer's spare page and starts its web process, so that the
// first web view's first load does not wait for a process to start.
// Nothing when there is one already.
void prepareSparePage(WebLayer& layer);
// Lets an untaken spare page go.
void dropSparePage(WebLayer& layer);

class WebKitEngine final : public platform::WebViewBackend {
 public:
  WebKitEngine(platform::WebViewBackendHost& host, platform::WebViewKind kind,
               std::weak_ptr<WebLayer> layer);
  ~WebKitEngine() override;
  WebKitEngine(const WebKitEngine&) = delete;
  WebKitEngine& operator=(const WebKitEngine&) = delete;

  // The engine behind a view; null when another engine runs it.
  static WebKitEngine* of(const platform::View& view);
  // Every engine alive, oldest first.
  static std::vector<WebKitEngine*> all();

  // ---- The desktop window -------------------------------------------------
  // Puts the page at `screenFrame` (points) and shows or hides it.
  void place(const platform::Rect& screenFrame, bool shown);
  bool isPlacedAndShown() const;
  const platform::Rect& placedFrame() const;
  GtkWidget* widget() const;
  // Takes a picture of the visible page; `done` gets a cairo image surface
  // (null when WebKit could not draw it), on the main thread.
  void snapshot(std::function<void(cairo_surface_t*)> done);
  // Ends the page's web process as a crash would: the page goes blank and
  // the host hears webContentProcessDidTerminate (tests, --script).
  void terminateWebProcess();

  // ---- WebViewBackend -------------------------------------------------------
  platform::NavigationId loadRequest(const platform::URLRequest& request) override;
  platform::NavigationId loadHTMLString(const std::string& html,
                                        const std::string& baseURL) override;
  platform::NavigationId reload() override;
  platform::NavigationId goBack() override;
  platform::NavigationId goForward() override;
  void stopLoading() override;
  void evaluateJavaScript(
      const std::string& script,
      std::function<void(const platform::JavaScriptResult&)> completion) override;
  std::optional<std::string> evaluateJavaScriptNow(const std::string& script) override;
  void frameChanged(const platform::Rect& frameInWindow) override;
  void hiddenChanged(bool hidden) override;
  void userContentChanged(const std::vector<std::string>& handlerNames) override;

  // The name of the isolated world that carries script messages.
  static constexpr const char* kBridgeWorld = "gamehost-bridge";

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// Installs WebKitEngine as the engine of web views made from now on.
void installWebKitEngine(const std::shared_ptr<WebLayer>& layer);

// Runs GLib's main context until `done` or `limitSeconds` passes, with the
// platform's main queue and the window's input held back (the legacy web
// view's synchronous script evaluation waits like this).
bool waitNested(const std::function<bool()>& done, double limitSeconds);
// True while waitNested runs.
bool isWaitingNested();

}  // namespace shell

#endif  // SHELL_LIB_WEBKITENGINE_H_
