/*
 * Takes a player from opening the login window to a chosen sub-account. Phone and password logins
 * both end in accept or refuse; a registration saves a picture of the screen and then logs in by
 * password. accept fills the shared session and loginData_, and initGameView then leads through
 * the optional form and notice to goToSuNameVC. The choice made there closes the panel, reports
 * success and fades the window out. Each step is started by the callback of the one before, so the
 * order lives in those callbacks. The window, its navigation and this controller own each other
 * until keyWindow_ is reset.
 */
#include "channel/login/VLLoginVC.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "channel/api/VLLoginAPI.h"
#include "channel/helpers/URLEncode.h"
#include "channel/login/LoginPageNibs.h"
#include "channel/login/LoginStepNibs.h"
#include "channel/login/VLNoticeVC.h"
#include "channel/login/VLPhoneLoginView.h"
#include "channel/login/VLPwdLoginView.h"
#include "channel/login/VLQuickLoginView.h"
#include "channel/login/VLRandomLoginView.h"
#include "channel/login/VLSubView.h"
#include "channel/login/VLSubViewModel.h"
#include "channel/models/LoginResponses.h"
#include "channel/session/ShareVale.h"
#include "channel/ui/FloatingButton.h"
#include "channel/ui/KVDMessage.h"
#include "channel/ui/VLLoginRzView.h"
#include "channel/ui/VLLoginWebView.h"
#include "channel/ui/VLNavigationController.h"
#include "channel/ui/VLSuWebVC.h"
#include "channel/wire/ChannelAddresses.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/foundation/PhotoAlbum.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewProgressIndicator.h"
#include "platform/ui/Window.h"
#include "platform/values/TextNumbers.h"
#include "platform/values/TextOf.h"

