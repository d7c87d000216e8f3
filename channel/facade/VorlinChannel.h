#ifndef CHANNEL_FACADE_VORLINCHANNEL_H_
#define CHANNEL_FACADE_VORLINCHANNEL_H_
// The channel SDK behind its facade (VorlinSDK.h): launch work, the update
// gate before the login window, the login and pay entries, the role
// report, the logout, the return addresses of other apps and the
// orientation mask. It keeps no state of its own: the session
// (ShareVale), the launch initialiser (VLSdkInitUtil) and the floating
// button (KVDHelperBtn) hold it.
//
//   channel::VorlinSDK::installImplementation(std::make_shared<channel::VorlinChannel>());
//
// The login window and the pay centre are reached through two seams, context
// slots filled by installLoginWindow and installPayCentre: with nothing
// installed the login seam opens the channel's login window (VLLoginVC),
// the pay seam the pay centre (VLPayVC). The wallet app's payment return
// goes to the seam installAlipayReturn fills, by default read through the
// wallet library and handed to the pay hand-off (VLPayPlug). An
// installation ends with its application context.
#include <functional>
#include <optional>
#include <string>

#include "channel/VorlinSDKImplementation.h"
#include "channel/order/ChannelOrder.h"
#include "platform/values/Json.h"

namespace channel {

class VorlinChannel : public VorlinSDKImplementation {
 public:
  static constexpr const char* kQuickLoginNotification = "SendQuickLogin";

  // The login window's answers: success as the facade's, failure as
  // (message, code text).
  using WindowFailure = std::function<void(const std::string& message, const std::string& code)>;
  using LoginWindow = std::function<void(VorlinLoginSuccess success, WindowFailure failed)>;
  // The pay centre's answers: success (message, money), failure (message,
  // code text, money).
  using PayCentreFailure = std::function<void(const std::string& message, const std::string& code,
                                              const std::string& money)>;
  using PayCentre = std::function<void(const ChannelOrder& order, VorlinPaySuccess success,
                                       PayCentreFailure faild)>;
  using AlipayReturn = std::function<void(const std::string& url)>;

  // Fill the seams for the current application context; an empty function
  // puts the default back.
  static void installLoginWindow(LoginWindow loginWindow);
  static void installPayCentre(PayCentre payCentre);
  static void installAlipayReturn(AlipayReturn alipayReturn);

  // The seams' defaults.
  static void openLoginWindow(VorlinLoginSuccess success, WindowFailure failed);
  // The pay centre (VLPayVC) and the wallet's return through its client
  // library into the pay hand-off (VLPayPlug).
  static void openPayCentre(const ChannelOrder& order, VorlinPaySuccess success,
                            PayCentreFailure faild);
  static void handAlipayReturn(const std::string& url);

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

  // The return address of another app. A quick-login account counts only
  // when `sourceApplication` is the configured companion app.
  void handleReturnURL(const std::string& url, const std::optional<std::string>& sourceApplication);

  // The orientation mask of an Info.plist orientation list (null or not a
  // list: both landscapes).
  static platform::InterfaceOrientationMask orientationMaskFor(const platform::Json& orientations);
  // The integer at the start of a code text ("12ab" 12, "x" 0).
  static long integerValue(const std::string& text);
};

}  // namespace channel

#endif  // CHANNEL_FACADE_VORLINCHANNEL_H_
