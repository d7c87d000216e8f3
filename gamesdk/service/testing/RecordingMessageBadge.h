#ifndef GAMESDK_SERVICE_TESTING_RECORDINGMESSAGEBADGE_H_
#define GAMESDK_SERVICE_TESTING_RECORDINGMESSAGEBADGE_H_
// The unread-message badge without a view, for tests: keeps the calls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/push/MessageBadge.h"

namespace gamesdk {

class RecordingMessageBadge : public ZRMessageBadge {
 public:
  void show(std::int64_t count) override;
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) override;

  // "show <count>" and "setUserInfo <superrole_id>" ("setUserInfo" alone
  // for no role), in order.
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  std::vector<std::string> calls_;
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_TESTING_RECORDINGMESSAGEBADGE_H_
