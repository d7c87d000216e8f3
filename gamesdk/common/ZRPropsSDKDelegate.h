#ifndef GAMESDK_COMMON_ZRPROPSSDKDELEGATE_H_
#define GAMESDK_COMMON_ZRPROPSSDKDELEGATE_H_
// The operations service's listener, implemented by the aggregation core
// (JHLCoreEntity). Every method has an empty default, which stands for a
// listener that does not answer it.
#include <string>

namespace gamesdk {

class ZRPropsSDKDelegate {
 public:
  virtual ~ZRPropsSDKDelegate() = default;

  // The player confirmed a forced logout: the host logs the player out.
  virtual void props_logout() {}
  // An activity window hands over an order (the order JSON text) for the
  // host to pay. May be called on any queue.
  virtual void props_order(const std::string& /*orderJson*/) {}
  // A window asked for the host's recharge view ("openChargeView").
  virtual void props_rechargeCallBack(const std::string& /*text*/) {}
};

}  // namespace gamesdk

#endif  // GAMESDK_COMMON_ZRPROPSSDKDELEGATE_H_
