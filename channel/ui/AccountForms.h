#pragma once
// The account forms that the login window and the user centre's Mine page
// both show over the game:
//  - VLLoginRzView: the real-name form (name, identity number), forced or
//    closable, on the login panel or on a cover (isShowCover);
//  - VLLoginWebView: a titled web panel over a LegacyWebView;
//  - VLSuForgetView: the forgotten-password form;
//  - the SMS code button's countdown.
// Each view comes from a nib registered under its class name
// (registerAccountFormNibs). Main queue only; request callbacks hold the
// views weakly, so a reply after a view went does nothing.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/LegacyWebViewDelegate.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
class CountdownButton;
class Label;
class LegacyWebView;
}  // namespace platform

namespace channel {

class LoginResult;

// Registers the nibs of the forms (once).
void registerAccountFormNibs();

class VLLoginRzView : public platform::SceneView, public platform::TextFieldDelegate {
 public:
  static constexpr double kForcedSubmitLeft = 15;
  static constexpr double kClosableSubmitLeft = 157.5;

  using SceneView::SceneView;
  static std::shared_ptr<VLLoginRzView> ViewFromXib();
  void build();

  std::shared_ptr<platform::TextField> nameF;
  std::shared_ptr<platform::TextField> codeF;
  std::shared_ptr<platform::Button> closeBtn;
  std::shared_ptr<platform::Button> submitBtn;
  double rzBtnLeft = kClosableSubmitLeft;
  std::shared_ptr<LoginResult> loginData;
  std::function<void()> rzBlock;
  std::function<void()> goToDetail;
  std::function<void(const std::string& url)> goToReceive;
  bool isShowCover = false;

  void setLoginData(std::shared_ptr<LoginResult> data);
  void doCommit();
  void doClose();
  void showDetail();
  void doReceive();
  bool isOK();
  bool textFieldShouldReturn(platform::TextField& field) override;
  void layoutSubviews() override;

 private:
  void finish(bool submitted);
};

class VLLoginWebView : public platform::SceneView, public platform::LegacyWebViewDelegate {
 public:
  using SceneView::SceneView;
  static std::shared_ptr<VLLoginWebView> ViewFromXib();
  void build();

  std::shared_ptr<platform::LegacyWebView> webView;
  std::shared_ptr<platform::Button> moreBtn;
  std::shared_ptr<platform::Label> titleL;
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
};

class VLSuForgetView : public platform::SceneView, public platform::TextFieldDelegate {
 public:
  static constexpr double kCloseDelaySeconds = 0.5;

  using SceneView::SceneView;
  static std::shared_ptr<VLSuForgetView> ViewFromXib();
  void build();

  std::shared_ptr<platform::TextField> numF;
  std::shared_ptr<platform::TextField> pwdF;
  std::shared_ptr<platform::TextField> codeF;
  std::shared_ptr<platform::CountdownButton> codeBtn;
  std::shared_ptr<platform::Button> eyeBtn;
  bool isShowCover = false;

  void doSendCode(platform::CountdownButton& button);
  void doCommit();
  void doClose();
  void showPwdOrHide(platform::Button& eye);
  bool isOK();
  bool textFieldShouldReturn(platform::TextField& field) override;
  void layoutSubviews() override;
};

// A second real-name form that nothing creates: the close button hides
// whenever an account is given; the same checks, request and session
// update; rzBlock after a successful submission.
class VLSuRzView : public VLLoginRzView {
 public:
  using VLLoginRzView::VLLoginRzView;
  static std::shared_ptr<VLSuRzView> create();
  void setLoginData(std::shared_ptr<LoginResult> data);
};

// The SMS button's look and countdown after a sent code: 30 seconds of
// "剩余%d秒", then "重新获取"; after a refusal "获取验证码", enabled.
void startSmsCountdown(platform::CountdownButton& button);
void resetSmsButton(platform::CountdownButton& button);

}  // namespace channel
