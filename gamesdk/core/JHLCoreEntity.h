#ifndef GAMESDK_CORE_JHLCOREENTITY_H_
#define GAMESDK_CORE_JHLCOREENTITY_H_
// The aggregation core: the game SDK's facade towards the host. At launch it
// starts the operations service, registers the game with the SDK server
// ("/init"), shows a launch notice when the server sends one, starts the
// menu-image update and starts the channel. For the host it offers login,
// role report, order, logout and three shop shortcuts and reports results
// to its listener (JHLCoreEntityDelegate.h). Between host and channel it
// decides about consent, shows the age badge and turns the channel's login
// into a login on the SDK server.
//
// The application context's singleton (sharedInstance), listener of the channel adapter
// and of the operations service. Everything runs on the main queue: replies
// of the SDK server are handled there, and an order handed in from another
// queue hops there first. Re-entry guards drop a repeated call silently:
// login 3 s, role report 1 s, order 1 s, each shop shortcut 2 s (on the
// dispatch clock).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/common/ZRPropsSDKDelegate.h"
#include "gamesdk/core/SZRDetectParam.h"
#include "gamesdk/core/ZRJDaxPayModel.h"
#include "gamesdk/core/ZRJHLightChannelDelegate.h"
#include "platform/dispatch/ReentryGuard.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Screen.h"
#include "platform/values/Json.h"

