/*
 * Keeps the installed badge in a context slot and hands it out by reference; when the slot is
 * empty it reports that and answers with a do-nothing badge, so callers need no null test.
 */
#include "gamesdk/service/push/MessageBadge.h"

#include <utility>

#include "gamesdk/common/UnfilledSeam.h"
#include "platform/foundation/ContextSlot.h"

namespace gamesdk {
namespace {

struct MessageBadgeTag;
using InstalledMessageBadge =
    platform::ContextSlot<std::shared_ptr<ZRMessageBadge>, MessageBadgeTag>;

// Answers the calls made with no badge installed, once the fault is reported.
class UnfilledMessageBadge final : public ZRMessageBadge {
 public:
  void show(std::int64_t) override {}
  void setUserInfo(std::shared_ptr<const ZRJSuperRoleModel>) override {}
};

}  // namespace

void installMessageBadge(std::shared_ptr<ZRMessageBadge> badge) {
  InstalledMessageBadge::set(std::move(badge));
}

ZRMessageBadge& messageBadge() {
  // The local share ends on return, so the reference lasts only while the badge is owned
  // elsewhere, as by the slot.
  if (auto badge = InstalledMessageBadge::get()) return *badge;
  reportUnfilledSeam("message badge", "messageBadge()");
  return platform::ApplicationContext::current().service<UnfilledMessageBadge>();
}

}  // namespace gamesdk
