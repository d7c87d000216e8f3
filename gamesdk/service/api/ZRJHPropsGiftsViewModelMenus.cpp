// Menu data and red dots: GETs whose callbacks run on the main queue.
#include <nlohmann/json.hpp>

#include "gamesdk/common/ServerAddress.h"
#include "gamesdk/service/api/ActivityRecord.h"
#include "gamesdk/service/api/ActivityReply.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/service/helpers/ZRJHDataFormat.h"
#include "gamesdk/service/records/BootIndexRecords.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/values/RecordMapper.h"

namespace gamesdk {
namespace {

using platform::Json;

// The integer of the text's leading decimal digits; 0 without any (so "-3"
// and "abc" are 0). Large values stop growing: no menu id is that long.
int leadingMenuNumber(const std::string& text) {
  // For example, "12abc" gives 12: the loop stops at the first character that is not a digit.
  int number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    // The test before the multiplication bounds the result: the largest value let through is
    // 999999, which can become at most 9999999 and fits an int. Further digits are read but
    // ignored.
    if (number < 1000000) number = number * 10 + (c - '0');
  }
  return number;
}

// Gives the switch below a single return type: the record is built as its own type and then
// converted to ActivityRecord.
template <typename Record>
ActivityRecord activityRecordFrom(const Json& data) {
  return platform::recordFrom<Record>(data);
}

// Menu 9: the sub-menu entries stored by the boot index replace the
// server's list when there are any and the record has a menu_info.
ActivityRecord coinShopRecordFrom(const Json& data) {
  auto record = platform::recordFrom<ZRJHPropsModel>(data);
  const auto extra = platform::UserDefaults::standardUserDefaults().arrayForKey("kextraMenuArray");
  if (extra && !extra->empty() && record.menu_info) {
    std::vector<List> entries;
    // Elements that are not objects are skipped. The server's list is replaced even if that leaves
    // no entry, because the test above looks only at the stored array.
    for (const auto& element : *extra)
      if (element.is_object()) entries.push_back(platform::recordFrom<List>(element));
    record.menu_info->list = std::move(entries);
  }
  return record;
}

// Chooses the record type by menu number. Several menus share a type, such as 3, 4, 5, 7 and 18. A
// number without a case, such as 1 or 21, gives nothing, and withRecord then leaves the maps as
// they are.
std::optional<ActivityRecord> activityRecordForMenu(int menu, const Json& data) {
  switch (menu) {
    case 2: return activityRecordFrom<ZRTimeLimitGiftModel>(data);
    case 3:
    case 4:
    case 5:
    case 7:
    case 18: return activityRecordFrom<ZRJHPropsModel>(data);
    case 6: return activityRecordFrom<ZRTotalChargeModel>(data);
    case 8: return activityRecordFrom<ZROnlineTimeModel>(data);
    case 9: return coinShopRecordFrom(data);
    case 10: return activityRecordFrom<ZRHolidayGiftModel>(data);
    case 11:
    case 14: return activityRecordFrom<ZRResourcesPropsModel>(data);
    case 12: return activityRecordFrom<ZRTurnTablePropsModel>(data);
    case 13: return activityRecordFrom<ZRSuperTurnTableModel>(data);
    case 15: return activityRecordFrom<ZRBugTurnTableModel>(data);
    case 19: return activityRecordFrom<ZRJHLuckFlopModel>(data);
    case 20: return activityRecordFrom<ZRJHInfiniteRechargeModel>(data);
    case 22: return activityRecordFrom<ZRJHKefuModel>(data);
    default: return std::nullopt;
  }
}

}  // namespace

// Starts with an empty map and not a null pointer, since withRecord copies `*latest.map` without a
// test.
ZRJHPropsGiftsViewModel::LatestMap::LatestMap() : map(std::make_shared<const ActivityMenuMap>()) {}

// `map_` is the snapshot handed to callers; `latest_` is the newest map, shared with running
// requests and guarded by its own mutex.
ZRJHPropsGiftsViewModel::ZRJHPropsGiftsViewModel()
    : map_(std::make_shared<const ActivityMenuMap>()), latest_(std::make_shared<LatestMap>()) {}

