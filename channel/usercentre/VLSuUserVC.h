#ifndef CHANNEL_USERCENTRE_VLSUUSERVC_H_
#define CHANNEL_USERCENTRE_VLSUUSERVC_H_
// The Mine page: first tab of the user centre, scene "VLSuUserVC" of the
// storyboard "VLSuTabBarVC". It loads "sdkhomexiao/index" at creation and
// again at every later appearance, and fills the profile card (avatar,
// VIP and pay-level badges, nickname, account, sub-account name), the
// balances, the coupon summary, the unread badge, the phone and real-name
// rows. From it open the phone forms, the real-name and password forms
// (one at a time, on one dimming cover), the sub-account page, the
// pay-level page, the box page (only an http(s) address), the smart
// customer-service page (a setting) and the screens of the lists, found
// under their class names (registerUserCentreScenes). The automatic-login
// switch is stored; the floating-button switch asks before it hides the
// button until the next start. The navigation bar is hidden while the page
// shows. Replies hold the page weakly.
#include <functional>
#include <memory>
#include <string>

#include "channel/usercentre/shared/VLSuTabRootVC.h"

#include "channel/usercentre/VLSuMineRecords.h"
#include "platform/ui/Forward.h"

namespace channel {

class VLLoginRzView;
class VLLoginWebView;
class VLSuBangView;
class VLSuForgetView;
class VLSuJieView;

class VLSuUserVC : public VLSuTabRootVC {
 public:
  static constexpr const char* kScene = "VLSuUserVC";
  // The version text the page shows.
  static constexpr const char* kVersionText = "4";

  static std::shared_ptr<VLSuUserVC> fromStoryboard();

  // Outlets.
  const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
  const std::shared_ptr<platform::ImageView>& onePic() const { return onePic_; }
  const std::shared_ptr<platform::View>& userView() const { return userView_; }
  const std::shared_ptr<platform::View>& couponView() const { return couponView_; }
  const std::shared_ptr<platform::View>& btnsView() const { return btnsView_; }
  const std::shared_ptr<platform::View>& infoView() const { return infoView_; }
  // The settings card (the scene's "setView"; the name is taken by
  // ViewController::setView here).
  const std::shared_ptr<platform::View>& setCardView() const { return setCardView_; }
  const std::shared_ptr<platform::ImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<platform::ImageView>& vipPic() const { return vipPic_; }
  const std::shared_ptr<platform::ImageView>& payPic() const { return payPic_; }
  double payPicLeft = 5;
  const std::shared_ptr<platform::Label>& nickL() const { return nickL_; }
  const std::shared_ptr<platform::Label>& nameL() const { return nameL_; }
  const std::shared_ptr<platform::Label>& xiaohao_nickL() const { return xiaohao_nickL_; }
  const std::shared_ptr<platform::Label>& ptbL() const { return ptbL_; }
  const std::shared_ptr<platform::Label>& djqL() const { return djqL_; }
  const std::shared_ptr<platform::Label>& xinL() const { return xinL_; }
  const std::shared_ptr<platform::Label>& couponMoneyL() const { return couponMoneyL_; }
  const std::shared_ptr<platform::Label>& couponNumL() const { return couponNumL_; }
  const std::shared_ptr<platform::Label>& msgNumL() const { return msgNumL_; }
  const std::shared_ptr<platform::Label>& mobileTitleL() const { return mobileTitleL_; }
  const std::shared_ptr<platform::Label>& mobileL() const { return mobileL_; }
  const std::shared_ptr<platform::Label>& rzL() const { return rzL_; }
  const std::shared_ptr<platform::Label>& versionL() const { return versionL_; }
  const std::shared_ptr<platform::Button>& autoLoginBtn() const { return autoLoginBtn_; }
  const std::shared_ptr<platform::Button>& suspendStatusBtn() const { return suspendStatusBtn_; }

