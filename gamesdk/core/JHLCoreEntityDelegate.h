#ifndef GAMESDK_CORE_JHLCOREENTITYDELEGATE_H_
#define GAMESDK_CORE_JHLCOREENTITYDELEGATE_H_
// The host's listener of the aggregation core (JHLCoreEntity). Every method
// has an empty default, which stands for a host that does not answer it.
// Every call comes on the main queue.
#include <string>

#include "platform/values/Json.h"

namespace gamesdk {

class JHLCoreEntityDelegate {
 public:
  virtual ~JHLCoreEntityDelegate() = default;

  // The player is logged in: {"channel_id", "super_user_id", "token",
  // "auth": "1", "birthday": "yyyy-MM-dd"}.
  virtual void zrjh_LightGetChannelLoginCallBack(const platform::Json& /*login*/) {}
  // A role report succeeded: the "/role/index" reply.
  virtual void getUpdateRoleCallBack(const platform::Json& /*reply*/) {}
  // The entry check's result: "1" may enter, "0" may not.
  virtual void canEnterListenCallBack(const std::string& /*result*/) {}
  // An order was paid, or failed or was refused: {"order_id": the SDK
  // server's order id (empty when the server refused the order), "cpOrder":
  // the caller's order number}.
  virtual void getPaySuccessCallBack(const platform::Json& /*order*/) {}
  virtual void getPayFailCallBack(const platform::Json& /*order*/) {}
  // The player was logged out: "success".
  virtual void logOutCallBack(const std::string& /*text*/) {}
  // An activity window asked for the host's recharge view: "openChargeView".
  virtual void rechargeCallBack(const std::string& /*text*/) {}
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_JHLCOREENTITYDELEGATE_H_
