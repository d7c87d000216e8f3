#ifndef APP_VIEWCONTROLLER_H_
#define APP_VIEWCONTROLLER_H_
// The game screen: the web game full screen, its JavaScript bridge and the
// aggregation core's listener.
//
// The page posts JSON texts {"action", "data"} to the script-message
// handler "eventComplete" (window.webkit.messageHandlers.eventComplete
// .postMessage(text)); the actions "login", "logout", "pay",
// "uploadGameRoleInfo", "openStore", "openResourseStore" and
// "onOpenSuperDiscount" become calls on the core. Only the main frame of the
// game page's own origin is heard; messages from other frames are counted
// and told in one warning a second at most, the frame's address by size. Answers reach the page as
// CallbackFromIOS('JSON') with the actions "loginNotify",
// "uploadGameRoleInfo", "payNotify", "clientlogout" and "goPay".
//
// A pay request reaches the core on a later main-queue turn; those waiting
// are bounded (BridgeInbox.h): one beyond the bound is dropped, so that a
// page posting without pause holds up neither the process's memory nor the
// answers to its other requests.
//
// The page is loaded at start and after a logout; a load that fails (before
// or after its content arrived) and a page whose web process ended are
// loaded again after a pause (ReloadBackoff.h). The
// page's alert() returns at once; confirm() and prompt() are asked in an
// alert. The messages both ways are logged at Debug, below the shipped
// level (AppLaunch.h), masked as BridgeText.h says. Main queue only; create
// it with std::make_shared.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/BridgeInbox.h"
#include "app/BridgeText.h"
#include "gamesdk/core/JHLCoreEntityDelegate.h"
#include "platform/dispatch/Clock.h"
#include "platform/dispatch/Timer.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ReloadBackoff.h"
#include "platform/ui/ScriptMessageHandler.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebNavigation.h"
#include "platform/ui/WebViewListeners.h"
#include "platform/values/Json.h"

namespace app {

class GameCore;

class ViewController : public platform::ViewController,
                       public platform::ScriptMessageHandler,
                       public platform::NavigationListener,
                       public platform::UIListener,
                       public gamesdk::JHLCoreEntityDelegate {
 public:
  // The name the page posts to.
  static constexpr const char* kMessageHandlerName = "eventComplete";
  // A posted text longer than this is refused unread: the bridge's messages
  // are a few hundred bytes.
  static constexpr std::size_t kMaxMessageBytes = 1024 * 1024;
  // Messages from other frames are ignored, and told at most this often.
  static constexpr platform::Duration kIgnoredNoteInterval = std::chrono::seconds(1);

  // `core`: what the screen calls (the process's core unless a test wraps it).
  explicit ViewController(std::shared_ptr<GameCore> core = nullptr);
  ~ViewController() override;

  // ---- Screen ---------------------------------------------------------------------
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  bool prefersStatusBarHidden() const override { return true; }

  std::shared_ptr<platform::WebView> wkWebView() const { return wkWebView_; }
  std::shared_ptr<platform::ActivityIndicatorView> activityIndicator() const {
    return activityIndicator_;
  }
  // The player id and token of the last login, as texts; nothing before the
  // first login. A logout leaves them.
  const std::optional<std::string>& super_user_id() const { return super_user_id_; }
  const std::optional<std::string>& serviceToken() const { return serviceToken_; }
  // The game page's address (Settings.plist GamePageURL); empty when unset.
  const std::string& gamePageURL() const { return gamePageURL_; }

  // ---- Bridge -----------------------------------------------------------------------
  // The bridge in: a message the page posted.
  void userContentController(platform::UserContentController& controller,
                             const platform::ScriptMessage& message) override;
  // The bridge out: CallbackFromIOS('JSON of message'), evaluated on a later
  // main-queue turn.
  void callJS(const platform::Json& message);

  // Nothing calls these two: a login start 1 s later, and now in whole
  // seconds since 1970 as decimal text.
  void login();
  std::string getCurrentTimes() const;

  // ---- Navigation listener ----------------------------------------------------------
  void didFinishNavigation(platform::WebView& webView, platform::NavigationId navigation) override;
  void didFailProvisionalNavigation(platform::WebView& webView, platform::NavigationId navigation,
                                    const platform::WebError& error) override;
  void didFailNavigation(platform::WebView& webView, platform::NavigationId navigation,
                         const platform::WebError& error) override;
  void webContentProcessDidTerminate(platform::WebView& webView) override;

  // ---- Page dialogs (UI listener) ------------------------------------------------
  void runJavaScriptAlertPanel(platform::WebView& webView, const std::string& message,
                               const platform::FrameInfo& frame,
                               std::function<void()> completionHandler) override;
  void runJavaScriptConfirmPanel(platform::WebView& webView, const std::string& message,
                                 const platform::FrameInfo& frame,
                                 std::function<void(bool)> completionHandler) override;
  void runJavaScriptTextInputPanel(
      platform::WebView& webView, const std::string& prompt, const std::string& defaultText,
      const platform::FrameInfo& frame,
      std::function<void(std::optional<std::string>)> completionHandler) override;

  // ---- The core's listener ------------------------------------------------------------
  void zrjh_LightGetChannelLoginCallBack(const platform::Json& login) override;
  void getUpdateRoleCallBack(const platform::Json& reply) override;
  void canEnterListenCallBack(const std::string& result) override;
  void getPaySuccessCallBack(const platform::Json& order) override;
  void getPayFailCallBack(const platform::Json& order) override;
  void logOutCallBack(const std::string& text) override;
  void rechargeCallBack(const std::string& text) override;

 private:
  std::shared_ptr<ViewController> self();
  // Whether a message comes from the game page's main frame.
  bool isFromGamePage(const platform::ScriptMessage& message) const;
  // Counts a message from another frame; a warning tells the count at most
  // once per kIgnoredNoteInterval, showing the frame's address by size.
  void noteIgnored(const platform::ScriptMessage& message);
  void handleAction(const std::string& action, const platform::Json& data);
  void sendOrder(const platform::Json& data);
  void sendRole(const platform::Json& data);
  void sendPayNotify(const char* status, const platform::Json& order);
  // callJS for a message of the host's own form, written without a JSON value.
  void callJS(const BridgeMessage& message);
  // Hands `script` to the page on a later main-queue turn.
  void evaluateLater(std::string script);
  // Loads the game page (cancelling a pending retry) and starts the spinner.
  void loadGamePage();
  // Loads the game page again after the back-off's next pause.
  void reloadGamePageLater(const std::string& why);

  std::shared_ptr<GameCore> core_;
  std::string gamePageURL_;
  // The origin of gamePageURL_, read once: every message is checked against it.
  platform::SecurityOrigin gamePageOrigin_;
  std::shared_ptr<platform::WebView> wkWebView_;
  std::shared_ptr<platform::ActivityIndicatorView> activityIndicator_;
  // Pay requests waiting for their turn.
  BridgeInbox pageRequests_;
  std::optional<std::string> super_user_id_;
  std::optional<std::string> serviceToken_;
  platform::ReloadBackoff backoff_;
  platform::OneShotTimer retryTimer_;
  platform::OneShotTimer loginTimer_;
  DropTally ignored_{kIgnoredNoteInterval};
};

}  // namespace app

#endif  // APP_VIEWCONTROLLER_H_
