#ifndef GAMESDK_CORE_ZRJHCHANNELORDERINFO_H_
#define GAMESDK_CORE_ZRJHCHANNELORDERINFO_H_
// The order the core hands to the channel adapter when the SDK server sends
// it to the channel's pay centre. The adapter reads roleId, payMoney,
// serviceId, goodName and gameOrderSn; the rest travels for the channel's use.
#include <memory>
#include <string>

#include "platform/values/Json.h"

namespace gamesdk {

struct ZRJHChannelOrderInfo {
  std::string goodID;
  // The amount as the order carries it.
  std::string payMoney;
  std::string goodName;
  // The SDK server's order id ("data"."order_id" of "/order/index").
  std::string gameOrderSn;
  std::string serviceId;
  std::string serviceName;
  // The SDK server's id of the role.
  std::string roleId;
  std::string roleName;
  std::string powerValue;
  std::string remark;
  // The "/order/index" reply and the form that was posted.
  std::shared_ptr<const platform::Json> responseObject;
  std::shared_ptr<const platform::Json> params;
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_ZRJHCHANNELORDERINFO_H_
