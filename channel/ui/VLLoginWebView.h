#ifndef CHANNEL_UI_VLLOGINWEBVIEW_H_
#define CHANNEL_UI_VLLOGINWEBVIEW_H_
// A titled web panel over a LegacyWebView, shown over the game by the login
// window. Comes from the nib named after its class (registerAccountFormNibs,
// AccountFormNibs.h). Main queue only.
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/LegacyWebViewDelegate.h"
#include "platform/ui/SceneView.h"

namespace channel {

class VLLoginWebView : public platform::SceneView, public platform::LegacyWebViewDelegate {
 public:
  using SceneView::SceneView;
  static std::shared_ptr<VLLoginWebView> ViewFromXib();
  void build();

  const std::shared_ptr<platform::LegacyWebView>& webView() const { return webView_; }
  const std::shared_ptr<platform::Button>& moreBtn() const { return moreBtn_; }
  const std::shared_ptr<platform::Label>& titleL() const { return titleL_; }
  std::string url;
  std::string name;
  bool isShowMore = false;

  void setName(const std::string& value);
  void setUrl(const std::string& value);
  void setIsShowMore(bool value);
  void goBack();
  // Opens `url` outside only when it is an http(s) address; other
  // schemes are logged and dropped.
  void doMoreBtnClick();

  void didStartLoad(platform::LegacyWebView&) override;
  void didFailLoad(platform::LegacyWebView&, const platform::WebError&) override;

 private:
  std::shared_ptr<platform::LegacyWebView> webView_;
  std::shared_ptr<platform::Button> moreBtn_;
  std::shared_ptr<platform::Label> titleL_;
};

}  // namespace channel

#endif  // CHANNEL_UI_VLLOGINWEBVIEW_H_
