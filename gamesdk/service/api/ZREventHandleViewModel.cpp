/*
 * Sends the turntable draws and claims as signed activity forms and turns each reply into a
 * callback. The public methods only choose the path and which form field carries their argument;
 * two helpers handle the replies. Draws report every ending to the caller, while claims report a
 * refusal to the player through the HUD.
 */
#include "gamesdk/service/api/ZREventHandleViewModel.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "gamesdk/service/api/ActivityForm.h"
#include "gamesdk/service/api/ActivityReply.h"
#include "gamesdk/service/helpers/SafeDictionary.h"
#include "platform/values/RecordMapper.h"

namespace gamesdk {
namespace {

using platform::Json;

// The failure callback is shared because both handlers need it: a reply that arrives can still be
// a refusal or hold no prizes. A form that could not be signed also ends here as Transport, with
// the signing error as its text.
void postDraw(std::string_view path, platform::Expected<Json> form,
              ZREventHandleViewModel::DrawSuccess success,
              ZREventHandleViewModel::DrawFailed failure) {
  auto sharedFailure = std::make_shared<ZREventHandleViewModel::DrawFailed>(std::move(failure));
  postActivityForm(
      path, std::move(form),
      [success = std::move(success), sharedFailure](const Json& reply) {
        if (!isActivitySuccess(reply)) {
          callIfSet(*sharedFailure,
                    DrawFailure{DrawFailure::Reason::Refused, activityMessage(reply)});
          return;
        }
        std::vector<Items> prizes;
        for (const auto& element :
             hux_safeMutableArrayAllKey(activityDataDictionary(reply), "list"))
          prizes.push_back(platform::recordFrom<Items>(element));
        // Because an empty list ends here, the success callback can rely on at least one prize.
        if (prizes.empty()) {
          callIfSet(*sharedFailure, DrawFailure{DrawFailure::Reason::NoPrizes, std::nullopt});
          return;
        }
        callIfSet(success, prizes);
      },
      [sharedFailure](const std::optional<std::string>& text) {
        callIfSet(*sharedFailure, DrawFailure{DrawFailure::Reason::Transport, text});
      });
}

// After a refusal neither callback runs; the HUD message is the only result. The failure callback
// is left for transport errors and forms that could not be built.
void postTurntableClaim(std::string_view path, platform::Expected<Json> form,
                        ZREventHandleViewModel::ClaimSuccess success,
                        ZREventHandleViewModel::ClaimFailure failure) {
  postActivityForm(
      path, std::move(form),
      [success = std::move(success)](const Json& reply) {
        if (!isActivitySuccess(reply)) {
          showActivityHudText(activityMessage(reply));
          return;
        }
        // The text is queued for the main queue while success runs at once on this one, so neither
        // may count on the other having finished.
        showActivityHudText("领取成功");
        callIfSet(success, reply);
      },
      std::move(failure));
}

}  // namespace

// The number of draws travels as remarks and the good is fixed at "1": five welfare draws send
// menu_id "12", good_id "1", remarks "5". Nothing here checks that the menu id and the path belong
// together, so the caller must pass a matching pair.
void ZREventHandleViewModel::getpropWelfareWithMenuID(const std::string& menuId,
                                                      const std::string& turnTime,
                                                      const ZRJSuperRoleModel& role,
                                                      const std::string& url, DrawSuccess success,
                                                      DrawFailed failure) const {
  postDraw(url, activityForm(role, menuId, "1", turnTime), std::move(success), std::move(failure));
}

void ZREventHandleViewModel::getpropBugWelfareWithMenuID(const std::string& menuId,
                                                         const ZRJSuperRoleModel& role,
                                                         DrawSuccess success,
                                                         DrawFailed failure) const {
  postDraw("/getprop/bug", activityForm(role, menuId, "1", "1"), std::move(success),
           std::move(failure));
}

// The prize's mid travels as remarks, with good_id fixed at "1".
void ZREventHandleViewModel::getsuperpropWelfareWithMID(const std::string& mid,
                                                        const ZRJSuperRoleModel& role,
                                                        ClaimSuccess success,
                                                        ClaimFailure failure) const {
  postTurntableClaim("/getprop/superprop", activityForm(role, "13", "1", mid), std::move(success),
                     std::move(failure));
}

// Here the argument is the good_id and remarks is fixed at "1", the reverse of the extra-prize
// claim: rule "3" sends menu_id "15", good_id "3", remarks "1".
void ZREventHandleViewModel::getpropBugsnumWithID(const std::string& ruleId,
                                                  const ZRJSuperRoleModel& role,
                                                  ClaimSuccess success,
                                                  ClaimFailure failure) const {
  postTurntableClaim("/getprop/bugsnum", activityForm(role, "15", ruleId, "1"), std::move(success),
                     std::move(failure));
}

}  // namespace gamesdk
