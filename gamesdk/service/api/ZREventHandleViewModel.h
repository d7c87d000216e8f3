#ifndef GAMESDK_SERVICE_API_ZREVENTHANDLEVIEWMODEL_H_
#define GAMESDK_SERVICE_API_ZREVENTHANDLEVIEWMODEL_H_
// The turntable requests of the mall window: draws on the welfare, super and
// bug turntables, the super turntable's extra-prize claim and the bug
// turntable's online-time claim. Signed activity form posts; every callback
// runs on the session queue. Stateless: each call stands alone.
//
// A draw ends exactly once: its prizes, or a DrawFailure (the server's
// refusal with its "msg", a "200" without prizes, or the transport's text).
// A claim shows "领取成功" or the refusal's "msg" in the HUD (on the main
// queue) and calls `success` only on "200".
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gamesdk/common/ZRJSuperRoleModel.h"
#include "gamesdk/service/records/ZRJHPropsModel.h"
#include "platform/values/Json.h"

namespace gamesdk {

struct DrawFailure {
  enum class Reason {
    Refused,    // a code other than "200"; `text` is its "msg" ("(null)" without one)
    NoPrizes,   // "200" with an empty prize list; no text, nothing shown
    Transport,  // no reply; `text` is the HTTP client's (nothing for 401)
  };
  Reason reason;
  std::optional<std::string> text;
};

class ZREventHandleViewModel {
 public:
  using DrawSuccess = std::function<void(const std::vector<Items>& prizes)>;
  using DrawFailed = std::function<void(const DrawFailure& failure)>;
  using ClaimSuccess = std::function<void(const platform::Json& reply)>;
  using ClaimFailure = std::function<void(const std::optional<std::string>& text)>;

  // Welfare ("/getprop/welfare", menu "12") or super ("/getprop/superwelfare",
  // menu "13") turntable; `turnTime` "1" or "5" draws.
  void getpropWelfareWithMenuID(const std::string& menuId, const std::string& turnTime,
                                const ZRJSuperRoleModel& role, const std::string& url,
                                DrawSuccess success, DrawFailed failure) const;
  // One draw on the bug turntable.
  void getpropBugWelfareWithMenuID(const std::string& menuId, const ZRJSuperRoleModel& role,
                                   DrawSuccess success, DrawFailed failure) const;
  // The super turntable's chosen extra prize, by its mid.
  void getsuperpropWelfareWithMID(const std::string& mid, const ZRJSuperRoleModel& role,
                                  ClaimSuccess success, ClaimFailure failure) const;
  // The bug-turntable draws of an online-time rule, by the rule's ID.
  void getpropBugsnumWithID(const std::string& ruleId, const ZRJSuperRoleModel& role,
                            ClaimSuccess success, ClaimFailure failure) const;
};

}  // namespace gamesdk

#endif  // GAMESDK_SERVICE_API_ZREVENTHANDLEVIEWMODEL_H_
