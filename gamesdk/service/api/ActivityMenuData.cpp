// menuRecord, instantiated once here for every record class of the map.
#include "gamesdk/service/api/ActivityMenuData.h"

#include <variant>

#include "gamesdk/service/api/ActivityRecord.h"

namespace gamesdk {

template <class R>
const R* menuRecord(const ActivityMenuSnapshot& map, const std::string& menuId) {
  if (!map) return nullptr;
  const auto found = map->find(menuId);
  if (found == map->end()) return nullptr;
  return std::get_if<R>(&found->second);
}

template const ZRTimeLimitGiftModel* menuRecord<ZRTimeLimitGiftModel>(const ActivityMenuSnapshot&,
                                                                      const std::string&);
template const ZRJHPropsModel* menuRecord<ZRJHPropsModel>(const ActivityMenuSnapshot&,
                                                          const std::string&);
template const ZRTotalChargeModel* menuRecord<ZRTotalChargeModel>(const ActivityMenuSnapshot&,
                                                                  const std::string&);
template const ZROnlineTimeModel* menuRecord<ZROnlineTimeModel>(const ActivityMenuSnapshot&,
                                                                const std::string&);
template const ZRHolidayGiftModel* menuRecord<ZRHolidayGiftModel>(const ActivityMenuSnapshot&,
                                                                  const std::string&);
template const ZRResourcesPropsModel* menuRecord<ZRResourcesPropsModel>(const ActivityMenuSnapshot&,
                                                                        const std::string&);
template const ZRTurnTablePropsModel* menuRecord<ZRTurnTablePropsModel>(const ActivityMenuSnapshot&,
                                                                        const std::string&);
template const ZRSuperTurnTableModel* menuRecord<ZRSuperTurnTableModel>(const ActivityMenuSnapshot&,
                                                                        const std::string&);
template const ZRBugTurnTableModel* menuRecord<ZRBugTurnTableModel>(const ActivityMenuSnapshot&,
                                                                    const std::string&);
template const ZRJHLuckFlopModel* menuRecord<ZRJHLuckFlopModel>(const ActivityMenuSnapshot&,
                                                                const std::string&);
template const ZRJHInfiniteRechargeModel* menuRecord<ZRJHInfiniteRechargeModel>(
    const ActivityMenuSnapshot&, const std::string&);
template const ZRJHKefuModel* menuRecord<ZRJHKefuModel>(const ActivityMenuSnapshot&,
                                                        const std::string&);

}  // namespace gamesdk
