#ifndef GAMESDK_COMMON_ZRPROPSSDK_H_
#define GAMESDK_COMMON_ZRPROPSSDK_H_
// The entry point of the game-operations service, as the aggregation core
// sees it: initialise at launch, hand over the role after each role report,
// open the three shop windows, close the push socket when a login starts,
// log out, and announce a paid order. Upward it talks to its listener
// (ZRPropsSDKDelegate.h), held weakly.
//
// The operations forward to the installed implementation
// (ZRPropsSDKImplementation.h): the operations service (PropsService.h) in
// the app; with none installed they are logged and dropped. The
// implementation runs on the main queue: an operation called there is
// forwarded at once, one called on another queue is forwarded on a later
// turn of the main queue. The crash handler and roleModel are answered on
// the calling thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/values/Json.h"

namespace gamesdk {

struct ZRJSuperRoleModel;
class ZRPropsSDKDelegate;
class ZRPropsSDKImplementation;

class ZRPropsSDK {
 public:
  // The service's notifications (PropsNotifications.h has their payloads).
  static constexpr const char* kOpenPropsNotification = "ZRPROPSOPENPROPSNotification";
  static constexpr const char* kPaySuccessNotification = "ZRPROPSPAYSUCCESSNotification";
  static constexpr const char* kLogoutNotification = "ZRPROPSLOGOUTNotification";

  // The application context's instance, made at first use.
  static ZRPropsSDK& sharedInstance();

  // The listener (the core sets itself when the host registers).
  void setDelegate(std::weak_ptr<ZRPropsSDKDelegate> delegate);
  std::shared_ptr<ZRPropsSDKDelegate> delegate() const;

  // Start of the service, once at launch, with the device identifier and
  // the channel's platform id.
  void props_initDatasWithDevicesInfo(const std::string& devicesInfo,
                                      const std::string& platformId);
  // The two values of that start, kept for the service's request headers;
  // nothing before it. Any thread.
  std::optional<std::string> devicesInfo() const;
  std::optional<std::string> platformId() const;
  // After every role report answered "200".
  void props_roleUpdateWithRoleModel(std::shared_ptr<const ZRJSuperRoleModel> roleModel);
  // The gifts, mall and discount windows at their first menu.
  void props_openPropsShop();
  void props_openResourceStore();
  void props_openSuperDiscount();
  // Closes the push socket (at every login start).
  void props_closeSocket();
  // The player has logged out.
  void props_logout();
  // Announces a paid order so that open windows reload.
  void postOrderNotification();

  // The push socket's commands: one client frame for the role of the last
  // role report ("messageId" only with "10004"), and the handlers of the
  // socket's open and of a frame it received (the notification's userInfo,
  // the frame's text, shared with the notification: it is handed on and
  // read off the main queue without a copy; Notification::sharedUserInfo).
  void sendWebSocketDataWithCommandId(const std::string& commandId);
  void sendWebSocketDataWithCommandId(const std::string& commandId,
                                      const std::optional<std::string>& messageId);
  void pushSocketDidOpen();
  void pushSocketDidReceiveMsg(std::shared_ptr<const platform::Json> userInfo);

  // Sets the listener, as setDelegate.
  void props_setStartListener(std::weak_ptr<ZRPropsSDKDelegate> listener);
  // Opens the window that holds the menu, at that menu: 19, 21, 22 the
  // gifts window, 15 the mall, any other value the discount window.
  void openMenuid(std::int64_t menuId);
  // Loads the boot index and opens the window of `type` ("1" gifts, "2"
  // mall, "3" discount) at `menuId` (0: its first menu). `opened`, when
  // given, says on the main queue whether a window opened.
  void getShowMenuDatasWithType(const std::string& type, std::int64_t menuId,
                                std::function<void(bool opened)> opened = {});
  // The role of the last role report; nothing before one. Any thread.
  std::shared_ptr<const ZRJSuperRoleModel> roleModel() const;
  // The two clean-up steps of a logout: every countdown cancelled; every
  // activity window dismissed.
  void removeTimeKey();
  void removeZrSubviews();
  // The fault guard's handler: sends the crash report. Any thread; runs on
  // the calling thread.
  void handleCrashException(const std::string& description, std::int64_t category,
                            const platform::Json& extraInfo);

  // Installs what the operations forward to, in the application context;
  // nullptr removes it. Any thread.
  static void installImplementation(std::shared_ptr<ZRPropsSDKImplementation> implementation);
  static std::shared_ptr<ZRPropsSDKImplementation> implementation();

 private:
  ZRPropsSDK() = default;
  static std::shared_ptr<ZRPropsSDKImplementation> current(const char* operation);
  static void forward(const char* operation, std::function<void(ZRPropsSDKImplementation&)> call);

  std::weak_ptr<ZRPropsSDKDelegate> delegate_;
  std::optional<std::string> devicesInfo_;
  std::optional<std::string> platformId_;
};

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_ZRPROPSSDK_H_
