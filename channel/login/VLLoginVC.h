#ifndef CHANNEL_LOGIN_VLLOGINVC_H_
#define CHANNEL_LOGIN_VLLOGINVC_H_
// The channel's login window: a window of its own over the game (never
// the key window) whose panel drops in with three pages (phone, password,
// one-tap register), switched by the type buttons (tags 10, 11, 12) or by
// swiping. An accepted account runs through the steps (real-name form when
// the reply asks for it, notice, sub-account chooser); the chosen
// sub-account reaches the success callback, the floating button shows and
// its online-time timer starts, and the window closes. Refused logins and
// registrations reach the failure callback and leave the window open.
//
// One window at a time: a request while one is open is logged and
// dropped, the open window answers. Main queue only; request callbacks
// hold the window weakly, so a reply after it closed does nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "channel/ui/VLBaseVC.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace channel {

class LoginResult;
class VLLoginRzView;
class VLLoginWebView;
class VLPhoneLoginView;
class VLQuickLoginView;
class VLPwdLoginView;
class VLRandomLoginView;
class VLSubView;
struct VLSubViewModel;

class VLLoginVC : public VLBaseVC, public platform::ScrollViewDelegate {
 public:
  static constexpr const char* kStoryboard = "VLUserShow";
  static constexpr const char* kScene = "VLLoginVC";
  static constexpr double kPanelWidth = 300;
  static constexpr double kPanelHeight = 310;
  static constexpr double kButtonsHeight = 40;
  static constexpr double kDropDistance = 600;

  using Success = std::function<void(const std::string& loginTime, const std::string& userName,
                                     const std::string& sign, const std::string& rzStatus)>;
  using Failed = std::function<void(const std::string& message, const std::string& code)>;

  static void loadAlterLoginVCResultSuccess(Success success, Failed failed);
  // The open window's controller, if any.
  static std::shared_ptr<VLLoginVC> current();

  // Pages and steps, created on first use. Nothing shows quickView.
  std::shared_ptr<VLQuickLoginView> quickView();
  std::shared_ptr<VLPhoneLoginView> phoneView();
  std::shared_ptr<VLPwdLoginView> pwdView();
  std::shared_ptr<VLRandomLoginView> randomView();
  std::shared_ptr<VLLoginRzView> rzView();
  std::shared_ptr<VLSubView> subNameView();
  std::shared_ptr<VLLoginWebView> webView();

  const std::shared_ptr<platform::Button>& oneBtn() const { return oneBtn_; }
  const std::shared_ptr<platform::Button>& nowBtn() const { return nowBtn_; }
  const std::shared_ptr<platform::View>& indicator() const { return indicator_; }
  const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::View>& btnsView() const { return btnsView_; }
  const std::shared_ptr<platform::View>& loginView() const { return loginView_; }
  const std::shared_ptr<LoginResult>& loginData() const { return loginData_; }
  const std::shared_ptr<platform::Window>& keyWindow() const { return keyWindow_; }
  // Hides the window and lets go of it at once: an open window keeps
  // itself (window, navigation, controller) until then.
  void releaseWindow();

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidAppear(bool animated) override;
  bool shouldAutorotate() const override { return false; }

  void doTypeBtnClick(platform::Button& button);
  void scrollViewDidEndDecelerating(platform::ScrollView& scroll) override;

  void phoneLoginWithNumber(const std::string& number, const std::string& code);
  void pwdLoginWithName(const std::string& userName, const std::string& password);
  void doRegisterWithName(const std::string& userName, const std::string& password);
  void quickLogin();

  void initGameView();
  void ShowOrHideNotice();
  void goToSuNameVC();
  void goToDetailWebVc();
  void goToReceiveWebVcWithUrl(const std::string& url);
  void callBackLoginWithModel(const VLSubViewModel& model);
  void loginSuccessLogintime(const std::string& loginTime, const std::string& userName,
                             const std::string& sign, const std::shared_ptr<LoginResult>& data);
  void goBackToPreviousWindow();
  void loginFailedMessage(const std::string& message, const std::string& code);
  void goToProtocalVcWithName(const std::string& title, const std::string& url);

 private:
  void initUI();
  void initScrollView();
  void accept(const std::shared_ptr<LoginResult>& result);
  void refuse(const std::optional<std::string>& message, const std::string& code);
  void saveRegistrationPicture();

  std::shared_ptr<platform::Button> oneBtn_;
  std::shared_ptr<platform::Button> nowBtn_;
  std::shared_ptr<platform::View> indicator_;
  std::shared_ptr<platform::ScrollView> scrollView_;
  std::shared_ptr<platform::View> btnsView_;
  std::shared_ptr<platform::View> loginView_;
  std::shared_ptr<LoginResult> loginData_;
  Success SuccessBlock;
  Failed FailedBlock;
  std::shared_ptr<platform::Window> keyWindow_;
  std::string name_;
  std::string pwd_;
  std::shared_ptr<VLQuickLoginView> quickView_;
  std::shared_ptr<VLPhoneLoginView> phoneView_;
  std::shared_ptr<VLPwdLoginView> pwdView_;
  std::shared_ptr<VLRandomLoginView> randomView_;
  std::shared_ptr<VLLoginRzView> rzView_;
  std::shared_ptr<VLSubView> subNameView_;
  std::shared_ptr<VLLoginWebView> webView_;
  bool closing_ = false;
};

void registerLoginScenes();

}  // namespace channel

#endif  // CHANNEL_LOGIN_VLLOGINVC_H_
