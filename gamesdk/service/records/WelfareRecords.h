/*
 * Models the replies of three welfare menus, each as a chain from a model through an optional menu
 * body down to rows and their rewards. The chains differ in shape: menu 10 holds one object with
 * tiers, menu 8 holds rows of rules with a single reward each, and menu 6 holds a list within a
 * list. Ids read here go back out with a claim, and which level supplies them differs by menu. The
 * fields() tables decide what a reply can fill.
 */
#ifndef GAMESDK_SERVICE_RECORDS_WELFARERECORDS_H_
#define GAMESDK_SERVICE_RECORDS_WELFARERECORDS_H_
// The records of the welfare menus: holiday welfare (10), online-time
// welfare (8) and cumulative recharge (6).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/service/records/ActivityRecordHead.h"
#include "gamesdk/service/records/SlotRewardItem.h"

namespace gamesdk {

// ---- Holiday welfare, menu 10 -----------------------------------------------

struct HGItems : RewardItem {};

// One tier of the holiday gift; its ID is the claim's remark.
struct HGProp_List {
  std::string ID;
  std::string contents;
  std::string title;
  // Kept as text, as are the other total_money members of these menus, so it needs converting
  // before amounts are compared: as strings, "100" sorts before "20".
  std::string total_money;
  std::int64_t is_open = 0;
  // Starts at 0, so a tier for which no value was read looks the same as one sent with 0.
  std::int64_t is_get = 0;
  std::vector<HGItems> items;

  static constexpr auto fields() {
    return platform::recordFields(
        platform::field("id", &HGProp_List::ID), PLATFORM_FIELD(HGProp_List, contents),
        PLATFORM_FIELD(HGProp_List, title), PLATFORM_FIELD(HGProp_List, total_money),
        PLATFORM_FIELD(HGProp_List, is_open), PLATFORM_FIELD(HGProp_List, is_get),
        PLATFORM_FIELD(HGProp_List, items));
  }
};

// Carries an ID of its own besides those of its tiers. A claim's remark is the tier's ID, so this
// one must not be passed in its place.
struct HGList {
  std::vector<HGProp_List> prop_list;
  std::string ID;
  std::string contents;
  std::string title;
  std::string start_time;
  std::string end_time;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(HGList, prop_list), platform::field("id", &HGList::ID),
        PLATFORM_FIELD(HGList, contents), PLATFORM_FIELD(HGList, title),
        PLATFORM_FIELD(HGList, start_time), PLATFORM_FIELD(HGList, end_time));
  }
};

struct HGMenu_Info {
  // One object, not a list: an array sent here leaves it absent.
  std::optional<HGList> list;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(HGMenu_Info, list));
  }
};

// Two optionals lie on the way to a tier: menu_info, then its list. Both must hold a value before
// prop_list can be read.
struct ZRHolidayGiftModel : ActivityRecordHead {
  std::optional<HGMenu_Info> menu_info;

  // The head's table comes first and this struct's own member after it; without the first argument
  // the inherited members would not be in the table, since this fields() hides the base one.
  static constexpr auto fields() {
    return platform::recordFields(ActivityRecordHead::fields(),
                                  PLATFORM_FIELD(ZRHolidayGiftModel, menu_info));
  }
};

// ---- Online-time welfare, menu 8 --------------------------------------------

struct OTItems : RewardItem {};

// Has no title or amount of its own; its pid and flags sit under a row that carries the texts, and
// its reward may be absent, so check items before using it.
struct OTPay_Rules {
  std::string pid;
  std::int64_t is_open = 0;
  std::int64_t is_get = 0;
  // One item, not a list.
  std::optional<OTItems> items;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(OTPay_Rules, pid), PLATFORM_FIELD(OTPay_Rules, is_open),
        PLATFORM_FIELD(OTPay_Rules, is_get), PLATFORM_FIELD(OTPay_Rules, items));
  }
};

// One row; its tid is the claim's good id and remark.
struct OTMenu_InfoList {
  // Read under the key "tid" itself, unlike the ID members in this header, which are read from
  // "id".
  std::string tid;
  std::string title;
  std::string contents;
  std::string online_times;
  std::vector<OTPay_Rules> pay_rules;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(OTMenu_InfoList, tid), PLATFORM_FIELD(OTMenu_InfoList, title),
        PLATFORM_FIELD(OTMenu_InfoList, contents), PLATFORM_FIELD(OTMenu_InfoList, online_times),
        PLATFORM_FIELD(OTMenu_InfoList, pay_rules));
  }
};