namespace gamesdk {

class CoreAgeBadge;
class CoreInitRegistration;
class CoreTestPayWindow;
class JHLCoreEntityDelegate;

class JHLCoreEntity : public ZRJHLightChannelDelegate,
                      public ZRPropsSDKDelegate,
                      public std::enable_shared_from_this<JHLCoreEntity> {
 public:
  // The consent pop-up's text.
  static const char* const kConsentText;

  // The application context's core, made at first use; it ends with the
  // context, and replies and timers of an ended core do nothing.
  static std::shared_ptr<JHLCoreEntity> sharedInstance();

  JHLCoreEntity();
  ~JHLCoreEntity() override;

  // ---- The host's operations ------------------------------------------------------
  // Makes `listener` the core's listener, and the core the listener of the
  // channel adapter and of the operations service.
  void zrjh_setStartLoginListener(std::weak_ptr<JHLCoreEntityDelegate> listener);
  std::shared_ptr<JHLCoreEntityDelegate> delegate() const { return delegate_.lock(); }

  // Login: age badge, consent when the game asks for it, then the channel's
  // login, whose success becomes a login on the SDK server.
  void zrjh_lightLoginStart();
  // The same; the game id is not used.
  void zrjh_lightLoginWithGameId(const std::string& gameId);
  // Role report with a role JSON text.
  void zrjh_superRoleUpdate(const std::string& roleJson);
  // Order with an order JSON text. Any queue (hops to the main queue).
  void zrjh_superOrder(const std::string& orderJson);
  // Logout from the host: the player's state goes and the channel logs out,
  // whose callback (before this returns) tells the host and the service.
  void zrjh_logout();
  void zrjh_openGmShop();
  void zrjh_openResourceStore();
  void zrjh_openSuperDiscount();
  // May the logged-in player enter this server? Answers through
  // canEnterListenCallBack ("1" or "0").
  void zrjh_canEnterGameWithServiceID(const std::string& serviceId, const std::string& serviceName);
  // Posts the login form to `url` and handles the reply.
  void zrjh_superLoginCallBackWithGame_id(const std::string& gameId, const std::string& token,
                                          const std::string& platformId, const std::string& uid,
                                          const std::string& channelCode, const std::string& url);
  // The test-pay window with the order JSON text (platform id "1" only).
  void testLogic(const std::string& orderJson);

  // ---- Application events (forwarded to the channel adapter) -----------------
  // Launch: platform id, operations service, launch delay, "/init", channel.
  bool didFinishLaunching(platform::Application& application,
                          const platform::LaunchOptions& options);
  void applicationWillResignActive(platform::Application& application);
  void applicationDidEnterBackground(platform::Application& application);
  void applicationWillEnterForeground(platform::Application& application);
  void applicationDidBecomeActive(platform::Application& application);
  void applicationWillTerminate(platform::Application& application);
  void didRegisterForRemoteNotificationsWithDeviceToken(platform::Application& application,
                                                        const std::string& deviceToken);
  void didFailToRegisterForRemoteNotificationsWithError(platform::Application& application,
                                                        const std::string& error);
  void didReceiveRemoteNotification(platform::Application& application,
                                    const platform::Json& userInfo);
  platform::InterfaceOrientationMask supportedInterfaceOrientationsForWindow(
      platform::Application& application, platform::Window* window);
  bool handleOpenURL(platform::Application& application, const std::string& url);
  bool openURL(platform::Application& application, const std::string& url,
               const std::string& sourceApplication);
  bool openURL(platform::Application& application, const std::string& url,
               const platform::OpenURLOptions& options);

  // ---- The channel adapter's listener ------------------------------------------
  void zrjhChannel_LightGetChannelLoginCallBack(const platform::Json& info) override;
  void zrjhChannel_getUpdateRoleCallBack(const platform::Json& status) override;
  void zrjhChannel_getPaySuccessCallBack(const platform::Json& status) override;
  void zrjhChannel_getPayFailCallBack(const platform::Json& status) override;
  void zrjhChannel_logOutCallBack(const std::string& text) override;

  // ---- The operations service's listener -----------------------------------------
  void props_logout() override;
  // Any queue: hops to the main queue, then as zrjh_superOrder.
  void props_order(const std::string& orderJson) override;
  void props_rechargeCallBack(const std::string& text) override;

  // ---- The age badge's listener ------------------------------------------------------
  void suspendBallAgeDidSelect();

  // ---- State (main queue) ---------------------------------------------------------------
  const std::string& platform_id() const { return platform_id_; }
  const std::string& super_user_id() const { return super_user_id_; }
  const std::string& roleLevel() const { return roleLevel_; }
  std::shared_ptr<const ZRJSuperRoleModel> roleModel() const { return roleModel_; }
  const std::optional<ZRJDaxPayModel>& payModel() const { return payModel_; }
  // The last "/role/index" and "/login/index" replies (null before).
  platform::Json rolesurperdic() const;
  platform::Json loginResponse() const;
  long long initCode() const { return initCode_; }
  const std::string& extend_status() const { return extend_status_; }
  bool isLogin() const { return loginGuard_.isHeld(); }
  bool isRoleReport() const { return roleGuard_.isHeld(); }
  bool isPayData() const { return payGuard_.isHeld(); }
  bool isTestSuccess() const { return isTestSuccess_; }
  // "/init" requests posted since launch.
  int initAttempts() const;
  // Whether the consent pop-up is up.
  bool isShowingConsent() const { return consentShowing_; }

 private:
  void registerWithSdkServer();
  void didRegister(const platform::Json& reply);
  void startMenuImageUpdate();

  void showAgeBadge();
  void decideConsent();
  void startChannelLoginLater();
  void didReceiveServerLogin(const platform::Json& reply);
  void didFailServerLogin(const std::optional<std::string>& failureText);

  void reportRole(const std::string& roleJson);
  void didReportRole(ZRJSuperRoleModel role, const platform::Json& form,
                     const platform::Json& reply);

  void placeOrder(const std::string& orderJson);
  void didPlaceOrder(ZRJDaxPayModel order, const platform::Json& form, const platform::Json& reply);
  void didFailToPlaceOrder(const ZRJDaxPayModel& order,
                           const std::optional<std::string>& failureText);
  void handToCashier(const ZRJDaxPayModel& order);
  void handToChannel(const ZRJDaxPayModel& order, const platform::Json& form,
                     const platform::Json& reply);
  platform::Json channelPayResult(const platform::Json& status);
  void reportPaid(const platform::Json& result);
  void reportNotPaid(const platform::Json& result);

  void clearPlayer();
  void openShop(platform::ReentryGuard& guard, void (*open)());

  std::weak_ptr<JHLCoreEntityDelegate> delegate_;
  std::string platform_id_;
  std::string super_user_id_;
  std::string roleLevel_;
  std::shared_ptr<const platform::Json> rolesurperdic_;
  std::shared_ptr<const platform::Json> loginResponse_;
  std::shared_ptr<const ZRJSuperRoleModel> roleModel_;
  std::optional<ZRJDaxPayModel> payModel_;
  long long initCode_ = 0;
  std::string extend_status_;

  bool isTestSuccess_ = false;
  bool isStartTimer_ = false;
  bool consentShowing_ = false;

  // Repeated calls within these times are ignored.
  platform::ReentryGuard loginGuard_{std::chrono::seconds(3)};
  platform::ReentryGuard roleGuard_{std::chrono::seconds(1)};
  platform::ReentryGuard payGuard_{std::chrono::seconds(1)};
  platform::ReentryGuard giftGuard_{std::chrono::seconds(2)};
  platform::ReentryGuard hallGuard_{std::chrono::seconds(2)};
  platform::ReentryGuard discountGuard_{std::chrono::seconds(2)};

  SZRDetectParam detect_;
  std::shared_ptr<CoreAgeBadge> ageBadge_;
  std::shared_ptr<CoreInitRegistration> registration_;
  std::shared_ptr<CoreTestPayWindow> keyWindow_;
  // Orders with the channel's pay centre, by SDK order id: the result each
  // will report, whatever order is placed in between.
  std::map<std::string, std::shared_ptr<const platform::Json>> channelOrders_;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_JHLCOREENTITY_H_
