#ifndef GAMESDK_CORE_POPUPS_NOTICEPOPUPVIEW_H_
#define GAMESDK_CORE_POPUPS_NOTICEPOPUPVIEW_H_
// What the launch notice (ZRJHInitNoticeView) and the notice pop-up
// (ZRJHNoticeView) share: a frame picture, a title, a text view, a web view
// with the page bridge "eventComplete", a text view with one link, a close
// button, and the dimming cover they are shown on over the key window.
//
// Page bridge: a message whose body is the JSON text {"action", "data"},
// with "data" the JSON text of an object holding "link"; the action
// "openurl" opens that link when it is a web address (http or https). Other
// names, actions and bodies are ignored. Links tapped in the texts open the
// same way. A page's confirm panel is answered yes, its alert acknowledged.
//
// Main queue only.
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ScriptMessageHandler.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/WebViewListeners.h"

namespace gamesdk {

class NoticePopupView : public platform::View,
                        public platform::ScriptMessageHandler,
                        public platform::NavigationListener,
                        public platform::UIListener,
                        public platform::TextViewDelegate {
 public:
  static constexpr const char* kBridgeName = "eventComplete";
  // Marks the link text of a type-3 notice; the address is contentUrl().
  static constexpr const char* kLinkMarker = "wenzilianjie://";

  ~NoticePopupView() override;

  // Puts the cover and the pop-up (its frame of the current orientation,
  // centred) on the key window.
  void show();
  // The close button's action: on the main queue, removes the cover, the
  // close button and the pop-up, then runs didDismiss() (once).
  void dissmiss();

  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::ImageView>& backBg() const { return backBg_; }
  const std::shared_ptr<platform::Button>& closeBtn() const { return closeBtn_; }
  const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::TextView>& textView() const { return textView_; }
  const std::shared_ptr<platform::WebView>& wkWebView() const { return wkWebView_; }
  const std::shared_ptr<platform::TextView>& keyTextView() const { return keyTextView_; }
  const std::string& contentStr() const { return contentStr_; }
  const std::string& contentUrl() const { return contentUrl_; }

  // ScriptMessageHandler: the page bridge.
  void userContentController(platform::UserContentController& controller,
                             const platform::ScriptMessage& message) override;
  // TextViewDelegate: opens a web address with the system (anything else is
  // dropped and logged); the text view itself opens nothing.
  bool shouldInteractWithURL(platform::TextView& textView, const std::string& url,
                             platform::TextRange characterRange) override;
  // UIListener: confirm answers yes at once (alert keeps the default: acknowledged).
  void runJavaScriptConfirmPanel(platform::WebView& webView, const std::string& message,
                                 const platform::FrameInfo& frame,
                                 std::function<void(bool)> completionHandler) override;

  // A tap on keyTextView: when the character styling just before the
  // closest text position carries the link, opens contentUrl() as a tap on
  // the link text would.
  void keyTextTapped(platform::GestureRecognizer& recognizer);

 protected:
  NoticePopupView();

  // Makes the parts; the subclass adds and lays them out.
  void makeParts();
  // The web view with the pop-up as its bridge handler and listeners.
  std::shared_ptr<platform::WebView> makeWebView();
  // The pop-up's frame in points for the current orientation.
  virtual platform::Rect panelFrame() const = 0;
  // Runs once after the pop-up was taken down.
  virtual void didDismiss() {}

  // Fills keyTextView with `content` followed by the link text `linkText`
  // (marked on its first occurrence) and keeps the link and its address.
  void fillKeyText(const std::string& content, const std::string& linkText, const std::string& url);

  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::ImageView> backBg_;
  std::shared_ptr<platform::Button> closeBtn_;
  std::shared_ptr<platform::Label> titleLabel_;
  std::shared_ptr<platform::TextView> textView_;
  std::shared_ptr<platform::WebView> wkWebView_;
  std::shared_ptr<platform::TextView> keyTextView_;
  std::string contentStr_;
  std::string contentUrl_;

 private:
  bool dismissed_ = false;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_POPUPS_NOTICEPOPUPVIEW_H_
