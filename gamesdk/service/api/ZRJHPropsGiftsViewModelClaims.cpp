// The signed claim, shop and order requests: form posts whose callbacks run
// on the session queue.
#include <nlohmann/json.hpp>

#include "gamesdk/service/api/ActivityForm.h"
#include "gamesdk/service/api/ActivityReply.h"
#include "gamesdk/service/api/ZRJHPropsGiftsViewModel.h"
#include "gamesdk/service/helpers/SafeDictionary.h"
#include "gamesdk/service/records/CoinShopRecords.h"
#include "gamesdk/service/records/OfferRecords.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "platform/values/RecordMapper.h"

namespace gamesdk {
namespace {

using platform::Json;
using Failure = ZRJHPropsGiftsViewModel::Failure;
using JsonSuccess = ZRJHPropsGiftsViewModel::JsonSuccess;

// What a "200" reply hands to the success callback.
enum class ClaimPayload { DataDictionary, RawData, WholeReply };

// Picks the part of a "200" reply that `success` receives. RawData passes "data" on with whatever
// JSON type it has, while DataDictionary leaves the shaping to activityDataDictionary. Callers of
// a RawData request must therefore be ready for an array, a number or null.
Json claimPayloadOf(const Json& reply, ClaimPayload payload) {
  switch (payload) {
    case ClaimPayload::DataDictionary: return activityDataDictionary(reply);
    case ClaimPayload::RawData:
      // The presence test must come before the subscript: `reply` is const, so operator[] cannot
      // insert a missing key, and reading one would be undefined behaviour. A reply without "data"
      // yields a null Json, and `success` still runs with it.
      return reply.is_object() && reply.contains("data") ? reply["data"] : Json();
    case ClaimPayload::WholeReply: return reply;
  }
  // The three enumerators return above; this line only gives the function a value for a number
  // outside the enum.
  return Json();
}

// Posts the form; on "200" the payload goes to `success`. On another code
// nothing is called, but `showMessage` shows the reply's "msg".
void postClaim(std::string_view path, platform::Expected<Json> form, ClaimPayload payload,
               bool showMessage, JsonSuccess success, Failure failure) {
  // The form may hold an error instead of a body. It is not inspected here but moved on to
  // postActivityForm together with `failure`, so the claim methods below can pass the result of
  // activityForm straight in.
  postActivityForm(
      path, std::move(form),
      [payload, showMessage, success = std::move(success)](const Json& reply) {
        if (isActivitySuccess(reply)) {
          // The payload is built from the reply as a value, so `success` does not depend on the
          // lifetime of `reply`.
          callIfSet(success, claimPayloadOf(reply, payload));
        } else if (showMessage) {
          showActivityHudText(activityMessage(reply));
        }
      },
      std::move(failure));
}

}  // namespace

// The caller supplies the address, so one method serves several claim endpoints that share this
// form and reply shape. A refused claim stays silent here because `showMessage` is false.
void ZRJHPropsGiftsViewModel::getpropWithMenuID(
    const std::string& menuId, const std::string& goodId, const std::string& remark,
    const ZRJSuperRoleModel& role, const std::string& url, JsonSuccess success, Failure failure) {
  postClaim(url, activityForm(role, menuId, goodId, remark), ClaimPayload::DataDictionary, false,
            std::move(success), std::move(failure));
}

void ZRJHPropsGiftsViewModel::getpropInfiniteWithMenuID(const std::string& menuId,
                                                        const ZRJSuperRoleModel& role,
                                                        const RPList& entry, const std::string& url,
                                                        JsonSuccess success, Failure failure) {
  // The entry's ID fills both the good and the remark field: an entry with ID "7" posts the same
  // form as getpropWithMenuID would with goodId "7" and remark "7".
  postClaim(url, activityForm(role, menuId, entry.ID, entry.ID), ClaimPayload::DataDictionary,
            false, std::move(success), std::move(failure));
}

// Does not go through postClaim because the reply is turned into Items records first. Good and
// remark are both fixed to "1"; only the menu and the role vary.
void ZRJHPropsGiftsViewModel::dayGiftImageGetByMenuID(const std::string& menuId,
                                                      const ZRJSuperRoleModel& role,
                                                      ItemsSuccess success, Failure failure) {
  postActivityForm(
      "/getprop/daymenu", activityForm(role, menuId, "1", "1"),
      [success = std::move(success)](const Json& reply) {
        if (!isActivitySuccess(reply)) return;
        const Json list = hux_safeMutableArrayAllKey(activityDataDictionary(reply), "list");
        // An empty list ends the request without a callback, so `success` can rely on at least one
        // item. getShopGiftListWithUserInfo differs: it delivers an empty vector too.
        if (list.empty()) return;
        std::vector<Items> items;
        // One record per element, in the order of the reply.
        for (const auto& element : list) items.push_back(platform::recordFrom<Items>(element));
        callIfSet(success, items);
      },
      std::move(failure));
}

// Hands over the reply without looking at its code, unlike the requests built on postClaim.
// `success` therefore also runs for a refused request and has to test the code itself. The fixed
// menu "19" is the one whose data activityRecordForMenu reads as ZRJHLuckFlopModel.
void ZRJHPropsGiftsViewModel::luckFlopGetByRemark(const std::string& remark,
                                                  const ZRJSuperRoleModel& role,
                                                  JsonSuccess success, Failure failure) {
  postActivityForm(
      "/getprop/luckflop", activityForm(role, "19", "1", remark),
      [success = std::move(success)](const Json& reply) { callIfSet(success, reply); },
      std::move(failure));
}

void ZRJHPropsGiftsViewModel::getLuckflopWithMenuID(const std::string& menuId,
                                                    const std::string& goodId,
                                                    const std::string& remark,
                                                    const ZRJSuperRoleModel& role,
                                                    JsonSuccess success, Failure failure) {
  // WholeReply keeps the code and message next to "data" for the caller. The code is still checked
  // first, so `success` sees "200" replies only, in contrast to luckFlopGetByRemark.
  postClaim("/luckflop/get", activityForm(role, menuId, goodId, remark), ClaimPayload::WholeReply,
            false, std::move(success), std::move(failure));
}

void ZRJHPropsGiftsViewModel::getAllInfinitebrushWithMenuID(const std::string& menuId,
                                                            const std::string& goodId,
                                                            const std::string& remark,
                                                            const ZRJSuperRoleModel& role,
                                                            JsonSuccess success, Failure failure) {
  // Same contract as getLuckflopWithMenuID: the complete reply on "200", and no callback on
  // another code.
  postClaim("/infinitebrush/getall", activityForm(role, menuId, goodId, remark),
            ClaimPayload::WholeReply, false, std::move(success), std::move(failure));
}

// Reports a refused start to the caller instead of dropping it. TapGameFailure is called with the
// JSON reply when the server answered with another code, and with the optional text when the
// request itself failed, so a handler must deal with both forms.
void ZRJHPropsGiftsViewModel::infinitebrushStartWithRemark(const std::string& remark,
                                                           const ZRJSuperRoleModel& role,
                                                           const std::string& url,
                                                           JsonSuccess success,
                                                           TapGameFailure failure) {
  // Both lambdas below need the handler. It is moved once into shared storage, since moving it
  // into one lambda would leave nothing for the other. The pointer itself is always set, so the
  // emptiness test has to be made on `*sharedFailure`.
  auto sharedFailure = std::make_shared<TapGameFailure>(std::move(failure));
  // The menu is fixed to "20", the number that activityRecordForMenu maps to
  // ZRJHInfiniteRechargeModel, and the good to "1"; the remark alone tells one start from another.
  postActivityForm(
      url, activityForm(role, "20", "1", remark),
      [success = std::move(success), sharedFailure](const Json& reply) {
        if (isActivitySuccess(reply)) {
          callIfSet(success, reply);
        } else if (*sharedFailure) {
          (*sharedFailure)(reply);
        }
      },
      [sharedFailure](const std::optional<std::string>& text) {
        // The same empty test as in the reply branch: a caller may pass no handler, and calling an
        // empty function object would throw.
        if (*sharedFailure) (*sharedFailure)(text);
      });
}

void ZRJHPropsGiftsViewModel::commonChargeWithMenuID(const std::string& menuId,
                                                     const std::string& goodId,
                                                     const std::string& remark,
                                                     const ZRJSuperRoleModel& role,
                                                     JsonSuccess success, Failure failure) {
  // `showMessage` is true, so a refused order shows the server's "msg" to the player while
  // `success` stays uncalled.
  postClaim("/neworder/index", activityForm(role, menuId, goodId, remark),
            ClaimPayload::DataDictionary, true, std::move(success), std::move(failure));
}

void ZRJHPropsGiftsViewModel::postInfiniteOrderMenuID(const std::string& menuId,
                                                      const RPList& entry,
                                                      const ZRJSuperRoleModel& role,
                                                      JsonSuccess success, Failure failure) {
  // Posts to the same path as commonChargeWithMenuID but with the entry's ID as both good and
  // remark, and without showing the message of a refused order.
  postClaim("/neworder/index", activityForm(role, menuId, entry.ID, entry.ID),
            ClaimPayload::DataDictionary, false, std::move(success), std::move(failure));
}

void ZRJHPropsGiftsViewModel::getShopCoinsWithUserInfo(const ZRJSuperRoleModel& role,
                                                       JsonSuccess success, Failure failure) {
  // RawData is used because "data" is passed on untouched; the caller decides what type it
  // expects.
  postClaim("/shop/coins", shortActivityForm(role, "1"), ClaimPayload::RawData, false,
            std::move(success), std::move(failure));
}

void ZRJHPropsGiftsViewModel::shopSigninWithUserInfo(const ZRJSuperRoleModel& role,
                                                     JsonSuccess success, Failure failure) {
  postClaim("/shop/signin", shortActivityForm(role, "1"), ClaimPayload::RawData, false,
            std::move(success), std::move(failure));
}

// Converts the "data" array itself, not a "list" inside it as dayGiftImageGetByMenuID does.
void ZRJHPropsGiftsViewModel::getShopGiftListWithUserInfo(const ZRJSuperRoleModel& role,
                                                          ShopGiftsSuccess success,
                                                          Failure failure) {
  postActivityForm(
      "/shop/gift", shortActivityForm(role, "1"),
      [success = std::move(success)](const Json& reply) {
        if (!isActivitySuccess(reply)) return;
        std::vector<ZRJHShopGiftModel> gifts;
        // The array returned by the helper is bound for the whole loop, so iterating over the call
        // directly is valid.
        for (const auto& element : hux_safeMutableArrayAllKey(reply, "data"))
          gifts.push_back(platform::recordFrom<ZRJHShopGiftModel>(element));
        // Runs for an empty vector as well, which lets the caller tell a shop without gifts from a
        // request that was refused.
        callIfSet(success, gifts);
      },
      std::move(failure));
}

void ZRJHPropsGiftsViewModel::shopLoopgiftWithUserInfo(const ZRJSuperRoleModel& role,
                                                       JsonSuccess success, Failure failure) {
  // The loop gift and the exchange post a full form with fixed menus, "96" here and "97" there,
  // whereas the other shop requests use the short form.
  postClaim("/shop/loopgift", activityForm(role, "96", "1", "1"), ClaimPayload::RawData, false,
            std::move(success), std::move(failure));
}

void ZRJHPropsGiftsViewModel::shopExchangeWithUserInfo(const ZRJSuperRoleModel& role,
                                                       const std::string& goodId,
                                                       JsonSuccess success, Failure failure) {
  // Only the good varies; the remark stays "1". A refused exchange shows the server's message,
  // which the other shop requests do not do.
  postClaim("/shop/exchange", activityForm(role, "97", goodId, "1"), ClaimPayload::RawData, true,
            std::move(success), std::move(failure));
}

}  // namespace gamesdk
