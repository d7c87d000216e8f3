#ifndef GAMESDK_SERVICE_PUSH_MESSAGEBADGE_H_
#define GAMESDK_SERVICE_PUSH_MESSAGEBADGE_H_
// The unread-message badge as the push client calls it: shown with a count,
// then given the role it belongs to. Startup installs the badge view
// (installMessageBadge); a call with none installed is a fault of startup
// (UnfilledSeam.h) and does nothing. Tests install RecordingMessageBadge
// (gamesdk/service/testing/). Main queue only.
#include <cstdint>
#include <memory>

#include "gamesdk/common/ZRJSuperRoleModel.h"

namespace gamesdk {

class ZRMessageBadge {
 public:
  virtual ~ZRMessageBadge() = default;
  virtual void show(std::int64_t count) = 0;
  virtual void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) = 0;
};

// Installs the badge; nullptr empties the seam.
void installMessageBadge(std::shared_ptr<ZRMessageBadge> badge);
ZRMessageBadge& messageBadge();

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_PUSH_MESSAGEBADGE_H_
