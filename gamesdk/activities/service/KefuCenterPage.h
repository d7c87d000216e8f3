#ifndef GAMESDK_ACTIVITIES_SERVICE_KEFUCENTERPAGE_H_
#define GAMESDK_ACTIVITIES_SERVICE_KEFUCENTERPAGE_H_
// The customer-service page of menu "22", shared by its landscape and
// portrait cells: a web view of the service's own site ("/index", or
// "/notice" once after the message badge was tapped), its load-progress bar
// and loading overlay, the script bridge "eventComplete" and the menu's
// daily floating gift.
//
// The bridge answers only the main frame of the configured site's origin,
// and only when that site is https (or a loopback host): there the page may
// ask for the player's encrypted identity ("webDidLoad", answered through
// "CallbackFromIOS('...')"), and send the player to the questionnaire
// ("jumpQuestionnaire") or to a known activity menu ("jumpActivities").
// Every message first dismisses the loading overlay; anything else is only
// logged.
//
// A failed load is tried again after a pause (platform::ReloadBackoff) on a
// timer of the page, so a closed window loads nothing more. The page is
// held by its cell alone: the script handler, the web view's listeners and
// every posted task hold it weakly.
//
// Main queue only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamesdk/service/records/ZRJHKefuModel.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "gamesdk/windows/content/ZRContentCell.h"
#include "platform/dispatch/Timer.h"
#include "platform/foundation/ObserverHandle.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ReloadBackoff.h"
#include "platform/ui/ScriptMessageHandler.h"
#include "platform/ui/WebViewListeners.h"
#include "platform/values/Json.h"

namespace gamesdk::activities {

class KefuCenterPage : public platform::ScriptMessageHandler,
                       public platform::NavigationListener,
                       public platform::UIListener,
                       public std::enable_shared_from_this<KefuCenterPage> {
  struct Key {};

 public:
  static constexpr const char* kMenuId = "22";
  static constexpr const char* kHandlerName = "eventComplete";
  static constexpr const char* kMessageCenterKey = "ZRKMessageCenter";
  static constexpr const char* kTitle = "客服中心";
  static constexpr double kLoadTimeout = 20;
  // The web view's accessibility identifier.
  static constexpr const char* kWebViewId = "kefu.page";

  // Builds the web view and the progress bar into `content` and chooses the
  // page. `cell` reports the page's events; `dayGift` is its floating gift;
  // `orientation` is the cell's design canvas.
  static std::shared_ptr<KefuCenterPage> create(const std::shared_ptr<ZRContentCell>& cell,
                                                platform::View& content,
                                                std::weak_ptr<platform::Button> dayGift,
                                                platform::DesignOrientation orientation);
  KefuCenterPage(Key, std::weak_ptr<ZRContentCell> cell, std::weak_ptr<platform::Button> dayGift,
                 platform::DesignOrientation orientation);
  ~KefuCenterPage() override;
  KefuCenterPage(const KefuCenterPage&) = delete;
  KefuCenterPage& operator=(const KefuCenterPage&) = delete;

  // Acts for menu "22" only: frames, a fresh load, the record, the gift.
  void bind(const std::string& menuId, const ZRMenuData& data);
  // Loads the chosen page afresh, then writes "0" under ZRKMessageCenter.
  void loadUrl();
  // The player's identity, encrypted; nothing without a role or when the
  // encryption fails (logged).
  std::optional<std::string> getCryptStr() const;
  // Sends `dictionary` to the page through CallbackFromIOS.
  void callJS(const platform::Json& dictionary);
  void dayGiftImageClick();
  // A change of the page's estimated progress: the bar shows it (animated
  // only upwards) and fades out over 1 s once it is full.
  void progressChanged(double progress);

  // The identity before encryption (thirteen texts, a missing source left out).
  static platform::Json userInfoRecord(const ZRJSuperRoleModel& role);
  // Standard Base64 without line breaks of the text's bytes.
  static std::string base64encode(std::string_view text);
  // "jumpActivities": the menu its data names, when it is one the windows
  // know (2 to 15, 18 to 22, read by the leading digits).
  static std::optional<std::int64_t> knownMenuId(const platform::Json& data);
  // Whether the page may use the bridge: a main frame of the configured
  // site's origin, that site being https or on a loopback host.
  static bool isTrustedFrame(const platform::FrameInfo& frame, const std::string& serviceBaseUrl);

  const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
  const std::shared_ptr<platform::ProgressView>& progressView() const { return progressView_; }
  const std::string& serviceUrl() const { return serviceUrl_; }
  const std::optional<ZRJHKefuModel>& model() const { return model_; }

  // ScriptMessageHandler
  void userContentController(platform::UserContentController& controller,
                             const platform::ScriptMessage& message) override;
  // NavigationListener
  void decidePolicyForNavigationAction(platform::WebView& webView,
                                       const platform::NavigationAction& action,
                                       ActionDecisionHandler decisionHandler) override;
  void didFinishNavigation(platform::WebView& webView, platform::NavigationId navigation) override;
  void didFailProvisionalNavigation(platform::WebView& webView, platform::NavigationId navigation,
                                    const platform::WebError& error) override;

 private:
  void build(platform::View& content);
  void setDayGiftClaimed(bool claimed);

  std::weak_ptr<ZRContentCell> cell_;
  std::weak_ptr<platform::Button> dayGift_;
  platform::DesignOrientation orientation_;
  std::shared_ptr<platform::WebView> webView_;
  std::shared_ptr<platform::ProgressView> progressView_;
  std::string serviceUrl_;
  std::optional<ZRJHKefuModel> model_;
  platform::ObserverHandle progressObservation_;
  platform::ReloadBackoff backoff_;
  platform::OneShotTimer reloadTimer_;
};

}  // namespace gamesdk::activities

#endif  // GAMESDK_ACTIVITIES_SERVICE_KEFUCENTERPAGE_H_
