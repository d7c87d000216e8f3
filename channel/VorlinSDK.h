#ifndef CHANNEL_VORLINSDK_H_
#define CHANNEL_VORLINSDK_H_
// The channel facade: the only door into the channel's accounts and
// payments. Class operations only, called on the main queue by the channel
// adapter (gamesdk/core/libZRJHLightChannel.h).
//
// Each operation forwards to the installed implementation
// (VorlinSDKImplementation.h). With none installed the call is logged and
// dropped: no callback runs, and the orientation query answers both
// landscapes, as for a bundle that lists no orientation.
#include <memory>
#include <string>

#include "channel/VorlinSDKImplementation.h"
#include "channel/VorlinSDKTypes.h"
#include "channel/order/ChannelOrder.h"
#include "platform/ui/Screen.h"

namespace channel {

class VorlinSDK {
 public:
  VorlinSDK() = delete;

  // Starts the channel's own launch work (URL cache, service data, update prompt).
  static void didFinishLaunching();
  // Opens the login window (or logs in with the stored account).
  static void loadLoginViewResultSuccess(VorlinLoginSuccess success, VorlinLoginFailure failed);
  // Opens the pay centre for one order; its cpExtend travels back to the
  // game's server with the payment.
  static void loadToPayVCWithroleid(const ChannelOrder& order, VorlinPaySuccess success,
                                    VorlinPayFailure faild);
  // Reports the role to the channel server.
  static void SetUserInfoDataWithRoleId(const std::string& roleId, const std::string& roleName,
                                        const std::string& roleLevel, const std::string& zoneId,
                                        const std::string& zoneName, const std::string& attach,
                                        VorlinRoleResult block);
  // Ends the channel session. Calls no login callback.
  static void LoginOut();

  // application:handleOpenURL:, application:openURL:sourceApplication:annotation:
  // and application:openURL:options:; only the URL is used.
  static void handleOpenURL(platform::Application& application, const std::string& url);
  static void openURL(platform::Application& application, const std::string& url,
                      const std::string& sourceApplication);
  static void openURL(platform::Application& application, const std::string& url,
                      const platform::OpenURLOptions& options);
  static platform::InterfaceOrientationMask supportedInterfaceOrientationsForWindow(
      platform::Application& application, platform::Window* window);

  // Installs what the operations forward to, in the application context;
  // nullptr removes it. Any thread.
  static void installImplementation(std::shared_ptr<VorlinSDKImplementation> implementation);
  static std::shared_ptr<VorlinSDKImplementation> implementation();
};

}  // namespace channel

#endif  // CHANNEL_VORLINSDK_H_
