#ifndef GAMESDK_SERVICE_API_ACTIVITYMENUDATA_H_
#define GAMESDK_SERVICE_API_ACTIVITYMENUDATA_H_
// The light face of the activity record map: what the content tables and
// cells name without the record classes. A cell takes its own record with
// menuRecord and includes only that record's header.
#include <memory>
#include <string>

namespace gamesdk {

// Menu id text to record; complete in ActivityRecord.h.
struct ActivityMenuMap;
// A map as it was at one moment, shared and never changed: windows bind it
// without copying its records.
using ActivityMenuSnapshot = std::shared_ptr<const ActivityMenuMap>;

// The record of `menuId` in the map when it is of type R, else null (also
// for a null map). R is one of ActivityRecord's alternatives.
template <class R>
const R* menuRecord(const ActivityMenuMap* map, const std::string& menuId);
template <class R>
const R* menuRecord(const ActivityMenuSnapshot& map, const std::string& menuId) {
  return menuRecord<R>(map.get(), menuId);
}

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_API_ACTIVITYMENUDATA_H_