struct OTHori_Title {
  std::string ID;
  std::string title;
  std::string contents;
  std::string total_money;

  static constexpr auto fields() {
    return platform::recordFields(
        platform::field("id", &OTHori_Title::ID), PLATFORM_FIELD(OTHori_Title, title),
        PLATFORM_FIELD(OTHori_Title, contents), PLATFORM_FIELD(OTHori_Title, total_money));
  }
};

// online_times and total_money stand here for the menu as a whole, while rows and titles have
// members of the same names. Nothing in the record ties the number of horizontal_title entries to
// the number of pay_rules in a row, so code that walks both by index must check both sizes.
struct OTMenu_Info {
  std::vector<OTMenu_InfoList> list;
  std::string online_times;
  std::string total_money;
  std::vector<OTHori_Title> horizontal_title;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(OTMenu_Info, list), PLATFORM_FIELD(OTMenu_Info, online_times),
        PLATFORM_FIELD(OTMenu_Info, total_money), PLATFORM_FIELD(OTMenu_Info, horizontal_title));
  }
};

struct ZROnlineTimeModel : ActivityRecordHead {
  std::optional<OTMenu_Info> menu_info;

  static constexpr auto fields() {
    return platform::recordFields(ActivityRecordHead::fields(),
                                  PLATFORM_FIELD(ZROnlineTimeModel, menu_info));
  }
};

// ---- Cumulative recharge, menu 6 --------------------------------------------

struct TCItems : SlotRewardItem {};

// A claim draws on two levels: its good id is full_id here, its remark is the ID of the enclosing
// TCList. A row handed on by itself is therefore not enough to make the claim.
struct TCSBList {
  // The claim's good id.
  std::string full_id;
  std::string content;
  std::string total_money;
  std::string title;
  std::string sendertitle;
  std::int64_t is_get = 0;
  std::int64_t is_open = 0;
  // These items derive from SlotRewardItem, so they also carry the cells' slot values, which
  // reading leaves at 0.
  std::vector<TCItems> items;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(TCSBList, full_id), PLATFORM_FIELD(TCSBList, content),
        PLATFORM_FIELD(TCSBList, total_money), PLATFORM_FIELD(TCSBList, title),
        PLATFORM_FIELD(TCSBList, sendertitle), PLATFORM_FIELD(TCSBList, is_get),
        PLATFORM_FIELD(TCSBList, is_open), PLATFORM_FIELD(TCSBList, items));
  }
};

struct TCList {
  std::string content;
  // The claim's remark.
  std::string ID;
  std::string total_money;
  std::string title;
  // Seconds left, counted down by the cells.
  std::int64_t refresh_time = 0;
  std::int64_t day_nums = 0;
  std::vector<TCSBList> list;

  // refresh_time is in the table, so the reply gives the starting value and the cells count down
  // that same member. Once it has gone from 90 to 60, the 90 is kept nowhere in this record.
  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(TCList, content), platform::field("id", &TCList::ID),
        PLATFORM_FIELD(TCList, total_money), PLATFORM_FIELD(TCList, title),
        PLATFORM_FIELD(TCList, refresh_time), PLATFORM_FIELD(TCList, day_nums),
        PLATFORM_FIELD(TCList, list));
  }
};

struct TCMenu_Info {
  std::string total_money;
  std::vector<TCList> list;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(TCMenu_Info, total_money),
                                  PLATFORM_FIELD(TCMenu_Info, list));
  }
};

struct ZRTotalChargeModel : ActivityRecordHead {
  std::optional<TCMenu_Info> menu_info;

  static constexpr auto fields() {
    return platform::recordFields(ActivityRecordHead::fields(),
                                  PLATFORM_FIELD(ZRTotalChargeModel, menu_info));
  }
};

// Stops the build when two entries of the table share a key, such as a copied line whose member
// name was not changed.
static_assert(platform::hasDistinctKeys<TCList>());
static_assert(platform::hasDistinctKeys<HGList>());

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_RECORDS_WELFARERECORDS_H_
