#ifndef CHANNEL_UI_VLWEBPAYVC_H_
#define CHANNEL_UI_VLWEBPAYVC_H_
// The H5 pay page, shown by the pay centre and the user centre's top-up:
// loads a pay address in a legacy web view and tells its
// owner (webViewCallBack) whenever the player comes back: the application
// becoming active again, or the back item. In WeChat H5 mode the address
// is percent-escaped and asked for with the channel host as "Referer".
#include <functional>
#include <memory>
#include <string>

#include "channel/ui/VLBaseVC.h"
#include "platform/foundation/ObserverHandle.h"
#include "platform/ui/Forward.h"
#include "platform/ui/LegacyWebViewDelegate.h"

namespace channel {

class VLWebPayVC : public VLBaseVC, public platform::LegacyWebViewDelegate {
 public:
  static constexpr double kTimeoutSeconds = 60;

  VLWebPayVC();
  ~VLWebPayVC() override;

  std::string url;
  bool isGFWXH5 = false;
  std::function<void(VLWebPayVC& page)> webViewCallBack;

  const std::shared_ptr<platform::LegacyWebView>& webView();
  const std::shared_ptr<platform::ActivityIndicatorView>& avi();

  void viewDidLoad() override;
  void popAction() override;
  void cancelBtnClick();
  void loadUrl();

  bool shouldAutorotate() const override { return false; }
  platform::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

  bool shouldStartLoadWithRequest(platform::LegacyWebView& webView,
                                  const platform::URLRequest& request,
                                  platform::LegacyNavigationType type) override;
  void didFinishLoad(platform::LegacyWebView& webView) override;
  void didFailLoad(platform::LegacyWebView& webView, const platform::WebError& error) override;

 private:
  std::shared_ptr<platform::LegacyWebView> webView_;
  std::shared_ptr<platform::ActivityIndicatorView> avi_;
  platform::ObserverHandle becameActive_;
};

}  // namespace channel

#endif  // CHANNEL_UI_VLWEBPAYVC_H_
