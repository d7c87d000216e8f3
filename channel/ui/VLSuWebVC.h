#ifndef CHANNEL_UI_VLSUWEBVC_H_
#define CHANNEL_UI_VLSUWEBVC_H_
// The channel's web page, shown by the user centre's tabs and links and by
// the login window's agreement links: scene "VLSuWebVC" of the storyboard
// "VLSuTabBarVC". `name` titles it, `url` loads when the view loads, only
// when it is an http(s) address (another is logged without its query). Its
// back button goes back through the page's history first, then pops the
// page (isShowSuperVc) or closes the user centre through its navigation
// controller and brings the floating button back unless switched off. An
// address that contains "vorlin://rw" anywhere (also inside a query) is not
// loaded: the box page (ShareVale::iosWapBoxUrl) opens outside instead, when
// it is an http(s) address.
#include <memory>
#include <string>

#include "channel/ui/VLBaseVC.h"
#include "platform/ui/Forward.h"
#include "platform/ui/LegacyWebViewDelegate.h"

namespace channel {

class VLSuWebVC : public VLBaseVC, public platform::LegacyWebViewDelegate {
 public:
  static constexpr const char* kStoryboard = "VLSuTabBarVC";
  static constexpr const char* kScene = "VLSuWebVC";

  std::string name;
  std::string url;
  bool isShowSuperVc = false;

  // A new page from its storyboard (registering the scene on first use).
  static std::shared_ptr<VLSuWebVC> fromStoryboard();

  // Pushes a page titled `title` showing `address`, whose back button pops,
  // on the navigation controller that `from` (or a parent of it) shows in.
  static void pushFrom(platform::ViewController& from, const std::string& title,
                       const std::string& address);

  std::shared_ptr<platform::LegacyWebView> webView() const { return webView_; }

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void goBack();

  bool shouldStartLoadWithRequest(platform::LegacyWebView& webView,
                                  const platform::URLRequest& request,
                                  platform::LegacyNavigationType type) override;
  void didStartLoad(platform::LegacyWebView& webView) override;
  void didFailLoad(platform::LegacyWebView& webView, const platform::WebError& error) override;

 private:
  std::shared_ptr<platform::LegacyWebView> webView_;
};

void registerVLSuWebVCScene();

// Opens the box page (ShareVale::iosWapBoxUrl) outside when it is an http(s)
// address; anything else, or none, opens nothing and is logged without the
// address.
void openUserCentreBoxPage();
// Whether `address` holds the box page's link: the text "vorlin://rw"
// anywhere in it, in that case.
bool isBoxPageLink(const std::string& address);

}  // namespace channel

#endif  // CHANNEL_UI_VLSUWEBVC_H_
