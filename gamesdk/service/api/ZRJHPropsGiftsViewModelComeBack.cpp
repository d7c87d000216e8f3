// The come-back privilege requests: encrypted posts to the optional
// come-back server.
#include <array>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "gamesdk/common/ServerAddress.h"
#include "gamesdk/service/api/ActivityReply.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/service/helpers/ZRJHDataFormat.h"
#include "gamesdk/service/records/CoinShopRecords.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SettingsKeys.h"
#include "platform/log/Log.h"
#include "platform/values/RecordMapper.h"

namespace gamesdk {
namespace {

using platform::Json;

// Address and user travel together because neither is of use without the other; comeBackServer
// returns both or nothing.
struct ComeBackServer {
  std::string baseUrl;
  std::string userId;
};

// Reads the settings at each call and keeps no copy, so a changed address or user applies from the
// next request on.
std::optional<ComeBackServer> comeBackServer() {
  const auto& settings = platform::Settings::shared();
  auto base = settings.string(platform::settings_keys::ComeBackServerBaseURL);
  auto user = settings.string(platform::settings_keys::ComeBackUserId);
  // An empty setting counts as a missing one. Without this test, requests would be built on an
  // empty base address or user.
  if (!base || base->empty() || !user || user->empty()) return std::nullopt;
  return ComeBackServer{std::move(*base), std::move(*user)};
}

// The two answers of the list, joined: the last one to end delivers.
struct ComeBackJoin {
  // Guards `results` and `ended`. `success` needs no lock because it is set before the first
  // request goes out and is not written afterwards.
  std::mutex mutex;
  std::array<std::optional<ZRJHShopGiftModel>, 2> results;
  // Counts finished requests, failed ones included, so it reaches 2 even when nothing was found.
  int ended = 0;
  ZRJHPropsGiftsViewModel::ShopGiftsSuccess success;

  // Must be called once for each slot. If slot 1 ends first, `ended` becomes 1 and the call
  // returns; when slot 0 ends it becomes 2, and the list is delivered as slot 0, then slot 1. The
  // order thus follows the slots, not the arrival. Two failures deliver an empty list.
  void end(size_t slot, std::optional<ZRJHShopGiftModel> result) {
    std::vector<ZRJHShopGiftModel> found;
    {
      std::lock_guard lock(mutex);
      results[slot] = std::move(result);
      if (++ended < 2) return;
      for (auto& entry : results)
        if (entry) found.push_back(std::move(*entry));
    }
    // Called after the lock is released, so the callback cannot block on or deadlock with this
    // mutex.
    callIfSet(success, found);
  }
};

}  // namespace

// The role is unused, as the user comes from the settings. There is no failure callback: a failed
// request merely leaves its record out of the list.
void ZRJHPropsGiftsViewModel::getZuliListWithUserInfo(const ZRJSuperRoleModel&,
                                                      ShopGiftsSuccess success) {
  const auto server = comeBackServer();
  if (!server) {
    platform::log::info("come-back list: no come-back server configured");
    // Queued instead of called in place, so the caller has its answer on the session queue in this
    // case too, and not before this method has returned.
    ZRJHNetworkManager::sessionQueue()->async(
        [success = std::move(success)] { callIfSet(success, std::vector<ZRJHShopGiftModel>{}); });
    return;
  }
  // Shared by the four callbacks below and freed with the last of them. `success` has to be stored
  // before the loop, since an answer may arrive as soon as a request is sent.
  auto join = std::make_shared<ComeBackJoin>();
  join->success = std::move(success);
  const std::string gameId = ZRJHDataFormat::ZRJHGetGameID();
  const std::pair<const char*, Json> requests[] = {
      {"/comBackPrivileges/api/findComeBackList",
       {{"gameId", gameId}, {"userId", server->userId}, {"serverId", "1"}}},
      {"/comBackPrivileges/api/getComeBackPrivilege",
       {{"gameId", gameId}, {"userId", server->userId}}},
  };
  // `slot` indexes both `requests` and the join's `results`, so the two arrays must keep the same
  // length, which is also the 2 that `end` waits for.
  for (size_t slot = 0; slot < 2; ++slot) {
    ZRJHNetworkManager::cryptPostWithURL(
        joinUrl(server->baseUrl, requests[slot].first), requests[slot].second,
        [join, slot](const Json& reply) {
          // A refused request still has to end its slot; otherwise the other answer would be held
          // back for good.
          if (!isActivitySuccess(reply)) return join->end(slot, std::nullopt);
          join->end(slot, platform::recordFrom<ZRJHShopGiftModel>(activityDataDictionary(reply)));
        },
        [join, slot](const std::optional<std::string>&) { join->end(slot, std::nullopt); });
  }
}

// `success` runs for a "200" reply only. A missing server is just logged, and a refused claim
// shows the server's message.
void ZRJHPropsGiftsViewModel::drawZuliWithUserInfo(const ZRJSuperRoleModel& role,
                                                   const ZRJHShopGiftModel& row,
                                                   JsonSuccess success) {
  const auto server = comeBackServer();
  if (!server) {
    platform::log::info("come-back claim: no come-back server configured");
    return;
  }
  // The row's menuId is sent as "funcType", and its items are dumped to text, so "item" is a JSON
  // string and not a nested array. "superUserId" comes from the come-back settings, not from the
  // role.
  const Json body = {{"gameId", ZRJHDataFormat::ZRJHGetGameID()},
                     {"roleId", role.superrole_id},
                     {"roleName", role.role_name},
                     {"serviceId", role.service_id},
                     {"funcType", row.menuId},
                     {"item", platform::toJson(row.itemArray).dump()},
                     {"platformId", role.platform_id},
                     {"superUserId", server->userId}};
  ZRJHNetworkManager::cryptPostWithURL(
      joinUrl(server->baseUrl, "/SendItems/sendProp"), body,
      [success = std::move(success)](const Json& reply) {
        if (!isActivitySuccess(reply)) return showActivityHudText(activityMessage(reply));
        // "data" is passed on with its own type; a reply without it gives null.
        callIfSet(success, reply.is_object() && reply.contains("data") ? reply["data"] : Json());
      },
      nullptr);
}

}  // namespace gamesdk
