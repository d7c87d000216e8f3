#ifndef GAMESDK_CORE_POPUPS_ZRUSERPROTOCOLALERVIEW_H_
#define GAMESDK_CORE_POPUPS_ZRUSERPROTOCOLALERVIEW_H_
// The consent pop-up: asks the player to accept the user service agreement
// and the privacy policy before the first login. A white panel with a title,
// the consent text with two links ("《用户隐私政策》" and "《用户服务协议》")
// and two buttons, "不同意" and "同意", on a dimming cover over the key
// window. The core supplies the text and the four actions; "不同意" and the
// links leave the pop-up up, "同意" fades it out, removes it and agrees.
//
//   auto alert = ZRUserProtocolAlerView::create();
//   alert->setStrContent(text);
//   alert->showAlertSureAction(agree, disagree, openPrivacy, openAgreement);
//
// Main queue only.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRUserProtocolAlerView : public platform::View, public platform::TextViewDelegate {
  struct Key {};

 public:
  using Action = std::function<void()>;

  static constexpr const char* kPrivacyLinkText = "《用户隐私政策》";
  static constexpr const char* kAgreementLinkText = "《用户服务协议》";
  static constexpr const char* kPrivacyLink = "privacy://";
  static constexpr const char* kAgreementLink = "delegate://";

  // The platform's `new`: a built pop-up with a zero frame.
  static std::shared_ptr<ZRUserProtocolAlerView> create();
  explicit ZRUserProtocolAlerView(Key);
  ~ZRUserProtocolAlerView() override;

  // Stores the text and shows it with its two links.
  void setStrContent(const std::string& text);
  const std::string& strContent() const { return strContent_; }

  // Puts the cover and the pop-up on the key window and keeps the four
  // actions: agree, disagree, the privacy link, the agreement link.
  void showAlertSureAction(Action sure, Action cancel, Action privateAction, Action delegateAction);

  // The action of both buttons: "同意" fades out over 0.5 s, removes the
  // cover and the pop-up, then agrees; any other sender disagrees at once
  // and leaves the pop-up up.
  void dismissAlertView(const platform::Control& sender);

  // TextViewDelegate: the link taps ("privacy" and "delegate" schemes run
  // their actions; a web address is opened, anything else is dropped).
  bool shouldInteractWithURL(platform::TextView& textView, const std::string& url,
                             platform::TextRange characterRange) override;

  const std::shared_ptr<platform::Button>& coverView() const { return coverView_; }
  const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
  const std::shared_ptr<platform::Label>& titleL() const { return titleL_; }
  const std::shared_ptr<platform::TextView>& textView() const { return textView_; }
  const std::shared_ptr<platform::Button>& agreeBtn() const { return agreeBtn_; }
  const std::shared_ptr<platform::Button>& diagreeBtn() const { return diagreeBtn_; }

 private:
  void drawIt();

  std::shared_ptr<platform::Button> coverView_;
  std::shared_ptr<platform::View> contentView_;
  std::shared_ptr<platform::Label> titleL_;
  std::shared_ptr<platform::TextView> textView_;
  std::shared_ptr<platform::Button> agreeBtn_;
  std::shared_ptr<platform::Button> diagreeBtn_;
  std::string strContent_;
  Action agreeActionBlock_;
  Action disagreeActionBlock_;
  Action privateActionBlock_;
  Action delegateDisagreeActionBlock_;
  bool agreeing_ = false;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_POPUPS_ZRUSERPROTOCOLALERVIEW_H_
