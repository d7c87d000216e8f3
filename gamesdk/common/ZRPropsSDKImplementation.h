#ifndef GAMESDK_COMMON_ZRPROPSSDKIMPLEMENTATION_H_
#define GAMESDK_COMMON_ZRPROPSSDKIMPLEMENTATION_H_
// What stands behind the operations facade (ZRPropsSDK.h): the operations
// service installs one at startup; tests install a recording one
// (gamesdk/common/testing/RecordingPropsSDK.h). Called on the main queue,
// except handleCrashException and roleModel (any thread). The operations
// after postOrderNotification have defaults that do nothing (or answer
// nothing), for implementations that only need the core's calls.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/values/Json.h"

namespace gamesdk {

struct ZRJSuperRoleModel;

class ZRPropsSDKImplementation {
 public:
  virtual ~ZRPropsSDKImplementation() = default;

  virtual void props_initDatasWithDevicesInfo(const std::string& devicesInfo,
                                              const std::string& platformId) = 0;
  virtual void props_roleUpdateWithRoleModel(
      std::shared_ptr<const ZRJSuperRoleModel> roleModel) = 0;
  virtual void props_openPropsShop() = 0;
  virtual void props_openResourceStore() = 0;
  virtual void props_openSuperDiscount() = 0;
  virtual void props_closeSocket() = 0;
  virtual void props_logout() = 0;
  virtual void postOrderNotification() = 0;

  // Opens the window that holds `menuId`, at that menu.
  virtual void openMenuid(std::int64_t /*menuId*/) {}
  // Loads the boot index and opens the window of `type` ("1", "2", "3") at
  // `menuId` (0: the first menu); `opened` says whether a window opened.
  virtual void getShowMenuDatasWithType(const std::string& /*type*/, std::int64_t /*menuId*/,
                                        std::function<void(bool opened)> opened) {
    if (opened) opened(false);
  }
  // The role of the last role report. Any thread.
  virtual std::shared_ptr<const ZRJSuperRoleModel> roleModel() const { return nullptr; }
  virtual void removeTimeKey() {}
  virtual void removeZrSubviews() {}
  // The push socket's commands and the handlers of its notifications.
  virtual void sendWebSocketDataWithCommandId(const std::string& /*commandId*/,
                                              const std::optional<std::string>& /*messageId*/) {}
  virtual void pushSocketDidOpen() {}
  virtual void pushSocketDidReceiveMsg(std::shared_ptr<const platform::Json> /*userInfo*/) {}
  // A fault the guard caught. Any thread.
  virtual void handleCrashException(const std::string& /*description*/, std::int64_t /*category*/,
                                    const platform::Json& /*extraInfo*/) {}
};

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_ZRPROPSSDKIMPLEMENTATION_H_
