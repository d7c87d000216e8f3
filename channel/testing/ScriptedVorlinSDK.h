#ifndef CHANNEL_TESTING_SCRIPTEDVORLINSDK_H_
#define CHANNEL_TESTING_SCRIPTEDVORLINSDK_H_
// A channel that a test scripts: it records every facade call and keeps the
// login and pay callbacks it is handed until the test answers them, in any
// order (an older order may be paid after a newer one). The role report is
// answered at once with a scripted code. Main queue only, like the facade.
//
//   auto channel = std::make_shared<channel::testing::ScriptedVorlinSDK>();
//   channel::VorlinSDK::installImplementation(channel);
//   ... start a login ...
//   channel->succeedLogin("1714528800", "demo_player", "sign-123");
//   channel->failLogin(-9, "退出登录");
#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "channel/VorlinSDKImplementation.h"
#include "channel/order/ChannelOrder.h"

namespace channel {

// How a test's failure message shows an order.
inline void PrintTo(const ChannelOrder& order, std::ostream* out) {
  *out << "{roleId \"" << order.roleId << "\", serverId \"" << order.serverId << "\", money \""
       << order.money << "\", productName \"" << order.productName << "\", productDesc \""
       << order.productDesc << "\", cpExtend \"" << order.cpExtend << "\"}";
}

}  // namespace channel

namespace channel::testing {

class ScriptedVorlinSDK : public VorlinSDKImplementation {
 public:
  struct PayRequest {
    ChannelOrder order;
    VorlinPaySuccess success;
    VorlinPayFailure faild;
    bool answered = false;
  };
  struct RoleRequest {
    std::string roleId, roleName, roleLevel, zoneId, zoneName, attach;
  };
  struct LoginRequest {
    VorlinLoginSuccess success;
    VorlinLoginFailure failed;
    bool answered = false;
  };

  // ---- VorlinSDKImplementation ---------------------------------------------
  void didFinishLaunching() override;
  void loadLoginViewResultSuccess(VorlinLoginSuccess success, VorlinLoginFailure failed) override;
  void loadToPayVCWithroleid(const ChannelOrder& order, VorlinPaySuccess success,
                             VorlinPayFailure faild) override;
  void SetUserInfoDataWithRoleId(const std::string& roleId, const std::string& roleName,
                                 const std::string& roleLevel, const std::string& zoneId,
                                 const std::string& zoneName, const std::string& attach,
                                 VorlinRoleResult block) override;
  void LoginOut() override;
  void handleOpenURL(platform::Application& application, const std::string& url) override;
  void openURL(platform::Application& application, const std::string& url,
               const std::string& sourceApplication) override;
  void openURL(platform::Application& application, const std::string& url,
               const platform::OpenURLOptions& options) override;
  platform::InterfaceOrientationMask supportedInterfaceOrientationsForWindow(
      platform::Application& application, platform::Window* window) override;

  // ---- What the facade was asked ---------------------------------------------
  // The operations called, by name, in order ("didFinishLaunching",
  // "loadLoginViewResultSuccess", "loadToPayVCWithroleid",
  // "SetUserInfoDataWithRoleId", "LoginOut", "handleOpenURL", "openURL",
  // "supportedInterfaceOrientationsForWindow").
  const std::vector<std::string>& calls() const { return calls_; }
  std::size_t callCount(const std::string& name) const;
  const std::vector<LoginRequest>& loginRequests() const { return logins_; }
  const std::vector<PayRequest>& payRequests() const { return pays_; }
  const std::vector<RoleRequest>& roleRequests() const { return roles_; }
  // The URLs handed to the three return-URL entries.
  const std::vector<std::string>& openedURLs() const { return urls_; }

  // ---- Answers -------------------------------------------------------------------
  // Answer the oldest login not yet answered; false when there is none.
  bool succeedLogin(std::optional<std::string> loginTime, std::optional<std::string> userName,
                    std::optional<std::string> sign,
                    std::optional<std::string> realNameStatus = "1");
  bool failLogin(long code, const std::string& message);
  // Answer pay request `index` (in request order); false when there is no
  // such request or it was answered.
  bool succeedPay(std::size_t index, const std::string& message = "支付成功");
  bool failPay(std::size_t index, long code = 0, const std::string& message = "支付失败");

  // The code the role report answers with (1 unless set).
  void setRoleAnswer(long code) { roleAnswer_ = code; }
  // The role-report codes the caller's block received.
  const std::vector<long>& roleAnswers() const { return roleAnswers_; }
  void setOrientationMask(platform::InterfaceOrientationMask mask) { mask_ = mask; }
  // Also tells `observer` each operation's name as it is called (to merge
  // the channel's calls into one timeline with others').
  void setCallObserver(std::function<void(const std::string&)> observer) {
    observer_ = std::move(observer);
  }

 private:
  void record(const char* name);
  LoginRequest* nextLogin();
  PayRequest* pendingPay(std::size_t index);

  std::function<void(const std::string&)> observer_;
  std::vector<std::string> calls_;
  std::vector<LoginRequest> logins_;
  std::vector<PayRequest> pays_;
  std::vector<RoleRequest> roles_;
  std::vector<std::string> urls_;
  std::vector<long> roleAnswers_;
  long roleAnswer_ = 1;
  platform::InterfaceOrientationMask mask_ = platform::InterfaceOrientationMask::Landscape;
};

}  // namespace channel::testing

#endif  // CHANNEL_TESTING_SCRIPTEDVORLINSDK_H_
