#ifndef GAMESDK_ACTIVITIES_WELFARE_WELFARECELLSUPPORT_H_
#define GAMESDK_ACTIVITIES_WELFARE_WELFARECELLSUPPORT_H_
// What the holiday, cumulative-recharge and online-time cells share: design
// frames, picture views, the claim button's three looks, the record of a
// menu, vertical titles, the tier claim, the daily-gift claim and the
// reward tips. Main queue only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "gamesdk/activities/common/DayGiftLook.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace gamesdk {

class ZRContentCell;
class ZRJHPropsButton;

namespace welfare {

// The design canvas that matches the status bar's orientation (landscape
// while it is landscape left or right).
platform::DesignOrientation statusBarOrientation();

// A picture view that takes touches (the cells' pictures all do).
std::shared_ptr<platform::ImageView> pictureView(std::string_view picture,
                                                 const platform::Rect& frame);

// The portrait tip line: Helvetica 10 in (114, 68, 11) with a (244, 241,
// 233) shadow at (0, 1), no blur.
platform::AttributedString portraitTipText(std::string_view text);

// `size` (points) of `family`, made smaller when the widest line of `text`
// would not fit `width` points: the largest size at which it does.
double fontSizeFitting(std::string_view text, std::string_view family, double size, double width);

// The three states of a tier's claim button.
enum class ClaimState { Claimable, Claimed, Closed };
// Only 1 counts as reached or claimed.
ClaimState claimStateOf(std::int64_t isOpen, std::int64_t isGet);

// The claim button's picture, attributed title and touches: "领 取" white
// with a stroke when claimable, "已领取" or "领 取" in `darkColor` on the
// disabled picture otherwise. `fontSize` is in points.
struct ClaimButtonLook {
  std::string_view normalPicture = "ZRDAXSDK.bundle/gifts/time_btn_normal";
  std::string_view disabledPicture = "ZRDAXSDK.bundle/gifts/time_btn_disabled";
  platform::Color darkColor = platform::Color::rgb255(121, 94, 24);
  double fontSize = 14;
};
void applyClaimState(platform::Button& button, ClaimState state, const ClaimButtonLook& look);

// `text` with a line break after every code point but the last; never
// inside a surrogate pair, so "𠀀a" gives "𠀀\na". Empty and one-code-point
// texts come back unchanged.
std::string verticalText(std::string_view text);

// A tier claim through the cell's activity API client: on "200", on the
// main queue, "领取成功" in the HUD's error style, then the reload event with
// `menuId`. Failures do nothing. The reply holds the cell.
void claimTier(const std::shared_ptr<ZRContentCell>& cell, const std::string& menuId,
               const std::string& goodId, const std::string& remark, const std::string& url);

// The daily floating gift's claim for `menuId`: on success, on the main
// queue, `claimedLook` on the button, the reward pop-up with the items, and
// the reload event with `menuId`. Failures and empty lists do nothing.
void claimDayGift(const std::shared_ptr<ZRContentCell>& cell,
                  const std::shared_ptr<platform::Button>& dayGift, const std::string& menuId,
                  const activities::DayGiftLook& claimedLook,
                  platform::DesignOrientation orientation);

// The reward tip of a prop button, in landscape: on `host`, 55 units right
// of the button, its bottom held at 367 units. Nothing without a host.
void showLandscapeRewardTip(ZRJHPropsButton& button, const std::shared_ptr<platform::View>& host);
// In portrait: on the open portrait gifts window, held inside 375 × 667
// units, then `shift` units up and left. Nothing without that window.
void showPortraitRewardTip(ZRJHPropsButton& button, double shift);
// The landscape host of the recharge and online rows: the table that holds
// the activity cell `cellType` above the button (the activity cell itself
// when it lies in none).
template <class ActivityCell>
std::shared_ptr<platform::View> activityCellHost(platform::View& button);
std::shared_ptr<platform::View> hostAboveActivityCell(platform::View* activityCell);

template <class ActivityCell>
std::shared_ptr<platform::View> activityCellHost(platform::View& button) {
  for (platform::View* view = &button; view != nullptr; view = view->superview()) {
    if (dynamic_cast<ActivityCell*>(view) != nullptr) return hostAboveActivityCell(view);
  }
  return nullptr;
}

}  // namespace welfare
}  // namespace gamesdk

#endif  // GAMESDK_ACTIVITIES_WELFARE_WELFARECELLSUPPORT_H_
