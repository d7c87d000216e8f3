#ifndef GAMESDK_SERVICE_RECORDS_BOOTINDEXRECORDS_H_
#define GAMESDK_SERVICE_RECORDS_BOOTINDEXRECORDS_H_
// The boot index (which menus are open and for how long before their timed
// pop-up), the menu catalogue it is matched with, and the pop instructions of
// the online report.
#include <cstdint>
#include <string>
#include <vector>

#include "gamesdk/service/records/ActivityRecordHead.h"
#include "platform/ui/Geometry.h"
#include "platform/values/RecordFields.h"

namespace gamesdk {

struct ZRJHMenu_list {
  std::string menu_id;
  // Seconds until the menu's timed pop-up.
  std::int64_t first_times = 0;
  std::int64_t extend_time = 0;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(ZRJHMenu_list, menu_id),
                                  PLATFORM_FIELD(ZRJHMenu_list, first_times),
                                  PLATFORM_FIELD(ZRJHMenu_list, extend_time));
  }
};

struct ZRJHBootIndex {
  std::vector<ZRJHMenu_list> menu_list;
  // Texts "lowest,highest" of role levels (numbers and booleans as their
  // texts; other entries are dropped).
  std::vector<std::string> level_list;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(ZRJHBootIndex, menu_list),
                                  PLATFORM_FIELD(ZRJHBootIndex, level_list));
  }
};

// One menu of the catalogue. The window's menu sets touchRect and isExpand;
// they are not part of the field table (never read nor written as JSON).
struct ZRJHMenuItem {
  std::string ID;
  std::string title;
  std::string menu_id;
  std::string menu_name;
  platform::Rect touchRect;
  bool isExpand = false;

  static constexpr auto fields() {
    return platform::recordFields(
        platform::field("id", &ZRJHMenuItem::ID), PLATFORM_FIELD(ZRJHMenuItem, title),
        PLATFORM_FIELD(ZRJHMenuItem, menu_id), PLATFORM_FIELD(ZRJHMenuItem, menu_name));
  }
};

// The menu catalogue: the menus of the gifts, mall and discount windows and
// the sub-entries of menu 9.
struct ZRJHMenuInfo {
  std::vector<ZRJHMenuItem> extraSubmenuInfo;
  std::vector<ZRJHMenuItem> menuGiftInfo;
  std::vector<ZRJHMenuItem> menuHallInfo;
  std::vector<ZRJHMenuItem> discountInfo;

  static constexpr auto fields() {
    return platform::recordFields(
        PLATFORM_FIELD(ZRJHMenuInfo, extraSubmenuInfo), PLATFORM_FIELD(ZRJHMenuInfo, menuGiftInfo),
        PLATFORM_FIELD(ZRJHMenuInfo, menuHallInfo), PLATFORM_FIELD(ZRJHMenuInfo, discountInfo));
  }
};

// A pop instruction of the online report; is_status 1: the menu pops up.
struct ZRJHPopItem {
  std::string menu_id;
  std::int64_t is_status = 0;
  std::string theme_id;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(ZRJHPopItem, menu_id),
                                  PLATFORM_FIELD(ZRJHPopItem, is_status),
                                  PLATFORM_FIELD(ZRJHPopItem, theme_id));
  }
};

// The reward items of the level and questionnaire pop-ups: the same seven
// fields as the activity reward item.
struct ZRJHTLFitems : RewardItem {};
struct ZRJHQGitems : RewardItem {};

struct ZRJHTimeLevelModel {
  std::string money;
  std::string title;
  std::vector<ZRJHTLFitems> items;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(ZRJHTimeLevelModel, money),
                                  PLATFORM_FIELD(ZRJHTimeLevelModel, title),
                                  PLATFORM_FIELD(ZRJHTimeLevelModel, items));
  }
};

struct ZRJHQuestionGiftModel {
  std::string theme_id;
  std::vector<ZRJHQGitems> list;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(ZRJHQuestionGiftModel, theme_id),
                                  PLATFORM_FIELD(ZRJHQuestionGiftModel, list));
  }
};

// The red dots of the menus; red_status non-zero shows a dot.
struct ZRRedlistItem {
  std::string menu_id;
  std::int64_t red_status = 0;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(ZRRedlistItem, menu_id),
                                  PLATFORM_FIELD(ZRRedlistItem, red_status));
  }
};

struct ZRRedlist {
  std::vector<ZRRedlistItem> list;

  static constexpr auto fields() { return platform::recordFields(PLATFORM_FIELD(ZRRedlist, list)); }
};

struct ZRRedlistData {
  ZRRedlist data;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(ZRRedlistData, data));
  }
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_RECORDS_BOOTINDEXRECORDS_H_
