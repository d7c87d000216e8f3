#ifndef GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGELOGIC_H_
#define GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGELOGIC_H_
// What the privilege cells of menus "3", "4" and "5" share in both
// orientations: finding the record and the shown entry, the money line and
// the subtitle, the button looks, the state tables of the VIP tiers (menus
// 3 and 5) and of the sponsor packages (menu 4), the countdowns the sponsor
// packages run, the claim path and the recharge switch of the game's
// property list.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "gamesdk/windows/content/SubviewEvent.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ParagraphStyle.h"

namespace gamesdk::activities {

// A label of the privilege cells: `font` at `size` design units of the
// canvas, `color`, `alignment`.
std::shared_ptr<platform::Label> privilegeLabel(const char* font, double size,
                                                platform::Color color,
                                                platform::TextAlignment alignment,
                                                platform::DesignOrientation orientation);

// Menus 3 and 5 run the VIP-tier logic, menu 4 the sponsor logic.
bool isVipPrivilegeMenu(std::string_view menuId);
bool isSponsorPrivilegeMenu(std::string_view menuId);

// The record stored under the menu id, when the map holds a privilege record
// there.
const ZRJHPropsModel* privilegeRecordIn(const ZRMenuData& data, const std::string& menuId);
// The entries of the record (empty without menu_info).
const std::vector<List>& privilegeEntries(const ZRJHPropsModel& record);
// The entry at `index`, or null when the index is outside the list.
const List* privilegeEntryAt(const ZRJHPropsModel& record, std::int64_t index);

// "/getprop/privilege", "/getprop/privilege4", "/getprop/privilege5" for
// menus 3, 4 and 5; empty for any other menu id.
std::string privilegeClaimPath(std::string_view menuId);

// "openRecharge" of the main bundle's ZRJHPLIST.plist taken as its text is
// "1" (read anew at each call; a missing file or key is not "1").
bool privilegeRechargeOpen();

// "已经充值：1200元" on menu 3, "累计充值：1200元" on the others, in
// "FZCuYuan-M03S" of `fontSize` points, the amount and "元" in red.
platform::AttributedString privilegeMoneyLine(std::string_view menuId, std::string_view amount,
                                              double fontSize);
// "(累计充值1200元领取)" and the same in "Helvetica" of `fontSize` points with
// the amount in red.
std::string privilegeSubtitleText(std::string_view amount);
platform::AttributedString privilegeSubtitle(std::string_view amount, double fontSize);

// The two title looks of the privilege buttons, `size` in design units.
platform::TextAttributes privilegeActiveTitle(double size, platform::DesignOrientation orientation);
platform::TextAttributes privilegeMutedTitle(double size, platform::DesignOrientation orientation);

// Shows the button enabled (touches, "gifts/time_btn_normal", the active
// title) or disabled (no touches, "gifts/time_btn_disabled", the muted
// title) with `title`.
void setPrivilegeButtonState(platform::Button& button, std::string_view title, bool enabled,
                             double titleSize, platform::DesignOrientation orientation);
// The price button: touches on, "¥<price>购买" in the active title.
void setPrivilegeBuyTitle(platform::Button& button, std::string_view price, double titleSize,
                          platform::DesignOrientation orientation);

// The claim button of a VIP tier (flags tested for non-zero).
struct VipClaimLook {
  bool enabled = false;
  const char* title = "";
  // The tier is claimed: the recharge button hides.
  bool claimed = false;
};
VipClaimLook vipClaimLook(const List& tier);

// The buttons of a sponsor package (flags tested for equality with 1).
struct SponsorLook {
  bool showGet = false;
  bool getEnabled = false;
  const char* getTitle = "";
  bool showBuy = false;
  // Open and bought, not claimed: the stored countdown stops.
  bool cancelsCountdown = false;
};
SponsorLook sponsorLook(const List& package);

// One package whose free claim is still counting down.
struct SponsorCountdown {
  std::string key;
  List package;
};
// The packages with is_open 0, is_get 0 and refresh_time above 0, in list
// order, under "<menu_id>-<title><ID>".
std::vector<SponsorCountdown> sponsorCountdowns(const ZRJHPropsModel& record);

// The payload of the reload a finished sponsor countdown asks for:
// {"menu_id": menu id}.
SubviewEventData sponsorFinishPayload(const std::string& menuId);

}  // namespace gamesdk::activities

#endif  // GAMESDK_ACTIVITIES_PRIVILEGE_PRIVILEGELOGIC_H_
