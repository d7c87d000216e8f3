#ifndef GAMESDK_SERVICE_RECORDS_COINSHOPRECORDS_H_
#define GAMESDK_SERVICE_RECORDS_COINSHOPRECORDS_H_
// The coin shop's records (menu 9): its gift list, its daily coin gifts and
// the game recommendations with their sections.
#include <cstdint>
#include <string>
#include <vector>

#include "gamesdk/service/records/ActivityRecordHead.h"

namespace gamesdk {

struct ZRJHGiftItems : RewardItem {};

// One element of the coin-shop gift list.
struct ZRJHShopGiftModel {
  std::string ID;
  std::int64_t status = 0;
  std::string title;
  std::string contents;
  std::string coins;
  std::vector<ZRJHGiftItems> items;
  std::string isOpen;
  std::string menuId;
  std::string showTime;
  std::string totalMoney;
  std::vector<ZRJHGiftItems> itemArray;

  static constexpr auto fields() {
    return platform::recordFields(
        platform::field("id", &ZRJHShopGiftModel::ID), PLATFORM_FIELD(ZRJHShopGiftModel, status),
        PLATFORM_FIELD(ZRJHShopGiftModel, title), PLATFORM_FIELD(ZRJHShopGiftModel, contents),
        PLATFORM_FIELD(ZRJHShopGiftModel, coins), PLATFORM_FIELD(ZRJHShopGiftModel, items),
        PLATFORM_FIELD(ZRJHShopGiftModel, isOpen), PLATFORM_FIELD(ZRJHShopGiftModel, menuId),
        PLATFORM_FIELD(ZRJHShopGiftModel, showTime), PLATFORM_FIELD(ZRJHShopGiftModel, totalMoney),
        PLATFORM_FIELD(ZRJHShopGiftModel, itemArray));
  }
};

// One daily coin gift; gift_status 0 locked, 1 claimable, 2 done.
struct ZRJHShopCoinModel {
  std::string gift_id;
  std::int64_t gift_status = 0;
  std::string gift_title;
  std::string gift_desc;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(ZRJHShopCoinModel, gift_id),
                                  PLATFORM_FIELD(ZRJHShopCoinModel, gift_status),
                                  PLATFORM_FIELD(ZRJHShopCoinModel, gift_title),
                                  PLATFORM_FIELD(ZRJHShopCoinModel, gift_desc));
  }
};

// One recommended game.
struct ZRJHVoucherListModel {
  std::string gameName;
  std::string gameBigIcon;
  std::string gameIntroduction;
  std::string ID;
  std::string iosDownUrl;
  std::string openTime;
  // "1" once the player booked the game.
  std::string isBooking;
  // Set by the recommendation request for the landscape layout.
  bool lanIsYugaoShoufa = false;
  bool lanIsShoufa = false;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(ZRJHVoucherListModel, gameName),
                                  PLATFORM_FIELD(ZRJHVoucherListModel, gameBigIcon),
                                  PLATFORM_FIELD(ZRJHVoucherListModel, gameIntroduction),
                                  platform::field("id", &ZRJHVoucherListModel::ID),
                                  PLATFORM_FIELD(ZRJHVoucherListModel, iosDownUrl),
                                  PLATFORM_FIELD(ZRJHVoucherListModel, openTime),
                                  PLATFORM_FIELD(ZRJHVoucherListModel, isBooking),
                                  PLATFORM_FIELD(ZRJHVoucherListModel, lanIsYugaoShoufa),
                                  PLATFORM_FIELD(ZRJHVoucherListModel, lanIsShoufa));
  }
};

// One section of the recommendations; sectionType 0 announced ("新游预告"),
// 1 new releases ("新游首发"), 2 selected ("精品推荐").
struct ZRJHGameRecommendListModel {
  // Built by the recommendation request from the reply's three game lists
  // (no reply key fills it).
  std::vector<ZRJHVoucherListModel> voucherList;
  std::string sectionTitle;
  std::string secondTitle;
  std::int64_t sectionType = 0;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(ZRJHGameRecommendListModel, sectionTitle),
                                  PLATFORM_FIELD(ZRJHGameRecommendListModel, secondTitle),
                                  PLATFORM_FIELD(ZRJHGameRecommendListModel, sectionType));
  }
};

struct ZRJHVoucherRoleModel {
  std::string roleName;
  std::string ID;

  static constexpr auto fields() {
    return platform::recordFields(PLATFORM_FIELD(ZRJHVoucherRoleModel, roleName),
                                  platform::field("id", &ZRJHVoucherRoleModel::ID));
  }
};

static_assert(platform::hasDistinctKeys<ZRJHShopGiftModel>());
static_assert(platform::hasDistinctKeys<ZRJHVoucherListModel>());

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_RECORDS_COINSHOPRECORDS_H_
