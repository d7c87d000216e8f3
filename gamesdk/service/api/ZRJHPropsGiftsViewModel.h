#ifndef GAMESDK_SERVICE_API_ZRJHPROPSGIFTSVIEWMODEL_H_
#define GAMESDK_SERVICE_API_ZRJHPROPSGIFTSVIEWMODEL_H_
// The activity API client of the game-operations service: loads a menu's
// activity data into its menu data map, and sends the signed claim, shop and
// order requests of the activity cells and windows.
//
// Make it with std::make_shared: a menu load holds the client weakly, so a
// released client is not kept alive and a late reply passes a null map.
//
// Delivery: the GETs (menu data, red dots) call back on the main queue, their
// replies parsed and mapped into records before, on the session queue; the
// form posts on the session queue, without a hop. A request whose reply's
// "code" is not "200" calls neither callback unless its method says
// otherwise; transport failures reach `failure` with the HTTP client's text.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/api/ActivityMenuData.h"
#include "gamesdk/service/records/Forward.h"
#include "platform/values/Json.h"

namespace gamesdk {

class ZRJHPropsGiftsViewModel : public std::enable_shared_from_this<ZRJHPropsGiftsViewModel> {
 public:
  // Out of line: its callers name the records without their headers.
  ZRJHPropsGiftsViewModel();

  // The transport failure's text (nothing for HTTP 401).
  using Failure = std::function<void(const std::optional<std::string>& text)>;
  // A JSON value: the data dictionary, the raw data or the whole reply.
  using JsonSuccess = std::function<void(const platform::Json& value)>;
  using ItemsSuccess = std::function<void(const std::vector<Items>& items)>;
  using ShopGiftsSuccess = std::function<void(const std::vector<ZRJHShopGiftModel>& gifts)>;
  // The client's map; null when the client was released before the reply.
  using MenuSuccess = std::function<void(const ActivityMenuMap* map)>;
  // The red-dot list; nothing when the reply had no "data" or "list".
  using RedlistSuccess = std::function<void(const std::optional<std::vector<ZRRedlistItem>>& list)>;
  // The tap game's refusal (the whole reply) or transport failure (its text).
  using TapGameFailure =
      std::function<void(const std::variant<platform::Json, std::optional<std::string>>& why)>;

  // Menu data. `params`: the query (game_id, server_id, role_id, menu_id,
  // super_user_id as the caller took them from the role).
  void loadMenuDataWithDic(const platform::Json& params, MenuSuccess success, Failure failure);
  // Parses `data` into the record class of the menu id and stores it under
  // the id text; an id outside the table leaves the map as it was.
  void setEventDataModelWithID(const std::string& menuId, const platform::Json& data);
  const ActivityMenuMap& mDict() const { return *map_; }
  // The map as it is now, shared (main queue).
  const ActivityMenuSnapshot& menuData() const { return map_; }
  void setMDict(ActivityMenuMap map);
  void getBootRedlistStatusWithInfoModel(const ZRJSuperRoleModel& role, RedlistSuccess success,
                                         Failure failure);

  // Claims: the data dictionary on "200".
  void getpropWithMenuID(const std::string& menuId, const std::string& goodId,
                         const std::string& remark, const ZRJSuperRoleModel& role,
                         const std::string& url, JsonSuccess success, Failure failure);
  void getpropInfiniteWithMenuID(const std::string& menuId, const ZRJSuperRoleModel& role,
                                 const RPList& entry, const std::string& url, JsonSuccess success,
                                 Failure failure);
  // The items of "data"."list" on "200"; an empty list calls nothing.
  void dayGiftImageGetByMenuID(const std::string& menuId, const ZRJSuperRoleModel& role,
                               ItemsSuccess success, Failure failure);
  // The whole reply, whatever its code.
  void luckFlopGetByRemark(const std::string& remark, const ZRJSuperRoleModel& role,
                           JsonSuccess success, Failure failure);
  // The whole reply on "200".
  void getLuckflopWithMenuID(const std::string& menuId, const std::string& goodId,
                             const std::string& remark, const ZRJSuperRoleModel& role,
                             JsonSuccess success, Failure failure);
  void getAllInfinitebrushWithMenuID(const std::string& menuId, const std::string& goodId,
                                     const std::string& remark, const ZRJSuperRoleModel& role,
                                     JsonSuccess success, Failure failure);
  // The whole reply on "200"; any other code fails with the reply.
  void infinitebrushStartWithRemark(const std::string& remark, const ZRJSuperRoleModel& role,
                                    const std::string& url, JsonSuccess success,
                                    TapGameFailure failure);
  // Orders: the data dictionary on "200"; commonCharge shows "msg" otherwise.
  void commonChargeWithMenuID(const std::string& menuId, const std::string& goodId,
                              const std::string& remark, const ZRJSuperRoleModel& role,
                              JsonSuccess success, Failure failure);
  void postInfiniteOrderMenuID(const std::string& menuId, const RPList& entry,
                               const ZRJSuperRoleModel& role, JsonSuccess success, Failure failure);
  // Coin shop: the raw "data" on "200" (the gift list: its records).
  void getShopCoinsWithUserInfo(const ZRJSuperRoleModel& role, JsonSuccess success,
                                Failure failure);
  void shopSigninWithUserInfo(const ZRJSuperRoleModel& role, JsonSuccess success, Failure failure);
  void getShopGiftListWithUserInfo(const ZRJSuperRoleModel& role, ShopGiftsSuccess success,
                                   Failure failure);
  void shopLoopgiftWithUserInfo(const ZRJSuperRoleModel& role, JsonSuccess success,
                                Failure failure);
  // Shows "msg" on a code other than "200".
  void shopExchangeWithUserInfo(const ZRJSuperRoleModel& role, const std::string& goodId,
                                JsonSuccess success, Failure failure);

