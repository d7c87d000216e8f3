#ifndef GAMESDK_ACTIVITIES_COMMON_DAYGIFTLOOK_H_
#define GAMESDK_ACTIVITIES_COMMON_DAYGIFTLOOK_H_
// The two looks of an activity cell's daily floating gift (claimable,
// claimed): the picture, the frame in design units of the cell's
// orientation, whether it takes touches and whether it comes to the front.
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Geometry.h"

#include <string_view>

namespace gamesdk::activities {

enum class DayGiftCell { CoinShop, Holiday };
enum class DayGiftWindow { Gifts, Mall };

struct DayGiftLook {
  std::string_view picture;
  platform::Rect frame;  // design units
  bool takesTouches = false;
  bool toFront = false;
};

inline constexpr std::string_view kDayGiftClaimedPicture =
    "ZRDAXSDK.bundle/mall/img_float_giftgeted";
inline constexpr std::string_view kDayGiftGiftsPicture = "ZRDAXSDK.bundle/gifts/img_float_gift";
inline constexpr std::string_view kDayGiftMallPicture = "ZRDAXSDK.bundle/mall/img_float_gift";

// The look of `cell` on its canvas. The coin shop always shows the claimed
// look.
DayGiftLook dayGiftLook(DayGiftCell cell, platform::DesignOrientation orientation, bool claimed);

// Sets the look on the cell's button: background picture, frame in points of
// the canvas, touches, and to the front of its parent.
void applyDayGiftLook(platform::Button& button, const DayGiftLook& look,
                      platform::DesignOrientation orientation);

}  // namespace gamesdk::activities

#endif  // GAMESDK_ACTIVITIES_COMMON_DAYGIFTLOOK_H_
