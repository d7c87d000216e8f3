/*
 * Sends an activity cell's gift claim and turns the reply into work on the main queue. The first
 * overload finds the claimed look and passes it to the second, which makes the request. Nothing on
 * screen changes until the reply succeeds; a failed claim changes nothing here.
 */
#include "gamesdk/activities/common/DayGiftClaim.h"

#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/windows/content/ZRContentCell.h"
#include "gamesdk/windows/shared/ZRCommonGiftView.h"
#include "platform/dispatch/HeldOnMain.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/Button.h"

namespace gamesdk::activities {

void claimDayGift(const std::shared_ptr<ZRContentCell>& cell,
                  const std::shared_ptr<platform::Button>& button, DayGiftCell which,
                  platform::DesignOrientation orientation, const std::string& menuId) {
  claimDayGift(cell, button, dayGiftLook(which, orientation, true), orientation, menuId);
}

void claimDayGift(const std::shared_ptr<ZRContentCell>& cell,
                  const std::shared_ptr<platform::Button>& button, const DayGiftLook& claimedLook,
                  platform::DesignOrientation orientation, const std::string& menuId) {
  // Without a cell or its role no request is sent, and neither reply handler runs.
  if (!cell || !cell->userInfo()) return;
  // The reply holds the cell (and its button) until it ran; they end on the
  // main queue.
  auto owner = platform::heldOnMain(cell);
  auto held = platform::heldOnMain(button);
  cell->viewModel()->dayGiftImageGetByMenuID(
      menuId, *cell->userInfo(),
      [cell = owner, button = held, claimedLook, orientation,
       menuId](const std::vector<Items>& items) {
        // This block runs after the handler has returned, so it captures a copy of the items, not
        // the reference.
        platform::mainQueue()->async([cell, button, claimedLook, orientation, menuId, items] {
          // A missing button skips only the look; the pop-up and the reload still follow.
          if (button) applyDayGiftLook(*button, claimedLook, orientation);
          auto popup = ZRCommonGiftView::create();
          std::vector<AnyRewardItem> rewards(items.begin(), items.end());
          popup->binData(rewards);
          popup->show();
          cell->sendEvent(SubviewEventReload, menuId);
        });
      },
      [](const std::optional<std::string>&) {});
}

}  // namespace gamesdk::activities