namespace channel {

namespace {

using platform::Color;
using platform::ControlState;
using platform::Rect;

// The open window of this application context.
struct OpenLoginWindowSlot {
  // Weak, so the slot never keeps a closed window alive: once the controller is gone, lock() gives
  // null and the next request may open a window.
  std::weak_ptr<VLLoginVC> open;
};

// Returns a reference because callers assign and reset the slot through it, as well as read it.
std::weak_ptr<VLLoginVC>& openLoginWindow() {
  return platform::ApplicationContext::current().service<OpenLoginWindowSlot>().open;
}

// Keeps JSON null apart from an empty text: null becomes nullopt, so the session receives "no
// value" instead of "".
std::optional<std::string> loginText(const platform::Json& value) {
  if (value.is_null()) return std::nullopt;
  return platform::textOf(value);
}

// For receivers that take a plain string, such as the host callbacks; null turns into "".
std::string loginTextOrEmpty(const platform::Json& value) {
  return value.is_null() ? std::string() : platform::textOf(value);
}

// The PNG bytes of `image` (the screen as the player saw it). Encoding
// takes long: the photo album runs it off the main queue.
std::optional<std::string> pngBytes(const platform::RenderedImage& image) {
  if (image.isEmpty()) return std::nullopt;
  std::error_code error;
  // The UUID gives each encoding its own file, so two pictures saved at once cannot overwrite each
  // other.
  const auto file = std::filesystem::temp_directory_path(error) /
                    ("vl-register-" + URLEncode::createUUID() + ".png");
  // The error from the temporary directory lookup is tested first, so nothing is written to a path
  // built from a failed lookup.
  if (error || !image.writePng(file).has_value()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // Closed before the removal, since some platforms refuse to delete a file that is still open.
  in.close();
  // A failed removal is ignored here, because the bytes have been read already.
  std::filesystem::remove(file, error);
  return bytes.str();
}

}  // namespace

// Runs at every opening of the window, hence the check before registering the login scene. It has
// to come before the storyboard lookup in loadAlterLoginVCResultSuccess, which finds the
// controller by these names.
void registerLoginScenes() {
  auto& registry = platform::SceneRegistry::shared();
  if (!registry.scene(VLLoginVC::kStoryboard, VLLoginVC::kScene))
    registry.registerScene<VLLoginVC>(VLLoginVC::kStoryboard, VLLoginVC::kScene);
  registerNoticeScene();
  registerLoginPageNibs();
  registerLoginStepNibs();
  registerVLSuWebVCScene();
}

// The returned pointer owns the controller, so it stays alive while the caller uses it. A window
// that is still fading out counts as open until goBackToPreviousWindow clears the slot.
std::shared_ptr<VLLoginVC> VLLoginVC::current() {
  return openLoginWindow().lock();
}

// Opens the window and returns at once; the outcome comes later through the callbacks. A dropped
// request returns before its callbacks are stored, so neither of them is called.
void VLLoginVC::loadAlterLoginVCResultSuccess(Success success, Failed failed) {
  if (current()) {
    platform::log::info("login: a login window is open already; the request is dropped");
    return;
  }
  // loginSuccessLogintime brings the button back after a login, unless the session says to hide
  // it.
  hideFloatingButton();
  registerLoginScenes();
  auto controller = platform::Storyboard::named(kStoryboard, URLEncode::getSdkBundle())
                        .instantiateViewController<VLLoginVC>(kScene);
  if (!controller) {
    platform::log::error("login: the login scene is missing");
    return;
  }
  // Stored before the window is built, because initUI may start a login by itself and a refusal
  // must find FailedBlock in place.
  controller->SuccessBlock = std::move(success);
  controller->FailedBlock = std::move(failed);
  openLoginWindow() = controller;

  auto window = std::make_shared<platform::Window>(platform::Screen::main().bounds());
  window->setAccessibilityIdentifier("VLLoginWindow");
  auto nav = std::make_shared<VLNavigationController>(controller);
  window->setRootViewController(nav);
  // The dimmed window shows through the navigation's own view.
  nav->view()->setBackgroundColor(Color::clear());
  window->setFrame(platform::Screen::main().bounds());
  // Closes the ring of owners: window, navigation, controller, window. Without it the window would
  // lose its owner here when the function returns and the animation is over.
  controller->keyWindow_ = window;
  window->setHidden(false);
  // Starts as fully transparent black, so the animation to 0.5 changes only the alpha and the game
  // behind darkens evenly.
  window->setBackgroundColor(Color::black().withAlpha(0));
  platform::View::animate(0.5,
                          [window] { window->setBackgroundColor(Color::black().withAlpha(0.5)); });
}

// The root is a SceneView because initUI hangs the centring of the panel on its layout hook.
void VLLoginVC::loadView() {
  setView(std::make_shared<platform::SceneView>(platform::Screen::main().bounds()));
}

void VLLoginVC::viewDidLoad() {
  VLBaseVC::viewDidLoad();
  initUI();
}

// The bar is hidden only while this page is in front; viewWillDisappear undoes it for a page
// pushed by goToProtocalVcWithName.
void VLLoginVC::viewWillAppear(bool animated) {
  VLBaseVC::viewWillAppear(animated);
  hiddenNavBar(true);
}

void VLLoginVC::viewWillDisappear(bool animated) {
  VLBaseVC::viewWillDisappear(animated);
  hiddenNavBar(false);
}

// Ends the drop that initUI prepared: the panel waits 600 above its place and the identity
// transform brings it back. Coming back from a pushed page runs this again, but the transform is
// the identity by then and nothing moves.
void VLLoginVC::viewDidAppear(bool animated) {
  VLBaseVC::viewDidAppear(animated);
  const auto panel = loginView_;
  platform::View::animateWithSpring(0.5, 0, 0.6, 0.8, platform::AnimationOptions::None, [panel] {
    panel->setTransform(platform::AffineTransform::identity());
  });
}

// Builds the panel, then the type buttons, then the pages, and tries the stored account last. The
// order matters: pwdView takes loginView_, and a login shows its progress on that panel.
void VLLoginVC::initUI() {
  auto root = view();
  root->setBackgroundColor(Color::clear());
  root->setAccessibilityIdentifier("VLLoginVC");

  loginView_ = std::make_shared<platform::View>(Rect(0, 0, kPanelWidth, kPanelHeight));
  loginView_->setBackgroundColor(Color::white());
  loginView_->setAccessibilityIdentifier("login_panel");
  root->addSubview(loginView_);

  btnsView_ = std::make_shared<platform::View>(Rect(0, 0, kPanelWidth, kButtonsHeight));
  btnsView_->setBackgroundColor(Color::hex(0xF2F3F1));
  loginView_->addSubview(btnsView_);
  const char* titles[] = {"手机登录", "账号登录", "一键注册"};
  const char* ids[] = {"type_phone", "type_password", "type_register"};
  // The tag is 10 plus the page index, and both doTypeBtnClick and scrollViewDidEndDecelerating
  // rely on that. Three buttons of width 100 fill the panel's 300, and their height of 40 - 2 = 38
  // leaves the lowest 2 for the indicator.
  for (int i = 0; i < 3; ++i) {
    auto button = std::make_shared<platform::Button>(Rect(i * 100.0, 0, 100, kButtonsHeight - 2));
    button->setTitle(std::string(titles[i]), ControlState::Normal);
    button->setTitleColor(Color::hex(0x666666), ControlState::Normal);
    button->setTitleColor(Color::hex(0x6137E7), ControlState::Selected);
    button->titleLabel()->setFont(platform::Font::systemFont(15));
    button->setTag(10 + i);
    button->setAccessibilityIdentifier(ids[i]);
    // Bound weakly, because the controller owns the button through its views and a strong capture
    // would keep both alive.
    button->addTarget(platform::ControlEvents::TouchUpInside,
                      platform::bindWeak(this, [](VLLoginVC& vc, platform::Control& sender) {
                        if (auto b = dynamic_cast<platform::Button*>(&sender))
                          vc.doTypeBtnClick(*b);
                      }));
    btnsView_->addSubview(button);
    if (i == 0) oneBtn_ = button;
  }
  indicator_ = std::make_shared<platform::View>(Rect(0, kButtonsHeight - 2, 40, 2));
  indicator_->setBackgroundColor(Color::hex(0x6137E7));
  indicator_->setAccessibilityIdentifier("type_indicator");
  btnsView_->addSubview(indicator_);

  // The first selection is made by hand: doTypeBtnClick needs the scroll view, which does not
  // exist yet. The first button's centre is at x = 50, so the indicator of width 40 covers 30 to
  // 70.
  nowBtn_ = oneBtn_;
  oneBtn_->setSelected(true);
  indicator_->setCenter(platform::Point(oneBtn_->center().x, indicator_->center().y));
  // Lifts the panel 600 above its place until viewDidAppear lets it drop.
  loginView_->setTransform(platform::AffineTransform::makeTranslation(0, -kDropDistance));
  loginView_->setCornerRadius(8);
  loginView_->setClipsToBounds(true);
  if (auto scene = std::dynamic_pointer_cast<platform::SceneView>(root)) {
    const auto panel = loginView_;
    // Captures the panel and not the root, since the root holds this closure and would otherwise
    // own itself.
    scene->setLayout([panel](platform::SceneView& v) {
      panel->setCenter(platform::Point(v.bounds().width() / 2, v.bounds().height() / 2));
    });
  }
  initScrollView();

  auto& session = ShareVale::sharedInstance();
  // Logs in with the stored account when the last accepted login left style 1 and automatic login
  // is not switched off. A missing name or password is sent as an empty text, and a refusal leaves
  // the pages ready for input.
  if (session.loginStyle() == 1 && !session.isNotAutoLogin())
    pwdLoginWithName(session.userName().value_or(""), session.passWord().value_or(""));
}

// Lays the three pages side by side in one paging scroll view. A page that could not be created
// leaves its place empty, and the others keep their positions.
void VLLoginVC::initScrollView() {
  scrollView_ = std::make_shared<platform::ScrollView>(
      Rect(0, kButtonsHeight, VLLoginPage::kWidth, VLLoginPage::kHeight));
  scrollView_->setAccessibilityIdentifier("login_pages");
  // Three pages wide with a content height of 0, so the pages move sideways only.
  scrollView_->setContentSize(platform::Size(3 * VLLoginPage::kWidth, 0));
  scrollView_->setPagingEnabled(true);
  scrollView_->setBounces(false);
  scrollView_->setShowsHorizontalScrollIndicator(false);
  scrollView_->setDelegate(platform::weakSelf(this));
  loginView_->addSubview(scrollView_);
  auto phone = phoneView();
  auto password = pwdView();
  auto reg = randomView();
  if (phone) {
    phone->setFrame(Rect(0, 0, VLLoginPage::kWidth, VLLoginPage::kHeight));
    scrollView_->addSubview(phone);
  }
  if (password) {
    // The offsets 300 and 600 must stay one and two page widths, because doTypeBtnClick scrolls by
    // multiples of the scroll view's width.
    password->setFrame(Rect(300, 0, VLLoginPage::kWidth, VLLoginPage::kHeight));
    scrollView_->addSubview(password);
  }
  if (reg) {
    reg->setFrame(Rect(600, 0, VLLoginPage::kWidth, VLLoginPage::kHeight));
    scrollView_->addSubview(reg);
  }
}

std::shared_ptr<VLQuickLoginView> VLLoginVC::quickView() {
  if (!quickView_) quickView_ = VLQuickLoginView::create();
  return quickView_;
}

// Creates the page and wires its callbacks once. If creation fails the member stays empty, so null
// is returned and the next call tries again; the other page and step getters work the same way.
std::shared_ptr<VLPhoneLoginView> VLLoginVC::phoneView() {
  if (phoneView_) return phoneView_;
  phoneView_ = VLPhoneLoginView::ViewFromXib();
  if (!phoneView_) return nullptr;
  phoneView_->loginBlock = platform::bindWeak(
      this, [](VLLoginVC& vc, const std::string& number, const std::string& code) {
        vc.phoneLoginWithNumber(number, code);
      });
  // The page hands over the address first and the title second, while goToProtocalVcWithName takes
  // the title first. Both are strings, so the compiler would not notice a mix-up.
  phoneView_->protocolBlock =
      platform::bindWeak(this, [](VLLoginVC& vc, const std::string& url, const std::string& title) {
        vc.goToProtocalVcWithName(title, url);
      });
  return phoneView_;
}

std::shared_ptr<VLPwdLoginView> VLLoginVC::pwdView() {
  if (pwdView_) return pwdView_;
  pwdView_ = VLPwdLoginView::ViewFromXib();
  if (!pwdView_) return nullptr;
  pwdView_->loginBlock = platform::bindWeak(
      this, [](VLLoginVC& vc, const std::string& userName, const std::string& password) {
        vc.pwdLoginWithName(userName, password);
      });
  pwdView_->protocolBlock =
      platform::bindWeak(this, [](VLLoginVC& vc, const std::string& url, const std::string& title) {
        vc.goToProtocalVcWithName(title, url);
      });
  // Passes the panel on, so loginView_ must exist before the first call; initUI sees to that.
  pwdView_->setLoginView(loginView_);
  return pwdView_;
}

std::shared_ptr<VLRandomLoginView> VLLoginVC::randomView() {
  if (randomView_) return randomView_;
  randomView_ = VLRandomLoginView::ViewFromXib();
  if (!randomView_) return nullptr;
  // Unlike on the other two pages, this block registers a new account, and the login follows from
  // saveRegistrationPicture.
  randomView_->loginBlock = platform::bindWeak(
      this, [](VLLoginVC& vc, const std::string& userName, const std::string& password) {
        vc.doRegisterWithName(userName, password);
      });
  randomView_->protocolBlock =
      platform::bindWeak(this, [](VLLoginVC& vc, const std::string& url, const std::string& title) {
        vc.goToProtocalVcWithName(title, url);
      });
  return randomView_;
}

std::shared_ptr<VLLoginRzView> VLLoginVC::rzView() {
  if (rzView_) return rzView_;
  rzView_ = VLLoginRzView::ViewFromXib();
  if (!rzView_) return nullptr;
  rzView_->isShowCover = false;
  // Once the form reports back, the panel that carries it is hidden and the flow goes on with the
  // notice; goToSuNameVC shows the panel again.
  rzView_->rzBlock = platform::bindWeak(this, [](VLLoginVC& vc) {
    vc.loginView_->setHidden(true);
    vc.ShowOrHideNotice();
  });
  rzView_->goToDetail = platform::bindWeak(this, [](VLLoginVC& vc) { vc.goToDetailWebVc(); });
  rzView_->goToReceive = platform::bindWeak(
      this, [](VLLoginVC& vc, const std::string& url) { vc.goToReceiveWebVcWithUrl(url); });
  return rzView_;
}

std::shared_ptr<VLSubView> VLLoginVC::subNameView() {
  if (subNameView_) return subNameView_;
  subNameView_ = VLSubView::ViewFromXib();
  if (!subNameView_) return nullptr;
  // Weak, because this controller owns the chooser and a strong pointer back would keep both
  // alive.
  subNameView_->myVC = platform::weakSelf(this);
  subNameView_->loginBlock = platform::bindWeak(
      platform::weakSelf(this),
      [](VLLoginVC& vc, const VLSubViewModel& model) { vc.callBackLoginWithModel(model); });
  return subNameView_;
}

// One panel serves both the detail page and the reward page, so each caller sets name, address and
// the "more" flag anew before showing it.
std::shared_ptr<VLLoginWebView> VLLoginVC::webView() {
  if (!webView_) webView_ = VLLoginWebView::ViewFromXib();
  return webView_;
}

// Moves the selection and the pages together, for a tap as well as after a swipe. The page offset
// is the scroll view's width times (tag - 10): tag 12 gives two widths, the register page.
void VLLoginVC::doTypeBtnClick(platform::Button& button) {
  // Also protects the selection: for the current button, the lines below would select it and then
  // deselect it again.
  if (&button == nowBtn_.get()) return;
  indicator_->setCenter(platform::Point(button.center().x, indicator_->center().y));
  button.setSelected(true);
  if (nowBtn_) nowBtn_->setSelected(false);
  nowBtn_ = std::dynamic_pointer_cast<platform::Button>(button.shared_from_this());
  const auto offset = scrollView_->contentOffset();
  scrollView_->setContentOffset(
      platform::Point(scrollView_->bounds().width() * (button.tag() - 10), offset.y), false);
}

// Brings the buttons in line with a swipe. An offset of 600 at width 300 gives index 2 and thus
// tag 12. The width check prevents a division by zero before layout.
void VLLoginVC::scrollViewDidEndDecelerating(platform::ScrollView& scroll) {
  const double width = scroll.bounds().width();
  if (width <= 0) return;
  const int index = static_cast<int>(scroll.contentOffset().x / width);
  auto button = std::dynamic_pointer_cast<platform::Button>(btnsView_->viewWithTag(index + 10));
  if (button) doTypeBtnClick(*button);
}

// Common end of every accepted login. Style 1 is what lets initUI log in by itself next time,
// after a phone login too. The progress indicator stays up on purpose of the next steps;
// ShowOrHideNotice takes it down.
void VLLoginVC::accept(const std::shared_ptr<LoginResult>& result) {
  auto& session = ShareVale::sharedInstance();
  session.setUserName(loginText(*result->userName));
  session.setPassWord(loginText(*result->urserPwd));
  session.setSid(loginText(*result->sid));
  session.setIsRz(*result->isck);
  session.setLoginStyle(1);
  loginData_ = result;
  initGameView();
}

// Common end of refused logins and registrations. The panel stays usable for another try; a
// missing message reaches the host as "".
void VLLoginVC::refuse(const std::optional<std::string>& message, const std::string& code) {
  platform::ViewProgressIndicator::hide(*loginView_);
  KVDMessage::showMessage(message, loginView_);
  loginFailedMessage(message.value_or(""), code);
}

// Also serves the automatic login, quickLogin and the login after a registration. The indicator
// shown here is removed by refuse or, after success, by ShowOrHideNotice.
void VLLoginVC::pwdLoginWithName(const std::string& userName, const std::string& password) {
  platform::ViewProgressIndicator::show(loginView_);
  VLLoginAPI::LonginWithUsername(
      userName, password,
      platform::bindWeak(this, [](VLLoginVC& vc, std::shared_ptr<LoginResult> r) { vc.accept(r); }),
      platform::bindWeak(
          this, [](VLLoginVC& vc, const platform::Json& message, const platform::Json& code) {
            vc.refuse(loginText(message), loginTextOrEmpty(code));
          }));
}

void VLLoginVC::phoneLoginWithNumber(const std::string& number, const std::string& code) {
  platform::ViewProgressIndicator::show(loginView_);
  VLLoginAPI::doPhoneYzmLoginWithNumber(
      number, code,
      platform::bindWeak(this, [](VLLoginVC& vc, std::shared_ptr<LoginResult> r) { vc.accept(r); }),
      platform::bindWeak(
          this, [](VLLoginVC& vc, const platform::Json& message, const platform::Json& status) {
            vc.refuse(loginText(message), loginTextOrEmpty(status));
          }));
}

// Uses the stored account like the automatic login, but without looking at the login style or the
// switch.
void VLLoginVC::quickLogin() {
  auto& session = ShareVale::sharedInstance();
  pwdLoginWithName(session.userName().value_or(""), session.passWord().value_or(""));
}

void VLLoginVC::doRegisterWithName(const std::string& userName, const std::string& password) {
  platform::ViewProgressIndicator::show(loginView_);
  VLLoginAPI::registerNewWithUsername(
      userName, password,
      platform::bindWeak(this,
                         [userName, password](VLLoginVC& vc, std::shared_ptr<RegisterResult>) {
                           platform::ViewProgressIndicator::hide(*vc.loginView_);
                           // Kept in members because the login happens later, after the picture is
                           // saved. The register reply itself is not used; the name and password
                           // that were entered are.
                           vc.name_ = userName;
                           vc.pwd_ = password;
                           vc.saveRegistrationPicture();
                         }),
      platform::bindWeak(this, [](VLLoginVC& vc, const platform::Json& message) {
        // The failure callback of a registration carries a message but no code, so a fixed one is
        // passed on.
        vc.refuse(loginText(message), "-8");
      }));
}

void VLLoginVC::saveRegistrationPicture() {
  // What the player sees: the login window over the game, drawn now; the
  // album encodes and writes it off the main queue and answers here.
  auto picture = std::make_shared<const platform::RenderedImage>(platform::renderScreen());
  // The shared picture outlives this function, as the encoder runs later. A failed save never
  // blocks the player: both outcomes end in pwdLoginWithName, at once on failure and one second
  // after the message on success.
  platform::PhotoAlbum::shared().saveImage(
      [picture] { return pngBytes(*picture); },
      platform::bindWeak(
          this, [](VLLoginVC& vc, const platform::Expected<std::filesystem::path>& result) {
            if (!result.has_value()) {
              vc.pwdLoginWithName(vc.name_, vc.pwd_);
              return;
            }
            KVDMessage::showMessage(std::string("注册成功，已截图"), vc.view());
            platform::mainQueue()->after(std::chrono::seconds(1),
                                         platform::bindWeak(&vc, [](VLLoginVC& later) {
                                           later.pwdLoginWithName(later.name_, later.pwd_);
                                         }));
          }));
}

// Waits a second, then chooses the next step: rz equal to 1 opens the real-name form, and any
// other value goes to the notice. If the form cannot be created, the flow falls through to the
// notice as well.
void VLLoginVC::initGameView() {
  platform::mainQueue()->after(std::chrono::seconds(1),
                               platform::bindWeak(platform::weakSelf(this), [](VLLoginVC& vc) {
                                 if (!vc.loginData_) return;
                                 if (platform::integerValue(*vc.loginData_->rz) == 1) {
                                   auto form = vc.rzView();
                                   if (form) {
                                     form->setLoginData(vc.loginData_);
                                     form->setFrame(Rect(0, 0, kPanelWidth, kPanelHeight));
                                     vc.loginView_->addSubview(form);
                                     return;
                                   }
                                 }
                                 vc.ShowOrHideNotice();
                               }));
}

// Asks for the notice and shows it if due, otherwise goes straight on to the sub-account chooser.
// A failed request also goes on, so the notice cannot hold up a login.
void VLLoginVC::ShowOrHideNotice() {
  VLLoginAPI::GetNoticeWithSuccess(
      platform::bindWeak(
          this,
          [](VLLoginVC& vc, std::shared_ptr<GetNotice> notice) {
            vc.loginView_->setHidden(true);
            platform::ViewProgressIndicator::hide(*vc.loginView_);
            auto& session = ShareVale::sharedInstance();
            const auto id = loginText(*notice->noticeId);
            // Status 1 shows the notice at every login, other values only when its id is new. With
            // "7" stored, a reply with id "7" and status "0" is skipped, while id "8" or status
            // "1" is due.
            const bool due = platform::integerValue(std::string_view(notice->status)) == 1 ||
                             id != session.noticeId();
            if (!due || notice->content->is_null()) {
              vc.goToSuNameVC();
              return;
            }
            // Stored only for a notice that is due and has content, so a skipped one does not
            // count as seen.
            session.setNoticeId(id);
            auto page = platform::Storyboard::named(kStoryboard, URLEncode::getSdkBundle())
                            .instantiateViewController<VLNoticeVC>("VLNoticeVC");
            if (!page) {
              vc.goToSuNameVC();
              return;
            }
            page->noticeHiddenBlock =
                platform::bindWeak(platform::weakSelf(&vc), [](VLLoginVC& self, VLNoticeVC& shown) {
                  // Holds the page while it is taken apart: removing it from its parent may drop
                  // the last other owner in the middle of this call.
                  const auto keep = shown.shared_from_this();
                  shown.view()->removeFromSuperview();
                  shown.removeFromParentViewController();
                  self.goToSuNameVC();
                });
            vc.view()->addSubview(page->view());
            page->view()->setFrame(vc.view()->bounds());
            if (auto text = page->textView()) {
              text->setText(platform::textOf(*notice->content));
              text->setEditable(false);
            }
            // The parent now holds the page, whose local pointer ends with this callback;
            // noticeHiddenBlock takes it out again.
            vc.addChildViewController(page);
          }),
      platform::bindWeak(this, [](VLLoginVC& vc, const platform::Json&, const platform::Json&) {
        platform::ViewProgressIndicator::hide(*vc.loginView_);
        vc.goToSuNameVC();
      }));
}

// Where all paths meet: no notice, notice closed, or request failed. The panel may have been
// hidden by the earlier steps, so it is shown again once the chooser lies on top.
void VLLoginVC::goToSuNameVC() {
  auto chooser = subNameView();
  if (!chooser) return;
  chooser->loadData();
  chooser->setFrame(Rect(0, 0, kPanelWidth, kPanelHeight));
  loginView_->addSubview(chooser);
  loginView_->setHidden(false);
}

void VLLoginVC::goToDetailWebVc() {
  auto panel = webView();
  if (!panel) return;
  panel->setName("防沉迷系统详情");
  panel->setUrl(addresses::baseAddress() + "Agreement/Information2");
  panel->setIsShowMore(false);
  // The web panel lies over the real-name form, so it is added only if that form was created.
  if (rzView_) rzView_->addSubview(panel);
}

void VLLoginVC::goToReceiveWebVcWithUrl(const std::string& url) {
  auto panel = webView();
  if (!panel) return;
  panel->setName("实名奖励领取");
  panel->setUrl(url);
  panel->setIsShowMore(true);
  if (rzView_) rzView_->addSubview(panel);
}

// Takes the chosen sub-account and starts closing. The model is copied into the completion,
// because the reference may not last until the animation ends.
void VLLoginVC::callBackLoginWithModel(const VLSubViewModel& model) {
  // Set once and never cleared, so a second tap during the animation cannot report success twice.
  if (closing_) return;
  closing_ = true;
  auto& session = ShareVale::sharedInstance();
  session.setSubUserName(model.username);
  session.xiaohao_id = model.xiaohao_id;
  const auto panel = loginView_;
  platform::View::animateWithSpring(
      0.3, 0, 0.75, 0, platform::AnimationOptions::CurveEaseIn,
      [panel] {
        // Positive, where initUI used a negative distance: the panel came from above and leaves
        // downwards.
        panel->setTransform(platform::AffineTransform::makeTranslation(0, kDropDistance));
      },
      platform::bindWeak(platform::weakSelf(this), [model](VLLoginVC& vc, bool) {
        vc.loginSuccessLogintime(model.login_time, model.username, model.sign, vc.loginData_);
      }));
}

// Reports the login, then handles the floating button, then closes the window. Without login data
// the status is JSON null and the host receives "".
void VLLoginVC::loginSuccessLogintime(const std::string& loginTime, const std::string& userName,
                                      const std::string& sign,
                                      const std::shared_ptr<LoginResult>& data) {
  // The success callback is host code and may call releaseWindow; this reference keeps the
  // controller alive to the end of the function.
  const auto keep = shared_from_this();
  auto& session = ShareVale::sharedInstance();
  const platform::Json rzStatus = data ? *data->rzStatus : platform::Json();
  session.setIsRz(rzStatus);
  if (SuccessBlock) {
    const auto block = SuccessBlock;
    block(loginTime, userName, sign, loginTextOrEmpty(rzStatus));
  }
  if (!session.isHideSuspend) showFloatingButton();
  // The failure callback is handed on, so the host's function has to stay callable after this
  // window has closed.
  startFloatingButtonSession(data, FailedBlock);
  goBackToPreviousWindow();
}

// Fades the dimming out, then lets the window go. Does nothing if releaseWindow was called before.
void VLLoginVC::goBackToPreviousWindow() {
  const auto window = keyWindow_;
  if (!window) return;
  platform::View::animate(
      0.3, [window] { window->setBackgroundColor(Color::clear()); },
      platform::bindWeak(platform::weakSelf(this), [](VLLoginVC& vc, bool) {
        // Resetting keyWindow_ breaks the ring of owners, which could destroy the controller while
        // this callback still uses it.
        const auto keep = vc.shared_from_this();
        if (vc.keyWindow_) vc.keyWindow_->setHidden(true);
        // Clears the slot only if it still names this controller, so another window's entry is
        // left alone.
        if (openLoginWindow().lock().get() == &vc) openLoginWindow().reset();
        vc.keyWindow_.reset();
      }));
}

// Closes without the fade. The controller may be destroyed by the reset, so nothing may touch a
// member after it, and callers need their own reference to go on using it.
void VLLoginVC::releaseWindow() {
  if (keyWindow_) keyWindow_->setHidden(true);
  keyWindow_.reset();
}

void VLLoginVC::loginFailedMessage(const std::string& message, const std::string& code) {
  if (!FailedBlock) return;
  // Calls a copy, so the function survives even if the host's code releases this controller during
  // the call.
  const auto block = FailedBlock;
  block(message, code);
}

// Pushes the page inside the login window's own navigation, so going back returns to the panel as
// it was left.
void VLLoginVC::goToProtocalVcWithName(const std::string& title, const std::string& url) {
  auto page = VLSuWebVC::fromStoryboard();
  if (!page) return;
  page->name = title;
  page->url = url;
  page->isShowSuperVc = true;
  if (auto nav = platform::navigationController(*this)) nav->pushViewController(page, true);
}

}  // namespace channel
