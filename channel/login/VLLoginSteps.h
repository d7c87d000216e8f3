#pragma once
// The steps a login runs through after the channel server accepted the
// account, and the forms they show:
//  - VLLoginRzView: the real-name form (name, identity number), forced or
//    closable, on the login panel or on a cover (isShowCover);
//  - VLLoginWebView: a titled web panel over a LegacyWebView;
//  - VLNoticeVC: the channel's notice (scene "VLNoticeVC" of "VLUserShow");
//  - VLSubView / VLSubViewCell / VLSubViewModel: the sub-account chooser;
//  - VLSuForgetView: the forgotten-password form.
// Each view comes from a nib registered under its class name
// (registerLoginStepNibs). Main queue only; request callbacks hold the
// views weakly, so a reply after a view went does nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "platform/ui/LegacyWebViewDelegate.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/SceneViewController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TextField.h"

#include "platform/values/Json.h"

namespace platform {
class Button;
class CountdownButton;
class ImageView;
class Label;
class LegacyWebView;
class TableView;
class TextView;
class ViewController;
}  // namespace platform

namespace channel {

class LoginResult;

// One sub-account of a "loginxiao" reply; "id" is read into xiaohao_id.
struct VLSubViewModel {
  platform::Json xiaohao_id;
  std::string nickname;
  std::string username;
  std::string sign;
  std::string login_time;
  std::string lasttime;

  static VLSubViewModel fromJson(const platform::Json& object);
  // The entries of `data`; anything but a list is an empty list, and
  // entries that are no objects are skipped.
  static std::vector<VLSubViewModel> listFromJson(const platform::Json& data);
};

// Registers the nibs of the step views (once).
void registerLoginStepNibs();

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

class VLNoticeVC : public platform::SceneViewController {
 public:
  std::shared_ptr<platform::TextView> textView();
  std::function<void(VLNoticeVC&)> noticeHiddenBlock;
  void doCloseBtnClick();
  void viewDidLoad() override;
};
// Registers the storyboard "VLUserShow" scene "VLNoticeVC" (once).
void registerNoticeScene();

class VLSubViewCell : public platform::TableViewCell {
 public:
  using TableViewCell::TableViewCell;
  std::shared_ptr<platform::Label> lastL;
  std::shared_ptr<platform::Label> nameL;
  void build();
  void layoutSubviews() override;
};

class VLSubView : public platform::SceneView,
                  public platform::TableViewDataSource,
                  public platform::TableViewDelegate {
 public:
  static constexpr double kRowHeight = 55;
  static constexpr std::size_t kLongestName = 8;

  using SceneView::SceneView;
  static std::shared_ptr<VLSubView> ViewFromXib();
  void build();

  std::shared_ptr<platform::TableView> tableView;
  std::vector<VLSubViewModel> dataSource;
  std::shared_ptr<platform::Label> nameL;
  std::shared_ptr<platform::ImageView> iconView;
  std::weak_ptr<platform::ViewController> myVC;
  std::function<void(const VLSubViewModel&)> loginBlock;

  void loadData();
  void addSub();
  // The add alert's "确认" with the typed name.
  void confirmNewName(const std::string& name);
  void addSubNameWithName(const std::string& name);
  void checkLoginDataWithModel(const VLSubViewModel& model);
  void showAlterWithTitle(const std::optional<std::string>& text);
  void doLogout();

  long numberOfRowsInSection(platform::TableView&, long section) override;
  std::shared_ptr<platform::TableViewCell> cellForRowAtIndexPath(
      platform::TableView& table, const platform::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  void didSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
  void layoutSubviews() override;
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