  // Encrypted posts to the operations server's "/api/v1" (callbacks on the
  // session queue unless said otherwise).
  using SectionsSuccess = std::function<void(const std::vector<ZRJHGameRecommendListModel>&)>;
  using QuestionnaireSuccess = std::function<void(const ZRJHQuestionAireModel& theme)>;
  using QuestionGiftsSuccess = std::function<void(const std::vector<QuestionGift>& gifts)>;
  using TextSuccess = std::function<void(const std::string& text)>;
  // The recommendation sections, built on a main-queue turn (the layout
  // follows the screen's orientation then); success runs there too.
  void getShopListWithUserInfo(const ZRJSuperRoleModel& role, SectionsSuccess success,
                               Failure failure);
  // Books an announced game; the data dictionary on "200".
  void recommendAppointmentWithUserInfo(const ZRJSuperRoleModel& role,
                                        const ZRJHVoucherListModel& game, JsonSuccess success,
                                        Failure failure);
  // Records a download click; on "200" a web address in "msg" is opened,
  // another code shows "msg". No callbacks.
  void gameDownWithUserInfo(const ZRJSuperRoleModel& role, const std::string& targetGameId);
  // The current theme, once its gift list answered "200".
  void getQuestionAireWithInfoModel(const ZRJSuperRoleModel& role, QuestionnaireSuccess success,
                                    Failure failure);
  void getQuestionGiftListWithThemeId(const std::string& themeId, QuestionGiftsSuccess success,
                                      Failure failure);
  // Posts the answers to ".../answer/select/<steps>"; "steps" is taken out of
  // `params` (the caller's dictionary) and never sent in the body.
  void submitQuestionAireWithInfoModel(const ZRJSuperRoleModel& role, platform::Json& params,
                                       QuestionnaireSuccess success, Failure failure);
  // GET; "data" as text on the main queue.
  void findPrivilege4WithInfoModel(const ZRJSuperRoleModel& role, TextSuccess success,
                                   Failure failure);

  // Come-back privileges, on the optional come-back server (settings
  // ComeBackServerBaseURL and ComeBackUserId). The list asks two things at
  // once and gives the results that came back, list first, on the session
  // queue; without the settings it gives an empty list. The claim gives the
  // raw "data" on "200", shows "msg" otherwise; without the settings it does
  // nothing. Neither has a failure callback.
  void getZuliListWithUserInfo(const ZRJSuperRoleModel& role, ShopGiftsSuccess success);
  void drawZuliWithUserInfo(const ZRJSuperRoleModel& role, const ZRJHShopGiftModel& row,
                            JsonSuccess success);

 private:
  // The newest map made on either queue: the base of the next one, so
  // replies read on the session queue keep each other's records.
  struct LatestMap {
    LatestMap();
    std::mutex mutex;
    ActivityMenuSnapshot map;
  };
  // The latest map with the record of `menuId` read from `data`, now the
  // latest; null when the id is outside the table. Any queue.
  static ActivityMenuSnapshot withRecord(LatestMap& latest, const std::string& menuId,
                                         const platform::Json& data);

  // Main queue.
  ActivityMenuSnapshot map_;
  std::shared_ptr<LatestMap> latest_;
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_API_ZRJHPROPSGIFTSVIEWMODEL_H_
