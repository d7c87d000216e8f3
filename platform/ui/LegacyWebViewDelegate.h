#ifndef PLATFORM_UI_LEGACYWEBVIEWDELEGATE_H_
#define PLATFORM_UI_LEGACYWEBVIEWDELEGATE_H_
// The listener of a LegacyWebView. Every method has a default: every load
// may start, the events do nothing.
#include "platform/ui/URLRequest.h"
#include "platform/ui/WebError.h"

namespace platform {

class LegacyWebView;

enum class LegacyNavigationType {
  LinkClicked,
  FormSubmitted,
  BackForward,
  Reload,
  FormResubmitted,
  Other
};

class LegacyWebViewDelegate {
 public:
  virtual ~LegacyWebViewDelegate() = default;

  // Asked before any frame loads; false refuses the load (nothing follows).
  virtual bool shouldStartLoadWithRequest(LegacyWebView& /*webView*/, const URLRequest& /*request*/,
                                          LegacyNavigationType /*navigationType*/) {
    return true;
  }
  virtual void didStartLoad(LegacyWebView& /*webView*/) {}
  virtual void didFinishLoad(LegacyWebView& /*webView*/) {}
  virtual void didFailLoad(LegacyWebView& /*webView*/, const WebError& /*error*/) {}
};

}  // namespace platform

#endif  // PLATFORM_UI_LEGACYWEBVIEWDELEGATE_H_
