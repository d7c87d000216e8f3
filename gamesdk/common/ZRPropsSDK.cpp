/*
 * Passes calls on the operations facade to whichever implementation is installed in the
 * application context. Most operations go through forward, which moves to the main queue and looks
 * the implementation up there, dropping the call with a warning when there is none. The facade
 * itself keeps just the listener and the two start values, guarded by one mutex because they may
 * be read from other threads. roleModel and handleCrashException skip the queue and answer on the
 * calling thread.
 */
#include "gamesdk/common/ZRPropsSDK.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <utility>

#include "gamesdk/common/ZRPropsSDKDelegate.h"
#include "gamesdk/common/ZRPropsSDKImplementation.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/ContextSlot.h"
#include "platform/log/Log.h"

namespace gamesdk {
namespace {

struct InstalledTag;
using Installed = platform::ContextSlot<std::shared_ptr<ZRPropsSDKImplementation>, InstalledTag>;

// Guards delegate_, devicesInfo_ and platformId_. It is not recursive, so it must not be held
// while calling into the implementation or the listener.
std::mutex& delegateMutex() {
  static std::mutex mutex;
  return mutex;
}

// The service runs on the main queue: a call made there runs at once, one
// made on another queue (a reply handler on a session queue) runs there on
// a later turn.
template <typename Call>
void onMainQueue(Call call) {
  // A call made on the main thread does not wait behind queued ones, so it can overtake an earlier
  // call from another queue.
  if (platform::isMainThread()) {
    call();
    return;
  }
  platform::mainQueue()->async(std::move(call));
}

}  // namespace

// The constructor is private, so the factory uses new here; std::make_shared could not reach it.
ZRPropsSDK& ZRPropsSDK::sharedInstance() {
  return platform::ApplicationContext::current().service<ZRPropsSDK>(
      [] { return std::shared_ptr<ZRPropsSDK>(new ZRPropsSDK()); });
}

void ZRPropsSDK::setDelegate(std::weak_ptr<ZRPropsSDKDelegate> delegate) {
  std::lock_guard lock(delegateMutex());
  delegate_ = std::move(delegate);
}

// Returns a strong reference, or null once the listener is gone. The mutex is released on return,
// so the caller can use the listener without holding it, and the listener stays alive meanwhile.
std::shared_ptr<ZRPropsSDKDelegate> ZRPropsSDK::delegate() const {
  std::lock_guard lock(delegateMutex());
  return delegate_.lock();
}

std::optional<std::string> ZRPropsSDK::devicesInfo() const {
  std::lock_guard lock(delegateMutex());
  return devicesInfo_;
}

std::optional<std::string> ZRPropsSDK::platformId() const {
  std::lock_guard lock(delegateMutex());
  return platformId_;
}

void ZRPropsSDK::installImplementation(std::shared_ptr<ZRPropsSDKImplementation> implementation) {
  Installed::set(std::move(implementation));
}

std::shared_ptr<ZRPropsSDKImplementation> ZRPropsSDK::implementation() {
  return Installed::get();
}

// The returned shared_ptr keeps the implementation alive through the call, even if another thread
// installs a different one or removes it meanwhile.
std::shared_ptr<ZRPropsSDKImplementation> ZRPropsSDK::current(const char* operation) {
  auto service = implementation();
  if (!service)
    platform::log::warn("ZRPropsSDK: {} dropped, no operations service installed", operation);
  return service;
}

void ZRPropsSDK::forward(const char* operation,
                         std::function<void(ZRPropsSDKImplementation&)> call) {
  // The lookup happens when the call runs, not when it is queued: an implementation installed in
  // between receives it, and one removed in between does not. `operation` is captured as a bare
  // pointer, so it must outlive the queue turn; the callers here pass string literals.
  onMainQueue([operation, call = std::move(call)] {
    if (auto service = current(operation)) call(*service);
  });
}

void ZRPropsSDK::props_initDatasWithDevicesInfo(const std::string& devicesInfo,
                                                const std::string& platformId) {
  {
    // The values are stored before forwarding, so the getters already answer when the
    // implementation starts, and they are kept even if the call is dropped. The block ends the
    // lock first: on the main thread the implementation runs inside forward, and reading
    // devicesInfo() from it would otherwise lock the same mutex twice.
    std::lock_guard lock(delegateMutex());
    devicesInfo_ = devicesInfo;
    platformId_ = platformId;
  }
  forward("props_initDatasWithDevicesInfo",
          [devicesInfo, platformId](ZRPropsSDKImplementation& service) {
            service.props_initDatasWithDevicesInfo(devicesInfo, platformId);
          });
}

void ZRPropsSDK::props_roleUpdateWithRoleModel(std::shared_ptr<const ZRJSuperRoleModel> roleModel) {
  // The lambda shares ownership of the record, so it outlives the caller's reference until the
  // queued turn has run.
  forward("props_roleUpdateWithRoleModel",
          [roleModel = std::move(roleModel)](ZRPropsSDKImplementation& service) {
            service.props_roleUpdateWithRoleModel(roleModel);
          });
}

void ZRPropsSDK::props_openPropsShop() {
  forward("props_openPropsShop",
          [](ZRPropsSDKImplementation& service) { service.props_openPropsShop(); });
}

void ZRPropsSDK::props_openResourceStore() {
  forward("props_openResourceStore",
          [](ZRPropsSDKImplementation& service) { service.props_openResourceStore(); });
}

void ZRPropsSDK::props_openSuperDiscount() {
  forward("props_openSuperDiscount",
          [](ZRPropsSDKImplementation& service) { service.props_openSuperDiscount(); });
}

void ZRPropsSDK::props_closeSocket() {
  forward("props_closeSocket",
          [](ZRPropsSDKImplementation& service) { service.props_closeSocket(); });
}

void ZRPropsSDK::props_logout() {
  forward("props_logout", [](ZRPropsSDKImplementation& service) { service.props_logout(); });
}

void ZRPropsSDK::postOrderNotification() {
  forward("postOrderNotification",
          [](ZRPropsSDKImplementation& service) { service.postOrderNotification(); });
}

void ZRPropsSDK::sendWebSocketDataWithCommandId(const std::string& commandId) {
  sendWebSocketDataWithCommandId(commandId, std::nullopt);
}

void ZRPropsSDK::sendWebSocketDataWithCommandId(const std::string& commandId,
                                                const std::optional<std::string>& messageId) {
  // Both texts are captured by value, since the caller's references may be gone by the time a
  // queued call runs.
  forward("sendWebSocketDataWithCommandId",
          [commandId, messageId](ZRPropsSDKImplementation& service) {
            service.sendWebSocketDataWithCommandId(commandId, messageId);
          });
}

void ZRPropsSDK::pushSocketDidOpen() {
  forward("pushSocketDidOpen",
          [](ZRPropsSDKImplementation& service) { service.pushSocketDidOpen(); });
}

void ZRPropsSDK::pushSocketDidReceiveMsg(std::shared_ptr<const platform::Json> userInfo) {
  // The frame's text (up to the socket's message limit) is shared, never
  // copied; on the main queue, where the socket's notifications come, it
  // is handed on at once.
  if (!userInfo) return;
  if (platform::isMainThread()) {
    if (auto service = current("pushSocketDidReceiveMsg"))
      service->pushSocketDidReceiveMsg(std::move(userInfo));
    return;
  }
  forward("pushSocketDidReceiveMsg",
          [userInfo = std::move(userInfo)](ZRPropsSDKImplementation& service) {
            service.pushSocketDidReceiveMsg(userInfo);
          });
}

void ZRPropsSDK::props_setStartListener(std::weak_ptr<ZRPropsSDKDelegate> listener) {
  setDelegate(std::move(listener));
}

void ZRPropsSDK::openMenuid(std::int64_t menuId) {
  forward("openMenuid",
          [menuId](ZRPropsSDKImplementation& service) { service.openMenuid(menuId); });
}

void ZRPropsSDK::getShowMenuDatasWithType(const std::string& type, std::int64_t menuId,
                                          std::function<void(bool opened)> opened) {
  // `opened` travels with the call. If no implementation is installed, the call is dropped and
  // `opened` is not run, so a caller should not depend on an answer.
  forward("getShowMenuDatasWithType",
          [type, menuId, opened = std::move(opened)](ZRPropsSDKImplementation& service) {
            service.getShowMenuDatasWithType(type, menuId, opened);
          });
}

std::shared_ptr<const ZRJSuperRoleModel> ZRPropsSDK::roleModel() const {
  // Uses implementation() rather than current(), so asking for the role with nothing installed
  // returns null without a warning.
  auto service = implementation();
  return service ? service->roleModel() : nullptr;
}

void ZRPropsSDK::removeTimeKey() {
  forward("removeTimeKey", [](ZRPropsSDKImplementation& service) { service.removeTimeKey(); });
}

void ZRPropsSDK::removeZrSubviews() {
  forward("removeZrSubviews",
          [](ZRPropsSDKImplementation& service) { service.removeZrSubviews(); });
}

void ZRPropsSDK::handleCrashException(const std::string& description, std::int64_t category,
                                      const platform::Json& extraInfo) {
  // Called directly instead of through forward, so the report does not depend on the main queue
  // getting another turn after a fault. Being synchronous, it can also pass the caller's
  // references on without copying them.
  if (auto service = current("handleCrashException"))
    service->handleCrashException(description, category, extraInfo);
}

}  // namespace gamesdk