// Works in two steps: the session queue builds the record and a new map, then the returned step
// installs that map on the main queue and calls `success`.
void ZRJHPropsGiftsViewModel::loadMenuDataWithDic(const platform::Json& params, MenuSuccess success,
                                                  Failure failure) {
  std::string menuId;
  if (params.is_object()) {
    const auto found = params.find("menu_id");
    // A menu_id that is missing or not a string leaves the id empty. That reads as menu 0, for
    // which there is no record, so `success` gets the map as it stands.
    if (found != params.end() && found->is_string()) menuId = found->get<std::string>();
  }
  // Needs a client owned by a shared_ptr; for any other the weak pointer is already expired and
  // `success` would receive null. Holding it weakly lets the client go away while the request
  // runs.
  std::weak_ptr<ZRJHPropsGiftsViewModel> weakClient = weak_from_this();
  ZRJHNetworkManager::getReadingWithURL(
      operationsServerUrl("/newmenu/index"), params,
      [weakClient, latest = latest_, menuId,
       success = std::move(success)](const Json& reply) -> SdkHttpClient::MainStep {
        // Session queue: the records are made here, the main queue takes them.
        if (!isActivitySuccess(reply)) return {};
        ActivityMenuSnapshot map;
        // Skips the work when the client is gone. `map` stays null in that case, and also for a
        // menu without a record type.
        if (!weakClient.expired()) map = withRecord(*latest, menuId, activityDataDictionary(reply));
        return [weakClient, map = std::move(map), success] {
          const auto client = weakClient.lock();
          if (!client) {
            callIfSet(success, nullptr);
            return;
          }
          // A null map must not be installed, or the records loaded earlier would be lost.
          if (map) client->map_ = map;
          // The pointer belongs to the client's current snapshot. It is valid during the callback
          // as long as `map_` is not replaced, so a caller should not keep it.
          callIfSet(success, client->map_.get());
        };
      },
      std::move(failure));
}

// Adds one record by copying the newest map and publishing the copy. Because each change starts
// from `latest`, replies for menus "2" and "9" that overlap both end up in the later snapshot.
ActivityMenuSnapshot ZRJHPropsGiftsViewModel::withRecord(LatestMap& latest,
                                                         const std::string& menuId,
                                                         const platform::Json& data) {
  // Made before the lock is taken, so a large reply does not hold up other users of the map.
  auto record = activityRecordForMenu(leadingMenuNumber(menuId), data);
  if (!record) return nullptr;
  std::lock_guard lock(latest.mutex);
  // Published maps are shared and const. The copy keeps snapshots that are already in use
  // unchanged.
  auto map = std::make_shared<ActivityMenuMap>(*latest.map);
  // The key is the full id text, not its number: "9" and "9a" use the same record type but have
  // separate entries. An existing entry is replaced.
  map->insert_or_assign(menuId, std::move(*record));
  latest.map = map;
  return map;
}

void ZRJHPropsGiftsViewModel::setEventDataModelWithID(const std::string& menuId,
                                                      const platform::Json& data) {
  // Updates both the newest map and the client's snapshot; for a menu without a record type both
  // stay as they were.
  if (auto map = withRecord(*latest_, menuId, data)) map_ = std::move(map);
}

// Replaces the whole map. `latest_` has to change along with `map_`; otherwise the next reply
// would build on the old records and bring them back.
void ZRJHPropsGiftsViewModel::setMDict(ActivityMenuMap map) {
  auto snapshot = std::make_shared<const ActivityMenuMap>(std::move(map));
  std::lock_guard lock(latest_->mutex);
  latest_->map = snapshot;
  map_ = std::move(snapshot);
}

void ZRJHPropsGiftsViewModel::getBootRedlistStatusWithInfoModel(const ZRJSuperRoleModel& role,
                                                                RedlistSuccess success,
                                                                Failure failure) {
  // "role_id" is superrole_id here, and the role's own role_id goes out as "player_id".
  const Json query = {{"game_id", ZRJHDataFormat::ZRJHGetGameID()},
                      {"role_id", role.superrole_id},
                      {"server_id", role.service_id},
                      {"player_id", role.role_id}};
  ZRJHNetworkManager::getReadingWithURL(
      operationsServerUrl("/boot/redlist"), query,
      [success = std::move(success)](const Json& reply) -> SdkHttpClient::MainStep {
        if (!isActivitySuccess(reply)) return {};
        // Stays empty when the reply has no "list" array, so the caller can tell that from an
        // empty list.
        std::optional<std::vector<ZRRedlistItem>> list;
        const auto data = reply.find("data");
        // The type checks come in this order because each lookup relies on the one before: `data`
        // must exist before it is read, and "list" must be present before the const subscript.
        if (data != reply.end() && data->is_object() && data->contains("list") &&
            (*data)["list"].is_array())
          list = platform::recordFrom<ZRRedlistData>(reply).data.list;
        return [success, list = std::move(list)] { callIfSet(success, list); };
      },
      std::move(failure));
}

}  // namespace gamesdk
