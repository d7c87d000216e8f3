/*
 * Carries out what a privilege cell's buttons ask for. Claims go to the server through the cell's
 * view model and return to the main queue, where they show the result and send a reload event for
 * the menu. Buying and recharging make no request here; they only raise an event on the cell for
 * its receiver to act on. The cell is held weakly while a claim runs, so it can go away before the
 * answer comes.
 */
#include "gamesdk/activities/privilege/PrivilegeActions.h"

#include "gamesdk/activities/common/DayGiftLook.h"
#include "gamesdk/activities/privilege/PrivilegeLogic.h"
#include "gamesdk/common/HudPresenter.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/windows/content/ZRContentCell.h"
#include "gamesdk/windows/shared/ZRCommonGiftView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/WeakBind.h"
#include "platform/ui/Button.h"

namespace gamesdk::activities {

namespace {

// Design units of the orientation.
DayGiftLook privilegeDayGiftLook(bool claimed, platform::DesignOrientation orientation) {
  const bool tall = orientation == platform::DesignOrientation::Portrait;
  if (claimed)
    return {kDayGiftClaimedPicture,
            tall ? platform::Rect{305, 470, 68, 55} : platform::Rect{478, 305, 68, 55}, false,
            true};
  // The last flag asks for the front position, so the unclaimed gift is raised only in portrait,
  // whereas the claimed picture is raised in both orientations.
  return {kDayGiftGiftsPicture,
          tall ? platform::Rect{313, 465, 62, 60} : platform::Rect{483, 307, 62, 60}, true, tall};
}

// Falls back to a default-constructed role when the cell has no user info, so both claims can pass
// a role by value.
ZRJSuperRoleModel privilegeRoleOf(const ZRContentCell& cell) {
  return cell.userInfo() ? *cell.userInfo() : ZRJSuperRoleModel{};
}

}  // namespace

void claimPrivilegeEntry(ZRContentCell& cell, const ZRJHPropsModel& record, const List& entry) {
  // Copied because the reload handler runs after the answer, when `record` may no longer exist.
  const std::string menuId = record.menu_id;
  auto reload = platform::bindWeak(
      &cell, [menuId](ZRContentCell& self) { self.sendEvent(SubviewEventReload, menuId); });
  // The menu id also selects the request path through privilegeClaimPath. The view model is used
  // without a null check, so the cell must have one by now.
  cell.viewModel()->getpropWithMenuID(
      menuId, entry.ID, entry.ID, privilegeRoleOf(cell), privilegeClaimPath(menuId),
      [reload](const platform::Json&) {
        // The message and the reload touch the UI, so they run on the main queue whichever thread
        // delivers the answer.
        platform::mainQueue()->async([reload]() mutable {
          // A missing presenter costs only the message, not the reload.
          if (auto hud = hudPresenter()) hud->showErrorWithStatus("领取成功");
          reload();
        });
      },
      [](const std::optional<std::string>&) {});
}

void orderPrivilegePackage(ZRContentCell& cell, const ZRJHPropsModel& record, const List& entry) {
  // The menu id travels with the entry because the entry alone doesn't tell the receiver which
  // menu it was bought from.
  cell.sendEvent(SubviewEventPrivilegeBuy, PrivilegeBuyEntry{record.menu_id, entry});
}

void askForRecharge(ZRContentCell& cell) {
  cell.sendEvent(SubviewEventRecharge, std::string("charge"));
}

void applyPrivilegeDayGiftLook(platform::Button& button, bool claimed,
                               platform::DesignOrientation orientation) {
  applyDayGiftLook(button, privilegeDayGiftLook(claimed, orientation), orientation);
}

void claimPrivilegeDayGift(ZRContentCell& cell, const std::shared_ptr<platform::Button>& button,
                           const std::string& menuId, platform::DesignOrientation orientation) {
  // Nothing is shown once the cell is gone; the button changes only while it lives.
  auto showClaimed = platform::bindWeak(
      &cell, [markClaimed = platform::bindWeak(button,
                                               [orientation](platform::Button& gift) {
                                                 applyPrivilegeDayGiftLook(gift, true, orientation);
                                               }),
              menuId](ZRContentCell& self, const std::vector<Items>& items) mutable {
        markClaimed();
        auto popup = ZRCommonGiftView::create();
        std::vector<AnyRewardItem> rewards(items.begin(), items.end());
        popup->binData(rewards);
        popup->show();
        // Sent last, after the claimed look is set and the pop-up is up, so a reload that rebuilds
        // the cell can't get ahead of them.
        self.sendEvent(SubviewEventReload, menuId);
      });
  cell.viewModel()->dayGiftImageGetByMenuID(
      menuId, privilegeRoleOf(cell),
      [showClaimed](const std::vector<Items>& items) {
        // `items` is copied into the block, since the reference is only good during the callback
        // and the block runs later.
        platform::mainQueue()->async([showClaimed, items]() mutable { showClaimed(items); });
      },
      [](const std::optional<std::string>&) {});
}

}  // namespace gamesdk::activities
