#ifndef CHANNEL_API_VLPAYPLUG_H_
#define CHANNEL_API_VLPAYPLUG_H_
// The hand-off to the wallet app and the translation of its result: the
// pay centre and the platform-coin top-up give it the order (AlipayInfo)
// and a callback, then doPay: starts the payment; the facade hands the
// wallet's returned result to setAlipayResultDic, which answers "充值成功",
// "取消充值" or "充值失败" with an error.
//
// A result counts only while a doPay: is waiting for one, and only once: a
// return address with nothing pending, or a second one, is dropped and
// logged, so a forged or stale address cannot report a paid order.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/values/Json.h"
#include "platform/values/JsonBox.h"

namespace channel {

class AlipayInfo;

// An error of a payment: domain, code and user info.
struct PayError {
  std::string domain;
  long code = 0;
  platform::JsonBox userInfo = platform::JsonBox::object();
};

class VLPayPlug {
 public:
  // (payWay, status text, error or none).
  using Block = std::function<void(unsigned payWay, const std::string& status,
                                   const std::optional<PayError>& error)>;

  static VLPayPlug& sharedInstance();

  void setAlipayInfo(std::shared_ptr<AlipayInfo> info) { alipayInfo_ = std::move(info); }
  void setPayWay(unsigned payWay) { payWay_ = payWay; }
  unsigned payWay() const { return payWay_; }
  const std::shared_ptr<AlipayInfo>& alipayInfo() const { return alipayInfo_; }
  const platform::Json& alipayResultDic() const { return *alipayResultDic_; }

  // Stores the callback; for pay way 0 hands the order to the wallet with
  // the scheme "VorlinAliPayScheme<gameID>".
  void doPay(Block block);
  // The wallet's result: translated and handed to the waiting callback.
  void setAlipayResultDic(const platform::Json& result);
  // Whether a payment waits for its result.
  bool isPending() const { return pending_; }

 private:
  VLPayPlug() = default;

  unsigned payWay_ = 0;
  std::shared_ptr<AlipayInfo> alipayInfo_;
  platform::JsonBox alipayResultDic_;
  Block block_;
  bool pending_ = false;
};

}  // namespace channel

#endif  // CHANNEL_API_VLPAYPLUG_H_
