// menuRecord, instantiated once here for every record class of the map.
#include "gamesdk/service/api/ActivityMenuData.h"

#include <variant>

#include "gamesdk/service/api/ActivityRecord.h"

namespace gamesdk {

// The body is in this source file, so other files can link only against the instantiations listed
// below. The lookup takes the id text exactly: a record stored under "07" is not found with "7".
// The result points into the map, so it stays valid only while the caller keeps that map or a
// snapshot of it alive and the entry is not replaced.
template <class R>
const R* menuRecord(const ActivityMenuMap* map, const std::string& menuId) {
  if (!map) return nullptr;
  const auto found = map->find(menuId);
  if (found == map->end()) return nullptr;
  // A record of another class gives null as well, so the caller cannot tell a wrong R from an id
  // that was never loaded.
  return std::get_if<R>(&found->second);
}

// One instantiation for each alternative of ActivityRecord. A class added to the variant needs one
// here too, or code asking for it fails at link time. The snapshot overload is defined in the
// header and ends in these same functions.
template const ZRTimeLimitGiftModel* menuRecord<ZRTimeLimitGiftModel>(const ActivityMenuMap*,
                                                                      const std::string&);
template const ZRJHPropsModel* menuRecord<ZRJHPropsModel>(const ActivityMenuMap*,
                                                          const std::string&);
template const ZRTotalChargeModel* menuRecord<ZRTotalChargeModel>(const ActivityMenuMap*,
                                                                  const std::string&);
template const ZROnlineTimeModel* menuRecord<ZROnlineTimeModel>(const ActivityMenuMap*,
                                                                const std::string&);
template const ZRHolidayGiftModel* menuRecord<ZRHolidayGiftModel>(const ActivityMenuMap*,
                                                                  const std::string&);
template const ZRResourcesPropsModel* menuRecord<ZRResourcesPropsModel>(const ActivityMenuMap*,
                                                                        const std::string&);
template const ZRTurnTablePropsModel* menuRecord<ZRTurnTablePropsModel>(const ActivityMenuMap*,
                                                                        const std::string&);
template const ZRSuperTurnTableModel* menuRecord<ZRSuperTurnTableModel>(const ActivityMenuMap*,
                                                                        const std::string&);
template const ZRBugTurnTableModel* menuRecord<ZRBugTurnTableModel>(const ActivityMenuMap*,
                                                                    const std::string&);
template const ZRJHLuckFlopModel* menuRecord<ZRJHLuckFlopModel>(const ActivityMenuMap*,
                                                                const std::string&);
template const ZRJHInfiniteRechargeModel* menuRecord<ZRJHInfiniteRechargeModel>(
    const ActivityMenuMap*, const std::string&);
template const ZRJHKefuModel* menuRecord<ZRJHKefuModel>(const ActivityMenuMap*, const std::string&);

}  // namespace gamesdk
