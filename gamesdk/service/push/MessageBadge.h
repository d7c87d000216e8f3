#pragma once
// The unread-message badge as the push client calls it: shown with a count,
// then given the role it belongs to. Until the badge view is installed
// (installMessageBadge), RecordingMessageBadge keeps the calls. Main queue
// only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gamesdk/common/ZRJSuperRoleModel.h"

namespace gamesdk {

class ZRMessageBadge {
 public:
  virtual ~ZRMessageBadge() = default;
  virtual void show(std::int64_t count) = 0;
  virtual void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) = 0;
};

// Installs the badge; nullptr restores a recording one.
void installMessageBadge(std::shared_ptr<ZRMessageBadge> badge);
ZRMessageBadge& messageBadge();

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
