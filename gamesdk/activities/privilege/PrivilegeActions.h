#ifndef GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGEACTIONS_H_
#define GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGEACTIONS_H_
// The requests and events of the privilege cells, the same from every cell
// that shows the buttons (landscape cell, portrait right cell, portrait
// cell): the claim of an entry, the order of a package, the recharge page
// and the daily floating gift with its two looks.
#include <memory>
#include <string>

#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"

namespace gamesdk {
class ZRContentCell;
}

namespace gamesdk::activities {

// Posts the claim of `entry` (good id and remark its ID) to the menu's claim
// path. On "200", on the main queue: "领取成功" in the HUD's error style, then
// event 1 with the menu id through the cell, while it exists.
void claimPrivilegeEntry(ZRContentCell& cell, const ZRJHPropsModel& record, const List& entry);

// Event 8 with the entry under the menu id.
void orderPrivilegePackage(ZRContentCell& cell, const ZRJHPropsModel& record, const List& entry);

// Event 9 with "charge".
void askForRecharge(ZRContentCell& cell);

// The daily floating gift's look after a binding: claimed when
// `day_gift_get` is not 0, else claimable (gifts-window picture).
void applyPrivilegeDayGiftLook(platform::Button& button, bool claimed,
                               platform::DesignOrientation orientation);

// Claims the menu's daily gift. On success, on the main queue: the claimed
// look, the reward pop-up with the items, then event 1 with the menu id.
void claimPrivilegeDayGift(ZRContentCell& cell, const std::shared_ptr<platform::Button>& button,
                           const std::string& menuId, platform::DesignOrientation orientation);

}  // namespace gamesdk::activities

#endif  // GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGEACTIONS_H_
