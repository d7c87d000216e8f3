#ifndef PLATFORM_UI_WEBPAGEVIEW_H_
#define PLATFORM_UI_WEBPAGEVIEW_H_
// What both kinds of web view (WebView, LegacyWebView) share: the page's
// scroll view filling the view, the engine (a WebViewBackend made by the
// process-wide factory), the page's state as the engine reports it, and
// the engine told where the view sits in its window and whether it shows.
// The kinds differ in how they load, evaluate scripts and whom they tell
// of the engine's events.
#include "platform/ui/View.h"
#include "platform/ui/WebViewBackend.h"
#include "platform/ui/WebViewConfiguration.h"

#include <memory>
#include <string>

namespace platform {

class ScrollView;

class WebPageView : public View, protected WebViewBackendHost {
 public:
  ~WebPageView() override;

  // A copy of the configuration it was made with (the user content
  // controller is shared); a legacy view's is the default one.
  const WebViewConfiguration& configuration() const override { return configuration_; }

  void stopLoading();
  bool canGoBack() const { return page_.canGoBack; }
  bool canGoForward() const { return page_.canGoForward; }
  bool isLoading() const { return page_.loading; }
  // The address of the page shown (the last committed load).
  const std::string& url() const { return page_.url; }

  // The page's scroll view (scrollEnabled, bounces, content insets), a
  // subview filling the web view.
  std::shared_ptr<ScrollView> scrollView() const override { return scrollView_; }

  // ---- Engine (the shell and tests) ------------------------------------
  WebViewBackend* backend() const { return backend_.get(); }
  Rect frameInWindow() const override;
  bool isShownInWindow() const override;

  void setHidden(bool hidden) override;
  void layoutSubviews() override;
  void didMoveToWindow() override;

 protected:
  WebPageView(const Rect& frame, WebViewConfiguration configuration);
  // Made last by each kind's constructor, once everything the engine may
  // read is there; each kind's destructor ends it first
  // (endEngine), before its own members go.
  void startEngine(WebViewKind kind);
  void endEngine() { backend_.reset(); }

  WebViewConfiguration configuration_;
  WebPageState page_;

 private:
  std::shared_ptr<ScrollView> scrollView_;
  std::unique_ptr<WebViewBackend> backend_;
};

}  // namespace platform

#endif  // PLATFORM_UI_WEBPAGEVIEW_H_
