/*
 * Holds the reply of menu 2 together with what the player picks from it. The reply fills the
 * model's head, its optional menu body and the gifts in that body, through the fields() tables.
 * The cells then keep their own working state in the same objects: slot values on the items and
 * the chosen items on the gift.
 */
#ifndef GAMESDK_SERVICE_RECORDS_TIMELIMITGIFTRECORDS_H_
#define GAMESDK_SERVICE_RECORDS_TIMELIMITGIFTRECORDS_H_
// The record of the time-limited gifts menu (2).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/service/records/ActivityRecordHead.h"
#include "gamesdk/service/records/SlotRewardItem.h"
#include "platform/values/JsonBox.h"
#include "platform/values/RecordFields.h"

namespace gamesdk {

// ---- Time-limited gifts, menu 2 ---------------------------------------------

struct Fixed_Gift : SlotRewardItem {};
// Inherits RewardItem's field table through SlotRewardItem, so state, itemW and margin stay at 0
// after reading until a cell sets them.
struct Optional_Gift : SlotRewardItem {};

struct TLList {
  std::string good_id;
  std::string gift_name;
  std::int64_t is_buy = 0;
  std::string gift_money;
  std::int64_t optional_num = 0;
  std::int64_t is_all_fixed = 0;
  std::vector<Fixed_Gift> fixed_gift;
  std::vector<Optional_Gift> optional_gift;
  // The optional items the player chose, under the slot's tag as text. The
  // cells keep it; no reply fills it.
  platform::JsonBox temporaryDic = platform::JsonBox::object();

  // temporaryDic has no entry here, so it stays the object it was initialised with until a cell
  // writes to it. An entry would let a reply key of that name replace the player's choices.
  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(TLList, good_id), PLATFORM_FIELD(TLList, gift_name),
        PLATFORM_FIELD(TLList, is_buy), PLATFORM_FIELD(TLList, gift_money),
        PLATFORM_FIELD(TLList, optional_num), PLATFORM_FIELD(TLList, is_all_fixed),
        PLATFORM_FIELD(TLList, fixed_gift), PLATFORM_FIELD(TLList, optional_gift));
  }
};

struct TLMenu_Info {
  std::string gift_no_name;
  std::string day;
  std::string gift_no;
  std::string name;
  std::string cache;
  std::string refresh_time;
  std::vector<TLList> list;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(TLMenu_Info, gift_no_name), PLATFORM_FIELD(TLMenu_Info, day),
        PLATFORM_FIELD(TLMenu_Info, gift_no), PLATFORM_FIELD(TLMenu_Info, name),
        PLATFORM_FIELD(TLMenu_Info, cache), PLATFORM_FIELD(TLMenu_Info, refresh_time),
        PLATFORM_FIELD(TLMenu_Info, list));
  }
};

struct ZRTimeLimitGiftModel : ActivityRecordHead {
  std::optional<TLMenu_Info> menu_info;

  // This fields() hides the one of the base struct, so the head's table has to be passed in
  // explicitly or the head's members would go unread.
  static constexpr auto fields() {
    return platform::recordFields(ActivityRecordHead::fields(),
                                  PLATFORM_FIELD(ZRTimeLimitGiftModel, menu_info));
  }
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_RECORDS_TIMELIMITGIFTRECORDS_H_
