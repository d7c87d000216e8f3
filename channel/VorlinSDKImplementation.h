#ifndef CHANNEL_VORLINSDKIMPLEMENTATION_H_
#define CHANNEL_VORLINSDKIMPLEMENTATION_H_
// What stands behind the channel facade's class operations (VorlinSDK.h):
// the channel SDK installs one at startup; tests install a scripted one
// (channel/testing/ScriptedVorlinSDK.h). Every operation is called on the
// main queue, and every callback it is handed must be called there too.
#include <string>

#include "channel/VorlinSDKTypes.h"
#include "channel/order/ChannelOrder.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Screen.h"

namespace channel {

class VorlinSDKImplementation {
 public:
  virtual ~VorlinSDKImplementation() = default;

  virtual void didFinishLaunching() = 0;
  virtual void loadLoginViewResultSuccess(VorlinLoginSuccess success,
                                          VorlinLoginFailure failed) = 0;
  virtual void loadToPayVCWithroleid(const ChannelOrder& order, VorlinPaySuccess success,
                                     VorlinPayFailure faild) = 0;
  virtual void SetUserInfoDataWithRoleId(const std::string& roleId, const std::string& roleName,
                                         const std::string& roleLevel, const std::string& zoneId,
                                         const std::string& zoneName, const std::string& attach,
                                         VorlinRoleResult block) = 0;
  virtual void LoginOut() = 0;

  // The three return-URL entries of the application.
  virtual void handleOpenURL(platform::Application& application, const std::string& url) = 0;
  virtual void openURL(platform::Application& application, const std::string& url,
                       const std::string& sourceApplication) = 0;
  virtual void openURL(platform::Application& application, const std::string& url,
                       const platform::OpenURLOptions& options) = 0;
  virtual platform::InterfaceOrientationMask supportedInterfaceOrientationsForWindow(
      platform::Application& application, platform::Window* window) = 0;
};

}  // namespace channel

#endif  // CHANNEL_VORLINSDKIMPLEMENTATION_H_