  // State.
  // The last reply, as read where it arrived.
  const VLSuMineInfo& info() const { return info_; }
  bool isBang() const { return isBang_; }
  void setIsBang(bool value);
  bool isRz() const { return isRz_; }
  void setIsRz(bool value);
  bool isFirst = false;
  bool isLayout = false;
  std::function<void()> logoutBlock;

  std::shared_ptr<platform::View> coverView();
  const std::shared_ptr<VLLoginRzView>& rzView() const { return rzView_; }
  const std::shared_ptr<VLSuForgetView>& forgetView() const { return forgetView_; }
  const std::shared_ptr<VLSuBangView>& bangView() const { return bangView_; }
  const std::shared_ptr<VLSuJieView>& jieView() const { return jieView_; }
  const std::shared_ptr<VLLoginWebView>& webView() const { return webView_; }

  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

  void loadData();
  void setUpUI();

  // Actions.
  void goBack();
  void doLogout();
  void doCopy();
  void doAutoLoginBtnClick(platform::Button& sender);
  void doShowOrHideSuspenBtn(platform::Button& sender);
  void goToCouponVc();
  void goToPtbVc();
  void goToBillVc();
  void goToStarsVc();
  void goToSubNameVC();
  void showBangView();
  void goToRz();
  void showForgetView();
  void goToWebVc();
  void goToOtherVC(int tag);
  // What the messages screen's refresh does: the badge counts one down and
  // hides when it was 1.
  void lowerMessageBadge();

  void popAction() override { goBack(); }

 protected:
  std::string rootTitle() const override { return "我的"; }

 private:
  std::shared_ptr<platform::View> userView_;
  std::shared_ptr<platform::View> couponView_;
  std::shared_ptr<platform::View> btnsView_;
  std::shared_ptr<platform::View> infoView_;
  std::shared_ptr<platform::ImageView> iconView_;
  std::shared_ptr<platform::ImageView> vipPic_;
  std::shared_ptr<platform::ImageView> payPic_;
  std::shared_ptr<platform::Label> nickL_;
  std::shared_ptr<platform::Label> nameL_;
  std::shared_ptr<platform::Label> xiaohao_nickL_;
  std::shared_ptr<platform::Label> ptbL_;
  std::shared_ptr<platform::Label> djqL_;
  std::shared_ptr<platform::Label> xinL_;
  std::shared_ptr<platform::Label> couponMoneyL_;
  std::shared_ptr<platform::Label> couponNumL_;
  std::shared_ptr<platform::Label> msgNumL_;
  std::shared_ptr<platform::Label> mobileTitleL_;
  std::shared_ptr<platform::Label> mobileL_;
  std::shared_ptr<platform::Label> rzL_;
  std::shared_ptr<platform::Label> versionL_;
  std::shared_ptr<platform::Button> autoLoginBtn_;
  std::shared_ptr<platform::Button> suspendStatusBtn_;
  std::shared_ptr<platform::ScrollView> scrollView_;
  std::shared_ptr<platform::ImageView> onePic_;
  std::shared_ptr<platform::View> setCardView_;
  std::shared_ptr<VLLoginRzView> rzView_;
  std::shared_ptr<VLSuForgetView> forgetView_;
  std::shared_ptr<VLSuBangView> bangView_;
  std::shared_ptr<VLSuJieView> jieView_;
  std::shared_ptr<VLLoginWebView> webView_;
  void showOnCover(const std::shared_ptr<platform::View>& form);
  void pushScene(const std::string& identifier,
                 const std::function<void(platform::ViewController&)>& configure = {});
  void toast(const std::optional<std::string>& text);

  VLSuMineInfo info_;
  bool isBang_ = false;
  bool isRz_ = false;
  std::shared_ptr<platform::View> cover_;
};

// The outside smart customer-service page (a setting), or empty.
std::string smartServiceAddress();

}  // namespace channel

#endif  // CHANNEL_USERCENTRE_VLSUUSERVC_H_
