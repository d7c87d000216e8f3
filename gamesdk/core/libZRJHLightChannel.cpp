/*
 * Passes the core's calls to the channel's static functions and carries their results back to one
 * listener. The listener is held weakly behind a mutex and looked up when a result is delivered,
 * so one that has gone is simply not called. Login and order results take a detour through the
 * main queue, which lets the channel's callback return before the listener acts. A role report is
 * answered before the channel is asked, and a logout within the call itself.
 */
#include "gamesdk/core/libZRJHLightChannel.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "channel/VorlinSDK.h"
#include "channel/order/ChannelOrder.h"
#include "gamesdk/common/ServerAddress.h"
#include "gamesdk/core/CoreRequestHeaders.h"
#include "gamesdk/core/ZRJHChannelOrderInfo.h"
#include "gamesdk/core/ZRJHChannelRoleInfo.h"
#include "gamesdk/core/ZRJHLightChannelDelegate.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/foundation/ApplicationContext.h"
#include "platform/log/Log.h"
#include "platform/values/TextOf.h"

namespace gamesdk {
namespace {

// An absent value "taken as its text".
std::string textOrNull(const std::optional<std::string>& value) {
  return value ? *value : "(null)";
}

// The order as the channel pays it: the goods name is the product's name
// and its description, and the SDK server's order id the game's
// pass-through text.
channel::ChannelOrder channelOrderOf(const ZRJHChannelOrderInfo& orderInfo) {
  return {.roleId = orderInfo.roleId,
          .serverId = orderInfo.serviceId,
          .money = orderInfo.payMoney,
          .productName = orderInfo.goodName,
          .productDesc = orderInfo.goodName,
          .cpExtend = orderInfo.gameOrderSn};
}

platform::Json statusSuccess() {
  // An inner list of two values whose first is a text is read as key and value, so this makes an
  // object and not an array.
  return platform::Json{{"status", "success"}};
}

// Runs `call` with the listener of the adapter on a later turn of the main
// queue, if both are still there by then.
template <typename Call>
void tellListenerLater(libZRJHLightChannel& adapter, Call call) {
  platform::postWeak(platform::mainQueue(), &adapter,
                     [call = std::move(call)](libZRJHLightChannel& self) {
                       // Looked up on the later turn, so a listener set in the meantime gets the
                       // call. The local shared_ptr keeps it alive until the call returns.
                       if (auto listener = self.delegate()) call(*listener);
                     });
}

}  // namespace

std::shared_ptr<libZRJHLightChannel> libZRJHLightChannel::sharedInstance() {
  // The function passed in runs when the adapter is first made. It installs the platform id source
  // before constructing; that source captures nothing and so does not depend on the adapter's
  // lifetime.
  return platform::ApplicationContext::current().sharedService<libZRJHLightChannel>([] {
    CoreRequestHeaders::setPlatformIdSource([] { return std::optional<std::string>(kPlatformId); });
    // The constructor is private, which rules out std::make_shared; this lambda may call it
    // because it stands inside a member function.
    return std::shared_ptr<libZRJHLightChannel>(new libZRJHLightChannel());
  });
}

std::string libZRJHLightChannel::platformId() const {
  return kPlatformId;
}
std::string libZRJHLightChannel::loginUrl() const {
  return sdkServerUrl("/login/index");
}
std::string libZRJHLightChannel::orderUrl() const {
  return sdkServerUrl("/order/index");
}

void libZRJHLightChannel::setDelegate(std::weak_ptr<ZRJHLightChannelDelegate> delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
}

std::shared_ptr<ZRJHLightChannelDelegate> libZRJHLightChannel::delegate() const {
  // The lock covers just the step from weak to shared pointer and is released on return. A
  // listener may therefore call setDelegate from within its callback without blocking on the
  // mutex. The result is null when no listener was set or it is gone.
  std::lock_guard lock(mutex_);
  return delegate_.lock();
}

void libZRJHLightChannel::zrjhChannel_setStartLoginListener(
    std::weak_ptr<ZRJHLightChannelDelegate> listener) {
  sharedInstance()->setDelegate(std::move(listener));
}

void libZRJHLightChannel::zrjhChannel_lightLoginStart() {
  channel::VorlinSDK::loadLoginViewResultSuccess(
      platform::bindWeak(
          this,
          [](libZRJHLightChannel& self, const std::optional<std::string>& loginTime,
             const std::optional<std::string>& userName, const std::optional<std::string>& sign,
             const std::optional<std::string>& /*realNameStatus*/) {
            // The channel's names change here: its sign becomes the token, its user name the uid
            // and its login time the channel_code. All three are texts even when absent, so a
            // login without a sign carries the token "(null)".
            platform::Json info{{"token", textOrNull(sign)},
                                {"uid", textOrNull(userName)},
                                {"channel_code", textOrNull(loginTime)}};
            tellListenerLater(self, [info = std::move(info)](ZRJHLightChannelDelegate& listener) {
              listener.zrjhChannel_LightGetChannelLoginCallBack(info);
            });
          }),
      platform::bindWeak(this,
                         [](libZRJHLightChannel& self, long code, const std::string& /*message*/) {
                           // Only a logout from the channel's own screens matters here; an
                           // update demand or a refused login leaves the player where they are.
                           if (code != channel::kVorlinLoginLoggedOut) {
                             // The listener hears nothing of these endings, so the core must not
                             // wait for a login result.
                             platform::log::info("channel adapter: login ended with code {}", code);
                             return;
                           }
                           // Reaches the listener through the same callback and text as
                           // zrjhChannel_logout, but on a later turn.
                           tellListenerLater(self, [](ZRJHLightChannelDelegate& listener) {
                             listener.zrjhChannel_logOutCallBack("success");
                           });
                         }));
}

void libZRJHLightChannel::zrjhChannel_superRoleUpdate(const ZRJHChannelRoleInfo& roleInfo) {
  // The role is copied into the posted block, since the caller's object may be gone when it runs.
  platform::postWeak(platform::mainQueue(), this, [roleInfo](libZRJHLightChannel& self) {
    // The core hears of success before the channel is even asked.
    if (auto listener = self.delegate())
      listener->zrjhChannel_getUpdateRoleCallBack(statusSuccess());
    // The channel's result code is logged and goes no further; the listener has had its answer by
    // now.
    channel::VorlinSDK::SetUserInfoDataWithRoleId(
        roleInfo.roleId, roleInfo.roleName, roleInfo.roleLevel, roleInfo.serviceId,
        roleInfo.serviceName, "", [](long code) { platform::log::info("上报角色code:{}", code); });
  });
}

void libZRJHLightChannel::zrjhChannel_superOrder(const ZRJHChannelOrderInfo& orderInfo) {
  // Each result names the order it belongs to, so a result that comes after
  // a newer order was placed still reports the right one.
  platform::Json status{{"status", "success"}, {"order_id", orderInfo.gameOrderSn}};
  // Both callbacks hold their own copy of the status. If order A is still open when B is placed,
  // A's result still carries A's id. The channel's message, amount and failure code are not passed
  // on.
  channel::VorlinSDK::loadToPayVCWithroleid(
      channelOrderOf(orderInfo),
      platform::bindWeak(this,
                         [status](libZRJHLightChannel& self, const std::string& /*message*/,
                                  const std::string& /*money*/) {
                           tellListenerLater(self, [status](ZRJHLightChannelDelegate& listener) {
                             listener.zrjhChannel_getPaySuccessCallBack(status);
                           });
                         }),
      platform::bindWeak(this, [status](libZRJHLightChannel& self, const std::string& /*message*/,
                                        long /*code*/, const std::string& /*money*/) {
        tellListenerLater(self, [status](ZRJHLightChannelDelegate& listener) {
          listener.zrjhChannel_getPayFailCallBack(status);
        });
      }));
}

void libZRJHLightChannel::zrjhChannel_logout() {
  // The channel is logged out first, so the listener's callback runs after that call has returned.
  channel::VorlinSDK::LoginOut();
  // Called directly and not through tellListenerLater: whatever the listener does here happens
  // before this method returns, so callers must be ready for it.
  if (auto listener = delegate()) listener->zrjhChannel_logOutCallBack("success");
}

bool libZRJHLightChannel::didFinishLaunching(platform::Application&,
                                             const platform::LaunchOptions&) {
  // Neither the application nor the launch options are handed on; the channel is started without
  // them.
  channel::VorlinSDK::didFinishLaunching();
  return true;
}

platform::InterfaceOrientationMask libZRJHLightChannel::supportedInterfaceOrientationsForWindow(
    platform::Application& application, platform::Window* window) {
  return channel::VorlinSDK::supportedInterfaceOrientationsForWindow(application, window);
}

bool libZRJHLightChannel::handleOpenURL(platform::Application& application,
                                        const std::string& url) {
  // The true below is fixed and does not tell whether the channel recognised the URL; the same
  // holds for both openURL overloads.
  channel::VorlinSDK::handleOpenURL(application, url);
  return true;
}

bool libZRJHLightChannel::openURL(platform::Application& application, const std::string& url,
                                  const std::string& sourceApplication) {
  channel::VorlinSDK::openURL(application, url, sourceApplication);
  return true;
}

bool libZRJHLightChannel::openURL(platform::Application& application, const std::string& url,
                                  const platform::OpenURLOptions& options) {
  // This overload is picked by its third argument, the options object, where the one above takes
  // the source application's name.
  channel::VorlinSDK::openURL(application, url, options);
  return true;
}

std::string libZRJHLightChannel::getCurrentTimes() {
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(platform::wallNow().time_since_epoch())
          .count();
  return std::to_string(seconds);
}

}  // namespace gamesdk
