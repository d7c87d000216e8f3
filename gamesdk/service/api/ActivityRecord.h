#ifndef GAMESDK_SERVICE_API_ACTIVITYRECORD_H_
#define GAMESDK_SERVICE_API_ACTIVITYRECORD_H_
// The record of one menu, by the class its menu id maps to, and the map of
// a menu data load.
#include <map>
#include <string>
#include <variant>

#include "gamesdk/service/api/ActivityMenuData.h"
#include "gamesdk/service/records/InfiniteRechargeRecords.h"
#include "gamesdk/service/records/LotteryRecords.h"
#include "gamesdk/service/records/OfferRecords.h"
#include "gamesdk/service/records/TimeLimitGiftRecords.h"
#include "gamesdk/service/records/WelfareRecords.h"
#include "gamesdk/service/records/ZRJHKefuModel.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"

namespace gamesdk {

using ActivityRecord =
    std::variant<ZRTimeLimitGiftModel, ZRJHPropsModel, ZRTotalChargeModel, ZROnlineTimeModel,
                 ZRHolidayGiftModel, ZRResourcesPropsModel, ZRTurnTablePropsModel,
                 ZRSuperTurnTableModel, ZRBugTurnTableModel, ZRJHLuckFlopModel,
                 ZRJHInfiniteRechargeModel, ZRJHKefuModel>;

// Menu id text, exactly as loaded ("07"), to its record. A class rather than
// an alias so the cells can name it without the records.
struct ActivityMenuMap : std::map<std::string, ActivityRecord> {
  using map::map;
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_API_ACTIVITYRECORD_H_
