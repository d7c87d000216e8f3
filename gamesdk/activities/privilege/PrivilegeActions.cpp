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
DayGiftLook privilegeDayGiftLook(bool claimed, bool portrait) {
  if (claimed)
    return {kDayGiftClaimedPicture,
            portrait ? platform::Rect{305, 470, 68, 55} : platform::Rect{478, 305, 68, 55}, false,
            true};
  return {kDayGiftGiftsPicture,
          portrait ? platform::Rect{313, 465, 62, 60} : platform::Rect{483, 307, 62, 60}, true,
          portrait};
}

ZRJSuperRoleModel privilegeRoleOf(const ZRContentCell& cell) {
  return cell.userInfo() ? *cell.userInfo() : ZRJSuperRoleModel{};
}

}  // namespace

void claimPrivilegeEntry(ZRContentCell& cell, const ZRJHPropsModel& record, const List& entry) {
  std::weak_ptr<ZRContentCell> weak = platform::weakSelf(&cell);
  const std::string menuId = record.menu_id;
  cell.viewModel()->getpropWithMenuID(
      menuId, entry.ID, entry.ID, privilegeRoleOf(cell), privilegeClaimPath(menuId),
      [weak, menuId](const platform::Json&) {
        platform::mainQueue()->async([weak, menuId] {
          if (auto hud = hudPresenter()) hud->showErrorWithStatus("领取成功");
          if (auto self = weak.lock()) self->sendEvent(SubviewEventReload, menuId);
        });
      },
      [](const std::optional<std::string>&) {});
}

void orderPrivilegePackage(ZRContentCell& cell, const ZRJHPropsModel& record, const List& entry) {
  cell.sendEvent(SubviewEventPrivilegeBuy, PrivilegeBuyEntry{record.menu_id, entry});
}

void askForRecharge(ZRContentCell& cell) {
  cell.sendEvent(SubviewEventRecharge, std::string("charge"));
}

void applyPrivilegeDayGiftLook(platform::Button& button, bool claimed, bool portrait) {
  applyDayGiftLook(button, privilegeDayGiftLook(claimed, portrait), portrait);
}

void claimPrivilegeDayGift(ZRContentCell& cell, const std::shared_ptr<platform::Button>& button,
                           const std::string& menuId, bool portrait) {
  std::weak_ptr<ZRContentCell> weakCell = platform::weakSelf(&cell);
  std::weak_ptr<platform::Button> weakButton = button;
  cell.viewModel()->dayGiftImageGetByMenuID(
      menuId, privilegeRoleOf(cell),
      [weakCell, weakButton, menuId, portrait](const std::vector<Items>& items) {
        platform::mainQueue()->async([weakCell, weakButton, menuId, portrait, items] {
          auto self = weakCell.lock();
          if (!self) return;
          if (auto gift = weakButton.lock()) applyPrivilegeDayGiftLook(*gift, true, portrait);
          auto popup = ZRCommonGiftView::create();
          std::vector<AnyRewardItem> rewards(items.begin(), items.end());
          popup->binData(rewards);
          popup->show();
          self->sendEvent(SubviewEventReload, menuId);
        });
      },
      [](const std::optional<std::string>&) {});
}

}  // namespace gamesdk::activities
