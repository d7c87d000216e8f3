#ifndef GAMESDK_CORE_LIBZRJHLIGHTCHANNEL_H_
#define GAMESDK_CORE_LIBZRJHLIGHTCHANNEL_H_
// The channel adapter: the only place where the aggregation core touches the
// channel SDK (channel/VorlinSDK.h). It fixes this build's platform id and
// the two SDK-server addresses that depend on the channel, maps the core's
// login, role report, order, logout and application events onto the
// channel facade, and turns the facade's callbacks into calls of its
// listener (ZRJHLightChannelDelegate.h), the core.
//
// A process-wide singleton, created on first use; creating it installs the
// platform id as the source of the core's "platformId" header. Everything
// runs on the main queue; login, role and pay results reach the listener on
// a later turn of the main queue, the logout callback before
// zrjhChannel_logout returns.
#include <memory>
#include <mutex>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/Screen.h"
#include "platform/values/Json.h"

namespace gamesdk {

class ZRJHLightChannelDelegate;
struct ZRJHChannelOrderInfo;
struct ZRJHChannelRoleInfo;

class libZRJHLightChannel : public std::enable_shared_from_this<libZRJHLightChannel> {
 public:
  // The platform id of this build.
  static constexpr const char* kPlatformId = "256";

  // The application context's adapter, made at first use (which also gives
  // the core's requests their platform id); callbacks of an ended adapter
  // reach no listener.
  static std::shared_ptr<libZRJHLightChannel> sharedInstance();

  // Always "256".
  std::string platformId() const;
  // The SDK server's "/login/index" and "/order/index".
  std::string loginUrl() const;
  std::string orderUrl() const;

  void setDelegate(std::weak_ptr<ZRJHLightChannelDelegate> delegate);
  std::shared_ptr<ZRJHLightChannelDelegate> delegate() const;
  // Sets the shared adapter's listener (the core sets it directly instead).
  static void zrjhChannel_setStartLoginListener(std::weak_ptr<ZRJHLightChannelDelegate> listener);

  // Opens the channel's login; success reaches the listener as
  // {"token": sign, "uid": user name, "channel_code": login time} (an absent
  // value reads "(null)"); of the failures only -9 (logged out from the
  // channel's screens) is passed on, as a logout.
  void zrjhChannel_lightLoginStart();
  // Tells the listener the role was taken, then reports it to the channel.
  void zrjhChannel_superRoleUpdate(const ZRJHChannelRoleInfo& roleInfo);
  // Opens the channel's pay centre for the order; its result reaches the
  // listener with the order's SDK order id.
  void zrjhChannel_superOrder(const ZRJHChannelOrderInfo& orderInfo);
  // Logs the channel out and tells the listener at once.
  void zrjhChannel_logout();

  // Application events. Launch starts the channel and answers true; the
  // URL entries hand the URL to the channel and answer true; the
  // orientation query answers the channel's mask; the rest do nothing.
  bool didFinishLaunching(platform::Application& application,
                          const platform::LaunchOptions& options);
  platform::InterfaceOrientationMask supportedInterfaceOrientationsForWindow(
      platform::Application& application, platform::Window* window);
  bool handleOpenURL(platform::Application& application, const std::string& url);
  bool openURL(platform::Application& application, const std::string& url,
               const std::string& sourceApplication);
  bool openURL(platform::Application& application, const std::string& url,
               const platform::OpenURLOptions& options);
  void applicationWillResignActive(platform::Application&) {}
  void applicationDidEnterBackground(platform::Application&) {}
  void applicationWillEnterForeground(platform::Application&) {}
  void applicationDidBecomeActive(platform::Application&) {}
  void applicationWillTerminate(platform::Application&) {}
  void didRegisterForRemoteNotificationsWithDeviceToken(platform::Application&,
                                                        const std::string&) {}
  void didFailToRegisterForRemoteNotificationsWithError(platform::Application&,
                                                        const std::string&) {}
  void didReceiveRemoteNotification(platform::Application&, const platform::Json&) {}

  // Now as whole seconds since 1970, in decimal.
  static std::string getCurrentTimes();

 private:
  libZRJHLightChannel() = default;

  mutable std::mutex mutex_;
  std::weak_ptr<ZRJHLightChannelDelegate> delegate_;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_LIBZRJHLIGHTCHANNEL_H_
