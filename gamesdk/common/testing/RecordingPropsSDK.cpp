/*
 * Stores what each operation was given, then its name and thread, and last tells the observer if
 * one is set. Operations with arguments store them before calling record(), so whoever sees the
 * call in the list or is told of it can already read them. One mutex guards all the state, is
 * taken anew for each step, and readers get copies.
 */
#include "gamesdk/common/testing/RecordingPropsSDK.h"

#include <algorithm>
#include <utility>

#include "platform/dispatch/MainQueue.h"

namespace gamesdk::testing {

void RecordingPropsSDK::record(std::string name) {
  // The observer is copied under the lock and called after its release: the mutex is not
  // recursive, so an observer that reads calls() would otherwise deadlock. An observer replaced in
  // between may still get this one call.
  std::function<void(const std::string&)> observer;
  {
    std::lock_guard lock(mutex_);
    // Copied, not moved, because the observer below still needs the name.
    calls_.push_back(Call{name, platform::isMainThread()});
    observer = observer_;
  }
  if (observer) observer(name);
}

void RecordingPropsSDK::setCallObserver(std::function<void(const std::string&)> observer) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
}

void RecordingPropsSDK::props_initDatasWithDevicesInfo(const std::string& devicesInfo,
                                                       const std::string& platformId) {
  {
    // This scope must close before record(), which locks the same mutex.
    std::lock_guard lock(mutex_);
    devicesInfo_ = devicesInfo;
    platformId_ = platformId;
  }
  record("props_initDatasWithDevicesInfo");
}

void RecordingPropsSDK::props_roleUpdateWithRoleModel(
    std::shared_ptr<const ZRJSuperRoleModel> roleModel) {
  {
    std::lock_guard lock(mutex_);
    // A null model is stored as a default-constructed one, so the list gains one entry for each
    // call.
    roleModels_.push_back(roleModel ? *roleModel : ZRJSuperRoleModel{});
  }
  record("props_roleUpdateWithRoleModel");
}

void RecordingPropsSDK::props_openPropsShop() {
  record("props_openPropsShop");
}
void RecordingPropsSDK::props_openResourceStore() {
  record("props_openResourceStore");
}
void RecordingPropsSDK::props_openSuperDiscount() {
  record("props_openSuperDiscount");
}
void RecordingPropsSDK::props_closeSocket() {
  record("props_closeSocket");
}
void RecordingPropsSDK::props_logout() {
  record("props_logout");
}
void RecordingPropsSDK::postOrderNotification() {
  record("postOrderNotification");
}

std::vector<RecordingPropsSDK::Call> RecordingPropsSDK::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<std::string> RecordingPropsSDK::callNames() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  for (const auto& call : calls_) names.push_back(call.name);
  return names;
}

std::size_t RecordingPropsSDK::callCount(const std::string& name) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::count_if(
      calls_.begin(), calls_.end(), [&](const Call& call) { return call.name == name; }));
}

std::string RecordingPropsSDK::devicesInfo() const {
  std::lock_guard lock(mutex_);
  return devicesInfo_;
}

std::string RecordingPropsSDK::platformId() const {
  std::lock_guard lock(mutex_);
  return platformId_;
}

std::vector<ZRJSuperRoleModel> RecordingPropsSDK::roleModels() const {
  std::lock_guard lock(mutex_);
  return roleModels_;
}

// Empties the two lists only; the device info, the platform id and the observer stay as they were.
void RecordingPropsSDK::clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
  roleModels_.clear();
}

}  // namespace gamesdk::testing
