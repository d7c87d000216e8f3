#pragma once
// The channel the desktop app runs with until the channel SDK's own login
// window and pay centre exist: it logs in one fixed demo account at once,
// accepts every role report and reports every payment as paid, each answer
// on a later main-queue turn as a real window's would be. It shows nothing.
//
//   channel::VorlinSDK::installImplementation(std::make_shared<channel::DemoChannel>());
#include "channel/VorlinSDKImplementation.h"

namespace channel {

class DemoChannel : public VorlinSDKImplementation {
 public:
  static constexpr const char* kUserName = "demo_player";

  void didFinishLaunching() override {}
  void loadLoginViewResultSuccess(VorlinLoginSuccess success, VorlinLoginFailure failed) override;
  void loadToPayVCWithroleid(const std::string& roleid, const std::string& money,
                             const std::string& serverid, const std::string& productName,
                             const std::string& productDesc, const std::string& attach,
                             VorlinPaySuccess success, VorlinPayFailure faild) override;
  void SetUserInfoDataWithRoleId(const std::string& roleId, const std::string& roleName,
                                 const std::string& roleLevel, const std::string& zoneId,
                                 const std::string& zoneName, const std::string& attach,
                                 VorlinRoleResult block) override;
  void LoginOut() override {}
  void handleOpenURL(platform::Application&, const std::string&) override {}
  void openURL(platform::Application&, const std::string&, const std::string&) override {}
  void openURL(platform::Application&, const std::string&,
               const platform::OpenURLOptions&) override {}
  platform::InterfaceOrientationMask supportedInterfaceOrientationsForWindow(
      platform::Application&, platform::Window*) override;
};

}  // namespace channel
