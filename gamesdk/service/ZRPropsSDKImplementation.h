#pragma once
// What stands behind the operations facade (ZRPropsSDK.h): the operations
// service installs one at startup; tests install a recording one
// (gamesdk/service/testing/RecordingPropsSDK.h). Called on the main queue.
#include <memory>
#include <string>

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
};

}  // namespace gamesdk
