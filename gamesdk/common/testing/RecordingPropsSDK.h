#ifndef GAMESDK_COMMON_TESTING_RECORDINGPROPSSDK_H_
#define GAMESDK_COMMON_TESTING_RECORDINGPROPSSDK_H_
// An operations service that only records what it is asked, in order, and
// from which thread, so a test of the core can see the calls and their order
// against the host's and the channel's. Thread-safe.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/common/ZRPropsSDKImplementation.h"

namespace gamesdk::testing {

class RecordingPropsSDK : public ZRPropsSDKImplementation {
 public:
  struct Call {
    // The operation's name: "props_initDatasWithDevicesInfo", "props_logout", ...
    std::string name;
    bool onMainThread = false;
  };

  void props_initDatasWithDevicesInfo(const std::string& devicesInfo,
                                      const std::string& platformId) override;
  void props_roleUpdateWithRoleModel(std::shared_ptr<const ZRJSuperRoleModel> roleModel) override;
  void props_openPropsShop() override;
  void props_openResourceStore() override;
  void props_openSuperDiscount() override;
  void props_closeSocket() override;
  void props_logout() override;
  void postOrderNotification() override;

  std::vector<Call> calls() const;
  // The names only, in order.
  std::vector<std::string> callNames() const;
  std::size_t callCount(const std::string& name) const;
  std::string devicesInfo() const;
  std::string platformId() const;
  // The role models handed over, in order.
  std::vector<ZRJSuperRoleModel> roleModels() const;
  void clear();
  // Also tells `observer` each operation's name as it is called (any thread).
  void setCallObserver(std::function<void(const std::string&)> observer);

 private:
  void record(std::string name);

  mutable std::mutex mutex_;
  std::function<void(const std::string&)> observer_;
  std::vector<Call> calls_;
  std::string devicesInfo_;
  std::string platformId_;
  std::vector<ZRJSuperRoleModel> roleModels_;
};

}  // namespace gamesdk::testing

#endif  // GAMESDK_COMMON_TESTING_RECORDINGPROPSSDK_H_
