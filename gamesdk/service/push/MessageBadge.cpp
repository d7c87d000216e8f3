#include "gamesdk/service/push/MessageBadge.h"

#include <utility>

#include "platform/foundation/ContextSlot.h"

namespace gamesdk {
namespace {

struct MessageBadgeTag;
using InstalledMessageBadge =
    platform::ContextSlot<std::shared_ptr<ZRMessageBadge>, MessageBadgeTag>;

}  // namespace

void installMessageBadge(std::shared_ptr<ZRMessageBadge> badge) {
  InstalledMessageBadge::set(std::move(badge));
}

ZRMessageBadge& messageBadge() {
  auto badge = InstalledMessageBadge::get();
  if (!badge) {
    badge = std::make_shared<RecordingMessageBadge>();
    InstalledMessageBadge::set(badge);
  }
  return *badge;
}

void RecordingMessageBadge::show(std::int64_t count) {
  calls_.push_back("show " + std::to_string(count));
}

void RecordingMessageBadge::setUserInfo(std::shared_ptr<const ZRJSuperRoleModel> role) {
  calls_.push_back(role ? "setUserInfo " + role->superrole_id : std::string("setUserInfo"));
}

}  // namespace gamesdk
