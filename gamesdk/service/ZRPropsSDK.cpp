/*
 * Passes the host's service calls to whichever implementation is installed and holds the delegate.
 * Each props_ call and postOrderNotification goes through forward, which moves to the main queue,
 * fetches the implementation there and invokes it. The installed implementation and the delegate
 * share one mutex, which is held only while a pointer is read or replaced.
 */
#include "gamesdk/service/ZRPropsSDK.h"

#include <mutex>
#include <utility>

#include "gamesdk/service/ZRPropsSDKDelegate.h"
#include "gamesdk/service/ZRPropsSDKImplementation.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/log/Log.h"

namespace gamesdk {
namespace {

std::mutex& stateMutex() {
  static std::mutex mutex;
  return mutex;
}

// The returned reference is unguarded, so callers hold stateMutex() for as long as they use it.
std::shared_ptr<ZRPropsSDKImplementation>& installed() {
  static std::shared_ptr<ZRPropsSDKImplementation> implementation;
  return implementation;
}

// The service runs on the main queue: a call made there runs at once, one
// made on another queue (a reply handler on a session queue) runs there on
// a later turn.
template <typename Call>
void onMainQueue(Call call) {
  // Running inline means the work is finished when a main-thread caller gets control back; it can
  // also overtake calls queued earlier from other threads.
  if (platform::isMainThread()) {
    call();
    return;
  }
  platform::mainQueue()->async(std::move(call));
}

}  // namespace

ZRPropsSDK& ZRPropsSDK::sharedInstance() {
  // Never destroyed: reachable from work still queued while the process exits.
  static auto* instance = new ZRPropsSDK();
  return *instance;
}

void ZRPropsSDK::setDelegate(std::weak_ptr<ZRPropsSDKDelegate> delegate) {
  std::lock_guard lock(stateMutex());
  delegate_ = std::move(delegate);
}

// Locking the weak pointer gives the caller a strong reference for the duration of its use, or
// null once the delegate is gone or was never set.
std::shared_ptr<ZRPropsSDKDelegate> ZRPropsSDK::delegate() const {
  std::lock_guard lock(stateMutex());
  return delegate_.lock();
}

void ZRPropsSDK::installImplementation(std::shared_ptr<ZRPropsSDKImplementation> implementation) {
  std::lock_guard lock(stateMutex());
  installed() = std::move(implementation);
}

std::shared_ptr<ZRPropsSDKImplementation> ZRPropsSDK::implementation() {
  std::lock_guard lock(stateMutex());
  return installed();
}

// Clears the slot directly because the mutex is not recursive: calling installImplementation from
// here would lock it twice.
void ZRPropsSDK::resetForTesting() {
  std::lock_guard lock(stateMutex());
  installed().reset();
  sharedInstance().delegate_.reset();
}

// Returns a strong reference with the mutex already released, so the service survives a
// replacement during the call and may itself call delegate().
std::shared_ptr<ZRPropsSDKImplementation> ZRPropsSDK::current(const char* operation) {
  auto service = implementation();
  if (!service)
    platform::log::warn("ZRPropsSDK: {} dropped, no operations service installed", operation);
  return service;
}

void ZRPropsSDK::forward(const char* operation,
                         std::function<void(ZRPropsSDKImplementation&)> call) {
  onMainQueue([operation, call = std::move(call)] {
    // The lookup happens when the closure runs, so a queued call reaches the implementation
    // installed by then. `operation` is kept as a bare pointer and must outlive the queue; the
    // callers pass string literals.
    if (auto service = current(operation)) call(*service);
  });
}

void ZRPropsSDK::props_initDatasWithDevicesInfo(const std::string& devicesInfo,
                                                const std::string& platformId) {
  // Both strings are captured by value, since the caller's references may be gone when a queued
  // call runs.
  forward("props_initDatasWithDevicesInfo",
          [devicesInfo, platformId](ZRPropsSDKImplementation& service) {
            service.props_initDatasWithDevicesInfo(devicesInfo, platformId);
          });
}

void ZRPropsSDK::props_roleUpdateWithRoleModel(std::shared_ptr<const ZRJSuperRoleModel> roleModel) {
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

}  // namespace gamesdk
