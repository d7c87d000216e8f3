#ifndef GAMESDK_ACTIVITIES_COMMON_DAYGIFTCLAIM_H_
#define GAMESDK_ACTIVITIES_COMMON_DAYGIFTCLAIM_H_
// The claim of an activity cell's daily floating gift: "/getprop/daymenu"
// for the record's menu id; on success, on the main queue, the button takes
// the claimed look, the reward pop-up shows the items and the cell sends
// the reload event with the menu id. The cell is held until the reply ran.
#include "gamesdk/activities/common/DayGiftLook.h"
#include "platform/ui/Forward.h"

#include <memory>
#include <string>

namespace gamesdk {
class ZRContentCell;
}

namespace gamesdk::activities {

void claimDayGift(const std::shared_ptr<ZRContentCell>& cell,
                  const std::shared_ptr<platform::Button>& button, DayGiftCell which,
                  platform::DesignOrientation orientation, const std::string& menuId);
// The same with the claimed look given (cells whose gift sits elsewhere).
void claimDayGift(const std::shared_ptr<ZRContentCell>& cell,
                  const std::shared_ptr<platform::Button>& button, const DayGiftLook& claimedLook,
                  platform::DesignOrientation orientation, const std::string& menuId);

}  // namespace gamesdk::activities

#endif  // GAMESDK_ACTIVITIES_COMMON_DAYGIFTCLAIM_H_
