#ifndef GAMESDK_ACTIVITIES_PRIVILEGE_MALLOFFERLOGIC_H_
#define GAMESDK_ACTIVITIES_PRIVILEGE_MALLOFFERLOGIC_H_
// What the sponsor VIP cells (menu "14") and the resource-cabinet cells
// (menu "11") of the mall window share: the entry's button state, the
// texts, the countdown keys, the choice of the sponsor entries from the
// server's id list, the mall daily-gift looks and the claims.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gamesdk/service/records/OfferRecords.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Forward.h"

namespace gamesdk {
class ZRContentCell;
}

namespace gamesdk::activities {

// Which state buttons an entry shows.
enum class OfferButtons {
  Claimed,  // "已领取" alone, no action
  Claim,    // "一键领取" alone, claims
  Pair,     // the price button (orders) beside the inactive "免费激活"
};

// Activated (`is_open` 1) or bought (`is_buy` 1): claimed when `prop_get` is
// 1, else claimable. Anything else: the pair.
OfferButtons offerButtons(const RPList& entry);
// A pending free activation: neither open nor bought, `free_times` above 0.
bool offerCounts(const RPList& entry);
// The cabinet button's marker: activated and `prop_get` 0.
bool offerShowsMarker(const RPList& entry);

inline constexpr std::string_view kOfferClaimTitle = "一键领取";
inline constexpr std::string_view kOfferClaimedTitle = "已领取";
inline constexpr std::string_view kOfferFreeTitle = "免费激活";
inline constexpr std::string_view kSponsorMenuId = "14";
inline constexpr std::string_view kCabinetMenuId = "11";

// "%@元激活" and "%@元" with the price (an absent price shows nothing).
std::string offerPriceTitle(const std::string& money);
std::string offerMoneyText(const std::string& money);
// The menu id, "-", the entry's id and title.
std::string offerCountdownKey(std::string_view menuId, const RPList& entry);

// One "name * amount" line per item, joined by line breaks, none after the
// last.
template <class Item>
std::string offerItemLines(const std::vector<Item>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += '\n';
    text += items[i].name + " * " + std::to_string(items[i].amount);
  }
  return text;
}

// The entries the id text names: split at every ",", each piece matched
// exactly against `ID`, the first match appended, repeats kept; at most
// `limit` of them.
std::vector<RPList> chooseSponsorEntries(std::string_view ids, const std::vector<RPList>& list,
                                         size_t limit);

// The mall daily gift: claimed 440, 305, 68, 55 (portrait 307, 390) in
// "mall/img_float_giftgeted", no touches, to the front; else 456, 305, 52, 55
// (portrait 313, 390) in "mall/img_float_gift", touches on.
void applyMallDayGiftLook(platform::Button& button, bool claimed,
                          platform::DesignOrientation orientation);
// "/getprop/daymenu" for the menu; on success, on the main queue: the claimed
// look, the reward pop-up and the reload event with the menu id.
void claimMallDayGift(ZRContentCell& cell, const std::shared_ptr<platform::Button>& button,
                      const std::string& menuId, platform::DesignOrientation orientation);
// The entry's claim at `path`; on "200", on the main queue: "领取成功", then
// the reload event with the menu id (while the cell lives).
void claimOfferEntry(ZRContentCell& cell, const std::string& menuId, const RPList& entry,
                     const std::string& path);

}  // namespace gamesdk::activities

#endif  // GAMESDK_ACTIVITIES_PRIVILEGE_MALLOFFERLOGIC_H_
