#ifndef GAMESDK_ACTIVITIES_OFFERS_OFFERSSUPPORT_H_
#define GAMESDK_ACTIVITIES_OFFERS_OFFERSSUPPORT_H_
// What the limited-time offer pages share: design frames of either
// orientation, picture views, the daily floating gift, the empty-list line,
// the countdown texts and the reward strip of a package row. Main queue only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gamesdk/windows/content/SubviewEvent.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace gamesdk {
class ZRContentCell;
}

namespace gamesdk::offers {

// The canvas of views that follow the status bar: landscape while it is
// landscape left or right, else portrait.
platform::DesignOrientation offersOrientation();

// A picture view that takes touches.
std::shared_ptr<platform::ImageView> offerPicture(std::string_view picture,
                                                  const platform::Rect& frame);

// The daily floating gift's look on `button` (claimed or claimable).
void applyOfferDayGift(platform::Button& button, platform::DesignOrientation orientation,
                       bool claimed);
// Claims the daily gift of `menuId`; see activities::claimDayGift.
void claimOfferDayGift(const std::shared_ptr<ZRContentCell>& cell,
                       const std::shared_ptr<platform::Button>& button,
                       platform::DesignOrientation orientation, const std::string& menuId);

// The empty-list line: the voucher icon inline (0, -20, 46 x 46) then
// `text`, Helvetica 12 in (136, 98, 69).
std::shared_ptr<platform::Label> emptyListLabel(const platform::Rect& frame, std::string_view text,
                                                platform::DesignOrientation orientation);

// The portrait tip line: Helvetica 10 in (114, 68, 11), shadow (244, 241,
// 233) at (0, 1) without blur.
platform::AttributedString offerPortraitTip(std::string_view text);

// "hh:mm:ss" of the whole seconds left, hours not wrapped, each part at
// least two digits: 3725 reads 01:02:05, 360000 reads 100:00:00.
std::string limitBuyCountText(double seconds);
// "倒计时：" then "%d天", "%d时", "%d分", "%d秒", parts that are 0 left out:
// 90061 reads 倒计时：1天1时1分1秒.
std::string timeLimitCountText(double seconds);
// A refresh_time text read as a whole number (0 when it is not one).
std::int64_t refreshSeconds(std::string_view text);

// An attributed button title in YouSheBiaoTiHei of `size` points.
platform::AttributedString offerButtonTitle(std::string_view text, double size,
                                            platform::Color color, double strokeWidth,
                                            platform::Color strokeColor);

// The countdown registry's main-queue key for level-limited packages:
// "7-" + good_id + good_name + "xg".
std::string limitBuyCountdownKey(const std::string& goodId, const std::string& goodName);
inline constexpr const char* kTimeLimitCountdownKey = "2-timeLimit";
inline constexpr const char* kLimitTimePopCountdownKey = "LimitTimePopClose";

// Removes every subview of `strip`.
void clearStrip(platform::ScrollView& strip);

}  // namespace gamesdk::offers

#endif  // GAMESDK_ACTIVITIES_OFFERS_OFFERSSUPPORT_H_
