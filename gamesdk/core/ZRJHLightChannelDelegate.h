#ifndef GAMESDK_CORE_ZRJHLIGHTCHANNELDELEGATE_H_
#define GAMESDK_CORE_ZRJHLIGHTCHANNELDELEGATE_H_
// The channel adapter's listener, implemented by the core. Every method has
// an empty default, which stands for a listener that does not answer it.
// Every call comes on the main queue.
#include <string>

#include "platform/values/Json.h"

namespace gamesdk {

class ZRJHLightChannelDelegate {
 public:
  virtual ~ZRJHLightChannelDelegate() = default;

  // The channel login succeeded: {"token", "uid", "channel_code"}, texts.
  virtual void zrjhChannel_LightGetChannelLoginCallBack(const platform::Json& /*info*/) {}
  // The role was handed to the channel: {"status": "success"}.
  virtual void zrjhChannel_getUpdateRoleCallBack(const platform::Json& /*status*/) {}
  // The channel's payment of one order succeeded, or failed or was left:
  // {"status": "success", "order_id": the SDK server's order id of that
  // order}. The method's name, not the dictionary, tells the two apart.
  virtual void zrjhChannel_getPaySuccessCallBack(const platform::Json& /*status*/) {}
  virtual void zrjhChannel_getPayFailCallBack(const platform::Json& /*status*/) {}
  // The player is logged out: "success".
  virtual void zrjhChannel_logOutCallBack(const std::string& /*text*/) {}
};

}  // namespace gamesdk

#endif  // GAMESDK_CORE_ZRJHLIGHTCHANNELDELEGATE_H_
