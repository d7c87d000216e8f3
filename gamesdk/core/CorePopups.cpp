#include "gamesdk/core/CorePopups.h"

#include <mutex>
#include <utility>

#include "gamesdk/core/RecordingCorePopups.h"

namespace gamesdk {
namespace {

std::mutex& popupsMutex() {
  static std::mutex mutex;
  return mutex;
}

CorePopups withStandIns(CorePopups popups) {
  if (popups.consent && popups.notices && popups.ageBadge && popups.cashier && popups.menuImages)
    return popups;
  auto standIn = std::make_shared<RecordingCorePopups>();
  if (!popups.consent) popups.consent = standIn;
  if (!popups.notices) popups.notices = standIn;
  if (!popups.ageBadge) popups.ageBadge = standIn;
  if (!popups.cashier) popups.cashier = standIn;
  if (!popups.menuImages) popups.menuImages = standIn;
  return popups;
}

CorePopups& installed() {
  static CorePopups popups = withStandIns({});
  return popups;
}

}  // namespace

CorePopups corePopups() {
  std::lock_guard lock(popupsMutex());
  return installed();
}

void setCorePopups(CorePopups popups) {
  auto complete = withStandIns(std::move(popups));
  std::lock_guard lock(popupsMutex());
  installed() = std::move(complete);
}

}  // namespace gamesdk
