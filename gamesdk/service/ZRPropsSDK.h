#pragma once
// The entry point of the game-operations service, as the aggregation core
// sees it: initialise at launch, hand over the role after each role report,
// open the three shop windows, close the push socket when a login starts,
// log out, and announce a paid order. Upward it talks to its listener
// (ZRPropsSDKDelegate.h), held weakly.
//
// The operations forward to the installed implementation
// (ZRPropsSDKImplementation.h); with none installed they are logged and
// dropped. The implementation runs on the main queue: an operation called
// there is forwarded at once, one called on another queue is forwarded on a
// later turn of the main queue.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace gamesdk {

struct ZRJSuperRoleModel;
class ZRPropsSDKDelegate;
class ZRPropsSDKImplementation;

class ZRPropsSDK {
 public:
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
